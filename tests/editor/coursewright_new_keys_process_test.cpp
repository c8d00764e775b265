// The editor's new-keys, Generate Drill, keyboard-window and settings
// harness options, run as the built program on a copy of the sample
// installation; results are read from the course file's bytes, the user
// file and the program's output.
#include "editor_session/editor_fixture.h"
#include "support/cli_runner.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Each call is a separate process on the copied installation, so the runs of one test share state
// only through that installation's files. The keyboard layout variable is fixed to "us" for every
// run.
testsupport::CliRun runCoursewright(const QString& root, const QStringList& args)
{
    testsupport::CliOptions options;
    options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"}, {"KORVALA_ROOT", root}, {"KORVALA_XKB_LAYOUT", "us"}};
    return testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"), args,
                                   options);
}

// Returns the text from the first "begin chapter" up to the next "end chapter", without that end
// marker.
QByteArray firstLesson(const QByteArray& course)
{
    const qsizetype from = course.indexOf("begin chapter");
    return course.mid(from, course.indexOf("end chapter", from) - from);
}

TEST(CoursewrightNewKeys, AddThenTheSameKeysInCapitalsThenRemoveFromTheLastExercise)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString course = install.file("lessons/english.cnt");
    auto run = runCoursewright(install.path(), {"--select", "english.cnt:1.1", "--new-keys", "add:fj", "--screenshot",
                                                install.file("a.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("items: fj\n")) << run.out.toStdString();
    QByteArray lesson = firstLesson(testsupport::readFile(course));
    EXPECT_EQ(lesson.count("new keys=fj"), 1);
    // The new keys line is written in the lesson just before its first exercise block, with CRLF
    // line ends.
    EXPECT_TRUE(lesson.contains(" new keys=fj\r\n begin exercise\r\n   type=Getting started\r\n"));

    // The bytes and the modification time are kept, and the 20 ms pause lets a rewrite of the file
    // show a later time.
    const QByteArray saved = testsupport::readFile(course);
    const QDateTime modified = QFileInfo(course).lastModified();
    QThread::msleep(20);
    run = runCoursewright(install.path(), {"--select", "english.cnt:1.2", "--new-keys", "add:FJ", "--screenshot",
                                           install.file("b.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Adding "FJ" to a later exercise is refused as a duplicate of the inherited "fj", even though
    // the letters differ in case.
    EXPECT_TRUE(run.err.contains("This entry does already exist, duplicates cannot be added.")) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("items: fj [Inherited]\n")) << run.out.toStdString();
    // A refused add leaves the course file untouched, both its bytes and its time.
    EXPECT_EQ(testsupport::readFile(course), saved);
    EXPECT_EQ(QFileInfo(course).lastModified(), modified);

    run = runCoursewright(install.path(), {"--select", "english.cnt:1.3", "--new-keys", "remove:dk", "--screenshot",
                                           install.file("c.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(testsupport::readFile(course).contains("new keys=dk"));
    // Removing dk from exercise 1.3 leaves the inherited fj entry in the list.
    EXPECT_TRUE(run.out.contains("items: fj [Inherited]\n")) << run.out.toStdString();
}

TEST(CoursewrightNewKeys, GenerateDrillWritesSixteenGroupsOfFourAndEnablesUndo)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const auto run = runCoursewright(install.path(), {"--select", "english.cnt:1.2.4", "--generate-drill",
                                                      "--screenshot", install.file("a.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Sixteen groups of four non-space characters, each group followed by one space.
    EXPECT_TRUE(run.out.contains(QRegularExpression("drill text: \"(\\S{4} ){16}\"\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("undo: enabled")) << run.out.toStdString();
}

TEST(CoursewrightNewKeys, KeyboardWindowAndSettings)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    auto run = runCoursewright(install.path(), {"--keyboard-window", "--select", "english.cnt:1.2.2", "--screenshot",
                                                install.file("a.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("keyboard window: Active Keyboard: qwerty (shown)")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("menu Show Virtual Keyboard: checked"));

    // The layout choice is stored in the user file and turns automatic detection off. The language
    // choice narrows the course list.
    run = runCoursewright(install.path(), {"--select", "english.cnt:1.1", "--settings-layout", "German (QWERTZ)",
                                           "--settings-lang", "English", "--screenshot", install.file("b.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray user = testsupport::readFile(install.file("Coursewright.usr"));
    EXPECT_TRUE(user.contains("KeyboardLayout=German (QWERTZ)")) << user.toStdString();
    EXPECT_TRUE(user.contains("KeyboardAutoDetect=0"));
    EXPECT_TRUE(run.out.contains("settings: keyboard window Active Keyboard: qwertz")) << run.out.toStdString();
    // The English filter leaves 2 courses; "all" in the next run clears the filter and shows all
    // 3.
    EXPECT_TRUE(run.out.contains("settings: courses 2, language filter \"ENG\"")) << run.out.toStdString();

    run = runCoursewright(install.path(), {"--select", "english.cnt", "--settings-lang", "all", "--screenshot",
                                           install.file("c.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("settings: courses 3, language filter \"\"")) << run.out.toStdString();
}

TEST(CoursewrightNewKeys, AMissingKeyboardFileIsLoggedAndTheEditorGoesOn)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // With the German keyboard file gone, choosing that layout has to fail at load.
    ASSERT_TRUE(QFile::remove(install.file("keyboards/german.kbd")));
    const auto run = runCoursewright(install.path(), {"--keyboard-window", "--select", "english.cnt:1.2.2",
                                                      "--settings-layout", "German (QWERTZ)", "--screenshot",
                                                      install.file("a.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString log = QString::fromUtf8(install.errorLog());
    // The failure is written to the error log as an entry with this code and the missing path. The
    // run still exits 0, keeps qwerty and loads every course.
    EXPECT_TRUE(log.contains("#-500 ")) << log.toStdString();
    EXPECT_TRUE(log.contains("keyboards/german.kbd not found!")) << log.toStdString();
    EXPECT_TRUE(run.out.contains("settings: keyboard window Active Keyboard: qwerty")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Loaded: 3 courses"));
}

} // namespace
