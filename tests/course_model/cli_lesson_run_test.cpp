// Runs "coursewright-cli course run" on the sample English course and on a
// small course of its own: the traces of the lesson and exercise loops.
#include "support/cli_runner.h"
#include "support/copy_tree.h"
#include "support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// Every call is prefixed with "course run" and runs without the root variable, so each test
// chooses the installation only through --root and the working folder.
CliRun run(const QStringList& arguments, const QString& folder)
{
    testsupport::CliOptions options;
    options.workingDirectory = folder;
    options.unsetEnv << QStringLiteral("KORVALA_ROOT");
    return testsupport::runCli(QStringList{QStringLiteral("course"), QStringLiteral("run")} + arguments, options);
}

// One lesson, one exercise: two key introductions, each followed by its keys.
const QByteArray kIntroCourse = "$description=Intro\r\n$language=eng\r\n$chapters=1\r\n\r\n"
                                "contents name=Intro\r\nkeyboard=ALL\r\n\r\n"
                                "begin chapter\r\n chapter name=1;Intros\r\n new keys=fj\r\n begin exercise\r\n"
                                "   type=Two intros\r\n   duration=4\r\n"
                                "    EVENT=KEYINTRO;0;fj;newkeys;PRESS\r\n"
                                "    EVENT=KEY2;2;fff jjj;SPACE;2;3\r\n"
                                "    EVENT=KEYINTRO;0;dk;newkeys;PRESS\r\n"
                                "    EVENT=KEY2;2;ddd kkk;SPACE;2;3\r\n"
                                " end exercise\r\nend chapter\r\n";

} // namespace

