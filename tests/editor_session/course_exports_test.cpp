// The editor's exports: the lesson plan command (kept temporary file, opener,
// messages) and the AICC export with the session's folder and version.
#include "editor_session/aicc_save.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/lesson_plan_command.h"
#include "editor_session/node_path.h"

#include "course_model/contents.h"
#include "support/copy_tree.h"
#include "support/scoped_env.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editortest::Environment;

// A session over a copy of the sample installation placed two folders deep,
// as an installation with its "..\..\aicc" folder beside it.
class CourseExports : public ::testing::Test {
protected:
    // The copy goes to Korvala/bin inside the temporary folder, so a path of "..\..\aicc" from the
    // program folder resolves to dir/aicc.
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::copyTree(editortest::sampleInstallation(), dir.file(QStringLiteral("Korvala/bin"))));
        EditorSession::Options options;
        options.installationFolder = dir.file(QStringLiteral("Korvala/bin"));
        session = std::make_unique<EditorSession>(env.ws, options);
        // If start() fails, the scripted dialogs' messages are printed with the failure.
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
        // keypad.cnt is selected so that currentCourse is the Numeric Keypad course every test
        // exports.
        session->select(editor_session::nodeForPath(session->tree(), QStringLiteral("keypad.cnt")));
        ASSERT_NE(session->currentCourse, nullptr);
        // Messages from starting the session are cleared, so each test counts only its own.
        env.dialogs.clear();
    }

    testsupport::TempDir dir;
    Environment env;
    // The plan command gets the session's texts and the scripted dialogs, so its messages are
    // recorded, not shown.
    editor_session::LessonPlanServices planServices() { return {env.ws.texts, env.dialogs}; }
    std::unique_ptr<EditorSession> session;
};

TEST_F(CourseExports, LessonPlanIsWrittenKeptAndOpened)
{
    testsupport::TempDir temp;
    QStringList opened;
    // The opener records the name it is given and reports success; the last argument is the folder
    // the plan is written into.
    const QString file = editor_session::GenerateLessonPlan(session->currentCourse, planServices(), [&](const QString& name) { opened << name; return true; }, temp.path());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(opened, QStringList{file});
    // The plan is written directly in the given folder, not in a subfolder.
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_TRUE(file.endsWith(".txt"));
    const QByteArray bytes = testsupport::readFile(file);
    // The plan starts with the product name taken from the texts, and its lines end in CRLF.
    EXPECT_TRUE(bytes.startsWith("Korvala - LESSON PLAN ")) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.contains("\r\nCOURSE: Numeric Keypad\r\n"));
    // A plan that is written and opened shows no message at all.
    EXPECT_TRUE(env.dialogs.messages().isEmpty());

    // A second plan gets a name of its own; the first stays.
    const QString second = editor_session::GenerateLessonPlan(session->currentCourse, planServices(), [](const QString&) { return true; },
                                                      temp.path());
    EXPECT_NE(second, file);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(CourseExports, LessonPlanThatCannotBeWrittenOpensNothing)
{
    QStringList opened;
    const auto opener = [&](const QString& name) { opened << name; return true; };
    // A folder that does not exist: nothing is written or opened, and exactly one message names
    // the folder under the product caption.
    const QString missing = dir.file(QStringLiteral("no/such/folder"));
    EXPECT_TRUE(editor_session::GenerateLessonPlan(session->currentCourse, planServices(), opener, missing).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].startsWith("The lesson plan could not be written to "));
    EXPECT_TRUE(env.dialogs.messages()[0].contains(missing));
    EXPECT_EQ(env.dialogs.shown()[0].caption, "Korvala");
    // The command does not create the missing folder.
    EXPECT_FALSE(QDir(missing).exists());

    // A TMPDIR that names no folder: the same, and no plan in the working folder instead.
    env.dialogs.clear();
    // ScopedEnv sets TMPDIR until the end of the test. Called without a folder, the command then
    // aims at that missing folder and fails the same way.
    testsupport::ScopedEnv tmpdir("TMPDIR", missing.toUtf8());
    EXPECT_TRUE(editor_session::GenerateLessonPlan(session->currentCourse, planServices(), opener).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].contains(missing));
    // Neither the working folder nor the program folder receives a lessonplan-* file as a
    // fallback.
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("lessonplan-*")}).isEmpty());
    EXPECT_TRUE(QDir(session->programFolder()).entryList({QStringLiteral("lessonplan-*")}).isEmpty());

    // Without a course nothing happens at all.
    env.dialogs.clear();
    EXPECT_TRUE(editor_session::GenerateLessonPlan(nullptr, planServices(), opener).isEmpty());
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CourseExports, LessonPlanThatCannotBeShownSaysWhereItIs)
{
    testsupport::TempDir temp;
    // The opener reports failure. The file stays on disk, and the single message gives its path so
    // the author can still find it.
    const QString file =
        editor_session::GenerateLessonPlan(session->currentCourse, planServices(), [](const QString&) { return false; }, temp.path());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].contains(file));
}

TEST_F(CourseExports, AiccExportUsesTheProgramFolderAndVersion)
{
    // The target folder must exist first. The export gets a path relative to the program folder,
    // with backslash separators, and a base name without extension.
    QDir(dir.path()).mkdir(QStringLiteral("aicc"));
    // A return of 0 is success; the .crs file then appears as KEYPAD.crs in the aicc folder.
    ASSERT_EQ(editor_session::SaveAICCFile(*session, *session->currentCourse, QStringLiteral("..\\..\\aicc\\KEYPAD"), false), 0);
    const QByteArray crs = dir.read(QStringLiteral("aicc/KEYPAD.crs"));
    // The header line carries the product name and the session's version and build; course_id
    // comes from the course itself.
    EXPECT_TRUE(crs.contains("\r\n; Created By Coursewright 12.01 Build 900\r\n"));
    EXPECT_TRUE(crs.contains("\r\ncourse_id=KVLX3-uk-0638\r\n"));
    EXPECT_FALSE(dir.exists(QStringLiteral("aicc/KEYPAD.1.base")));
    // The Nexlan folder does not exist: the failure comes back.
    EXPECT_LT(editor_session::SaveAICCFile(*session, *session->currentCourse, QStringLiteral("..\\..\\appdata\\courses\\KEYPAD"),
                                   true),
              0);
}

} // namespace
