// Tree paths from the shell and back, and what is left of a path once the
// courses were loaded again without its node. Numbers are worked out from
// data/install/lessons/english.cnt: 14 lessons, lesson 1 has 3 exercises,
// exercise 1.2 has 4 drills (the QWERTY-only one included).
#include "editor_session/editor_fixture.h"
#include "editor_session/keyboard_settings.h"
#include "editor_session/edit_commands.h"
#include "editor_session/node_path.h"

#include <gtest/gtest.h>

namespace {

class NodePath : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(install.ok);
        session = std::make_unique<editor_session::EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start());
        session->newuser = false;
    }
    void TearDown() override
    {
        if (session)
            session->close();
    }

    editortest::Installation install;
    editortest::Environment env;
    std::unique_ptr<editor_session::EditorSession> session;
};

TEST_F(NodePath, PathsGoBothWays)
{
    for (const char* path : {"english.cnt", "english.cnt:1", "english.cnt:1.2", "english.cnt:1.2.4",
                             "english.cnt:14.4.1", "deutsch.cnt:1.1.1", "keypad.cnt"}) {
        const QModelIndex node = editor_session::nodeForPath(session->tree(), QString::fromLatin1(path));
        ASSERT_TRUE(node.isValid()) << path;
        EXPECT_EQ(editor_session::pathOfNode(node), QString::fromLatin1(path));
    }
    EXPECT_TRUE(editor_session::pathOfNode(QModelIndex()).isEmpty());
}

TEST_F(NodePath, NearestNodeIsTheDeepestThatIsStillThere)
{
    struct Case {
        const char* path;
        const char* nearest;   // empty: none
    };
    const Case cases[] = {
        {"english.cnt:1.2.4", "english.cnt:1.2.4"},
        {"ENGLISH.CNT:1.2.4", "english.cnt:1.2.4"},
        {"english.cnt:1.2.5", "english.cnt:1.2"},
        {"english.cnt:1.4.1", "english.cnt:1"},
        {"english.cnt:15.1.1", "english.cnt"},
        {"english.cnt", "english.cnt"},
        {"gone.cnt:1.1.1", ""},
        {"english.cnt:x.1", ""},
        {"english.cnt:0.1", ""},
        {"english.cnt:1.1.1.1", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QModelIndex node = editor_session::nearestNodeForPath(session->tree(), QString::fromLatin1(c.path));
        EXPECT_EQ(editor_session::pathOfNode(node), QString::fromLatin1(c.nearest));
        // The exact lookup finds only complete paths.
        const bool complete = *c.nearest && QByteArray(c.path).toLower() == QByteArray(c.nearest);
        EXPECT_EQ(editor_session::nodeForPath(session->tree(), QString::fromLatin1(c.path)).isValid(), complete);
    }
}

// Loading the courses again frees the drill whose text was open: neither its
// file name nor the author's text may be saved over that file afterwards.
TEST_F(NodePath, ReloadLetsTheOpenDrillTextGo)
{
    editor_session::EditCommands commands(*session);
    session->select(editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt:14.4.1")));
    const QByteArray exam = testsupport::readFile(install.file(QStringLiteral("lessons/english014041exam.txt")));
    session->g_EditorFileName = QStringLiteral("english014041exam.txt");
    session->drillText.text = QStringLiteral("typed over");
    session->g_Changed = true;

    editor_session::SettingsCommand settings(*session);
    ASSERT_TRUE(settings.after(QString()));
    EXPECT_TRUE(session->g_EditorFileName.isEmpty());
    EXPECT_TRUE(session->drillText.text.isEmpty());
    EXPECT_FALSE(session->g_Changed);
    EXPECT_FALSE(session->selectedNode.isValid());
    EXPECT_EQ(session->currentDrill, nullptr);

    const editor_session::SaveOutcome saved = commands.SaveChanges1Click();
    EXPECT_EQ(saved.savedCourses, 0);
    EXPECT_TRUE(saved.savedTextFile.isEmpty());
    EXPECT_EQ(testsupport::readFile(install.file(QStringLiteral("lessons/english014041exam.txt"))), exam);
}

} // namespace