TEST(CliLessonRun, TracesOfTheSampleCourse)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    // The installation is copied straight into the temporary folder, which is also the working
    // folder of every run.
    ASSERT_TRUE(testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), dir.path()));
    const QString english = dir.file(QStringLiteral("lessons/english.cnt"));
    const QString intro = dir.write(QStringLiteral("intro.cnt"), kIntroCourse);
    // Each case pairs the CLI arguments with the exact, complete standard output expected.
    struct Case {
        const char* name;
        QStringList args;
        QString out;
    };
    // In the traces, each --codes value is the close code of the next drill that runs, and a
    // --pages entry such as "17:3" shows up as answer 17 with lesson 3 in the result; exercise 7
    // of a three-exercise lesson stops at exercise 4 with -1202, and in the intro course the code
    // 8 is followed only by the next KEYINTRO, so drill 4 is never traced.
    const Case cases[] = {
        {"a drill position beyond exercise 1.2",
         {english, "--lesson", "1", "--exercise", "2", "--event", "5"},
         "result -1301 completed=no lesson=1 exercise=2 event=5\n"},
        {"exercise 7 of a three-exercise lesson",
         {english, "--lesson", "1", "--exercise", "7"},
         "result -1202 completed=no lesson=1 exercise=4 event=0\n"},
        {"after an 8 only key introductions",
         {intro, "--lesson", "1", "--exercise", "1", "--event", "1", "--codes", "1,8,1"},
         "capture on\ndrill 1.1.1 KEYINTRO -> 1 checked\ndrill 1.1.2 KEY2 -> 8 checked\n"
         "drill 1.1.3 KEYINTRO -> 1 checked\ncapture off\nresult 1 completed=yes lesson=1 exercise=1 event=5\n"},
        {"hidden exercises: straight to the exercise",
         {english, "--lesson", "13", "--codes", "1,1"},
         "capture on\ndrill 13.1.1 MESSAGE -> 1 checked\ndrill 13.1.2 BUILDER -> 1 checked\ncapture off\n"
         "limited chars \"fjdksla;eighrutyowc,nmvbpqxz.ABCDEFGHIJKLMNOPQRSTUVWXYZ'\"?!:-/()1234567890$%&@#*+\"\n"
         "result 4 completed=no lesson=13 exercise=1 event=3\n"},
        {"another lesson chosen on the page",
         {english, "--lesson", "1", "--exercise", "2", "--pages", "17:3"},
         "lesson page 1 exercise 2 -> 17 exercise 1\nresult 17 completed=no lesson=3 exercise=1 event=0\n"},
        {"exercise 1.2 completes although its last drill is for another layout",
         {english, "--lesson", "1", "--exercise", "2", "--codes", "1,1,1", "--pages", "1,2"},
         "lesson page 1 exercise 2 -> 1 exercise 2\ncapture on\ndrill 1.2.1 KEYINTRO -> 1 checked\n"
         "drill 1.2.2 KEY2 -> 1 checked\ndrill 1.2.3 KEY2 -> 1 checked\ncapture off\nlimited chars \"fj\"\n"
         "lesson page 1 exercise 3 -> 2 exercise 3\nresult 2 completed=no lesson=1 exercise=3 event=5\n"},
        {"with the German layout the last drill of 1.2 is skipped, and 1.2 completes",
         {english, "--root", dir.path(), "--keyboard", "german.kbd", "--lesson", "1", "--exercise", "2", "--codes",
          "1,1,1,1", "--pages", "1,2"},
         "lesson page 1 exercise 2 -> 1 exercise 2\ncapture on\ndrill 1.2.1 KEYINTRO -> 1 checked\n"
         "drill 1.2.2 KEY2 -> 1 checked\ndrill 1.2.3 KEY2 -> 1 checked\ncapture off\nlimited chars \"fj\"\n"
         "lesson page 1 exercise 3 -> 2 exercise 3\nresult 2 completed=no lesson=1 exercise=3 event=5\n"},
        {"with the US layout it runs",
         {english, "--root", dir.path(), "--keyboard", "qwerty.kbd", "--lesson", "1", "--exercise", "2", "--event",
          "4", "--codes", "1"},
         "capture on\ndrill 1.2.4 NEWKEYS -> 1 checked\ncapture off\nresult 1 completed=yes lesson=1 exercise=2 "
         "event=5\n"},
    };
    // SCOPED_TRACE names the case in any failure inside the loop, since all cases share the same
    // two expectations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run(c.args, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(CliLessonRun, ChapterLockOfThePolicy)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), dir.path()));
    // Appending a chapter_lock line to the copied policy file turns on the lock for the English
    // course without touching the policy file in the source tree.
    QFile policy(dir.file(QStringLiteral("coursewright.dyn")));
    ASSERT_TRUE(policy.open(QIODevice::Append));
    policy.write("ENGLISH.chapter_lock=1\r\n");
    policy.close();
    const QString english = dir.file(QStringLiteral("lessons/english.cnt"));
    const QStringList lesson3{english, "--root", dir.path(), "--lesson", "3"};
    // With the lock on, the answer 17:4 from lesson 3 is refused and traced, and the next answer,
    // 17:1, is taken, so the run ends at lesson 1.
    EXPECT_EQ(run(lesson3 + QStringList{"--pages", "17:4,17:1"}, dir.path()).out,
              "lesson button 4 refused\nlesson page 3 exercise 1 -> 17 exercise 1\n"
              "result 17 completed=no lesson=1 exercise=1 event=0\n");
}

TEST(CliLessonRun, BadArgumentsAreReported)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    // These runs use the course in the source tree directly, with no copy of the installation.
    const QString english = QStringLiteral(KORVALA_SOURCE_DIR "/data/install/lessons/english.cnt");
    struct Case {
        QStringList args;
        int exitCode;
        const char* err;
    };
    // Malformed arguments give 2, and well-formed ones that the course or installation cannot
    // satisfy give 1; in every case the message goes to standard error and standard output stays
    // empty.
    const Case cases[] = {
        {{english}, 2, "usage: coursewright-cli course run"},
        {{english, "--lesson", "x"}, 2, "--lesson, --exercise and --event take numbers"},
        {{english, "--lesson", "1", "--codes", "1,z"}, 2, "not a drill close code: \"z\""},
        {{english, "--lesson", "1", "--pages", "1:q"}, 2, "not a page answer: \"1:q\""},
        {{english, "--lesson", "15"}, 1, "the course has no lesson 15"},
        {{english, "--lesson", "1", "--exercise", "9", "--event", "1"}, 1, "lesson 1 has no exercise 9"},
        {{english, "--lesson", "1", "--keyboard", "nosuch.kbd"}, 1, "keyboards/nosuch.kbd not found!"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args, dir.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << c.err;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}
