// The edit commands with the real review data: the build behind the
// "build it now?" question and the key sequence behind Make editable.
#include "course_model/contents.h"
#include "editor_fixture.h"
#include "editor_session/course_tree_model.h"
#include "editor_session/edit_commands.h"
#include "editor_session/node_path.h"
#include "editor_session/review_data_hooks.h"

#include <gtest/gtest.h>

using namespace editor_session;
using platform::mrNo;
using platform::mrYes;

namespace {

// Each test calls start() itself, so it can patch the installed english.cnt before the session
// loads it; the session, the edit commands and the review data hooks are all built from that
// patched file.
class ReviewDataHooksTest : public ::testing::Test {
protected:
    // Every occurrence of `from` in the installed english.cnt is replaced by `to` and the file is
    // written back before the session starts; the ASSERT fails when `from` is absent, and with the
    // empty defaults nothing is patched.
    void start(const QByteArray& from = {}, const QByteArray& to = {})
    {
        ASSERT_TRUE(install.ok);
        if (!from.isEmpty()) {
            QByteArray course = testsupport::readFile(lessons(QStringLiteral("english.cnt")));
            ASSERT_TRUE(course.contains(from));
            course.replace(from, to);
            install.dir.write(QStringLiteral("lessons/english.cnt"), course);
        }
        session = std::make_unique<EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
        commands = std::make_unique<EditCommands>(*session);
        // The real review data hooks are set only after start() has returned, so the start-up ran
        // without them and the later commands and BuildReviewData calls use them.
        session->reviewData = courseReviewDataHooks(*session);
    }
    // Finds the node for a shell path such as "english.cnt:1.3.3" and selects it, failing the test
    // when the path names no node.
    void select(const QString& path)
    {
        const QModelIndex n = editor_session::nodeForPath(session->tree(), path);
        ASSERT_TRUE(n.isValid()) << path.toStdString();
        session->select(n);
    }
    QString lessons(const QString& name) const { return install.file(QStringLiteral("lessons/") + name); }

    editortest::Environment env;
    editortest::Installation install;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<EditCommands> commands;
};

} // namespace

TEST_F(ReviewDataHooksTest, MakeEditableBuildsTheDatabaseAndWritesTheKeySequence)
{
    // Drill 1.3.3 is turned from a file drill into a KEYBUILDER drill for fjdk, and its text file
    // is removed, so MakeFileClick has to write that file anew.
    start("EVENT=KEY2;3;FILE:english01033key2.txt;SPACE;2;3", "EVENT=KEY2;3;KEYBUILDER:fjdk;SPACE;2;3");
    QFile::remove(lessons(QStringLiteral("english01033key2.txt")));
    select(QStringLiteral("english.cnt:1.3.3"));
    const QStringList levelsBefore = env.ws.learner.user->KeyLevelList;
    // The queued Yes answers the question whether the review data should be built now.
    env.dialogs.pushAnswer(mrYes);   // build the review data now
    ASSERT_TRUE(commands->MakeFileClick()) << env.dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(lessons(QStringLiteral("english.wzd"))));
    EXPECT_TRUE(QFileInfo::exists(lessons(QStringLiteral("english.hdr"))));
    // The build read the course afresh; the editor's key levels are as they were.
    EXPECT_EQ(env.ws.learner.user->KeyLevelList, levelsBefore);
    // Eight base keys per key of fjdk (amount 8), one group of four each.
    const QString text = QString::fromLatin1(testsupport::readFile(lessons(QStringLiteral("english01033key2.txt"))));
    const QStringList groups = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    // Four keys in fjdk with eight groups each give 8 * 4 = 32 groups of four letters.
    EXPECT_EQ(groups.size(), 8 * 4) << text.toStdString();
    for (const QString& g : groups)
        EXPECT_EQ(g.size(), 4) << text.toStdString();
}

TEST_F(ReviewDataHooksTest, ANewDatabaseNameReachesTheEditorsCopy)
{
    // With the database name changed to "other", the build is expected to assign the name ENGLISH,
    // write it into english.cnt and into the editor's copy, and tell the author so.
    start("wizardname=english", "wizardname=other");
    // courseOf on the course node gives the TContents the editor itself holds, so the build below
    // changes the same object the tree shows.
    course_model::TContents& course = *CourseTreeModel::courseOf(editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt")));
    ASSERT_TRUE(session->reviewData.BuildReviewData(course));
    EXPECT_EQ(course.vWizardName, "ENGLISH");
    EXPECT_TRUE(testsupport::readFile(lessons(QStringLiteral("english.cnt"))).contains("wizardname=ENGLISH"));
    EXPECT_TRUE(env.dialogs.messages().join('\n').contains(QStringLiteral("The new Review Wizard Database was assigned")));
    EXPECT_TRUE(QFileInfo::exists(lessons(QStringLiteral("ENGLISH.wzd"))));
}
