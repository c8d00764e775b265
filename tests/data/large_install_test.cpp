// tools/make-large-install: its command line, the installation it writes (the
// editor starts on it) and the key sets of its courses, which must read back
// as written, ";" included.
#include "course_model/chapter.h"
#include "support/current_learner.h"
#include "course_model/contents.h"
#include "course_model/course_test_env.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

using ToolRun = testsupport::CliRun;

// Runs tools/make-large-install from the source tree with the given arguments, allowing it up to
// 120000 ms, two minutes, to finish.
ToolRun generate(const QStringList& args)
{
    testsupport::CliOptions options;
    options.timeoutMs = 120000;
    return testsupport::runProgram(QStringLiteral(KORVALA_SOURCE_DIR "/tools/make-large-install"), args, options);
}

// 2 courses of 4 lessons, 2 exercises of 5 drills each.
const QStringList kSmall{"--courses", "2", "--lessons", "4", "--exercises", "2", "--drills", "5"};

} // namespace

TEST(LargeInstall, HelpPrintsUsageAndUnknownOptionsAreRefused)
{
    testsupport::TempDir dir;
    const ToolRun help = generate({"--help"});
    // With --help the tool exits 0 and prints its usage; the check after it makes sure the flag
    // was not taken as an output path and created as a file.
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("usage: make-large-install")) << help.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists("--help"));

    // An unknown option gives exit code 2, names the option on stderr and leaves the output path
    // unwritten.
    const ToolRun unknown = generate({"--bogus", dir.file("x")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("--bogus")) << unknown.err.toStdString();
    EXPECT_FALSE(dir.exists("x"));

    // Zero courses and an empty command line are refused with the same exit code 2.
    EXPECT_EQ(generate({"--courses", "0", dir.file("y")}).exitCode, 2);
    EXPECT_EQ(generate({}).exitCode, 2);
}

TEST(LargeInstall, WritesACompleteInstallationTheEditorStartsOn)
{
    testsupport::TempDir dir;
    const QString root = dir.file("install");
    // The output folder comes after the size options as the last argument.
    const ToolRun made = generate(QStringList(kSmall) << root);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    for (const char* file : {"language.eng", "KVLangs.ini", "KVKeyb.ini", "keyboards/qwerty.kbd", "policy.dyn",
                             "coursewright.dyn", "lessons/bench01.cnt", "lessons/bench02.cnt", "lessons/bench01.txt"})
        EXPECT_TRUE(dir.exists(QStringLiteral("install/") + QLatin1String(file))) << file;
    // The generated lessons folder holds the bench courses but no english.cnt.
    EXPECT_FALSE(dir.exists("install/lessons/english.cnt"));
    // Refuses to add its courses to a folder that has some.
    EXPECT_EQ(generate(QStringList(kSmall) << root).exitCode, 2);

    testsupport::CliOptions options;
    // The editor runs without a display through the offscreen platform and reads the installation
    // named by KORVALA_ROOT; saving a screenshot and exiting 0 shows that it started.
    options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"}, {"KORVALA_ROOT", root}};
    const ToolRun editor = testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"),
                                                   {"--screenshot", dir.file("shot.png")}, options);
    ASSERT_EQ(editor.exitCode, 0) << editor.err.toStdString();
    // 2 courses x 4 lessons x 2 exercises x 5 drills.
    EXPECT_TRUE(editor.out.contains("Loaded: 2 courses, 8 lessons, 16 exercises, 80 drills")) << editor.out.toStdString();
}

TEST(LargeInstall, CoursesReadBackTheirKeySetsAndDrills)
{
    testsupport::TempDir dir;
    const QString root = dir.file("install");
    ASSERT_EQ(generate(QStringList(kSmall) << root).exitCode, 0);
    coursetest::CourseTestEnv env;
    int status = -9;
    auto course = testsupport::readAsCurrentCourse(env.ws, dir.file("install/lessons/bench01.cnt"), status);
    ASSERT_EQ(status, 0);
    // Reading the generated course must raise no dialog message.
    EXPECT_EQ(env.dialogs.messages(), QStringList());
    ASSERT_EQ(course->Chapters.size(), 4u);
    // One key pair per lesson; the fourth holds ";", which the course format writes escaped.
    const char* keys[] = {"fj", "dk", "sl", "a;"};
    for (int lesson = 0; lesson < 4; ++lesson) {
        EXPECT_EQ(course->Chapters[lesson]->mynewkeys, QLatin1String(keys[lesson])) << lesson + 1;
        EXPECT_EQ(course->Chapters[lesson]->Exercises.size(), 2u);
        // Only each lesson's first exercise is checked for its five drills.
        EXPECT_EQ(course->Chapters[lesson]->Exercises[0]->EventLoaders.size(), 5u);
    }
    // After the course is read as current, the learner has four key levels, as many as the course
    // has lessons.
    EXPECT_EQ(env.user()->KeyLevelList.size(), 4);
    // Written back, the key set keeps its ";" escaped.
    const QString out = env.dir.file("out.cnt");
    ASSERT_EQ(course->SaveToFile(out), 0);
    // The saved file holds the fourth key set as "a%;" on its own CRLF-ended line.
    EXPECT_TRUE(testsupport::readFile(out).contains("\r\n new keys=a%;\r\n"));
}
