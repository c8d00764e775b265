// One timed typing drill from start to saved result, through the harness:
// countdown, end by time, automatic pause, close codes, the exercise lock
// and the rules for saving.
#include "harness_runner.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

// Long enough that it is never typed to its end here.
const QString kText = QStringLiteral(
    "the quick brown fox jumps over the lazy dog and then runs far away into the woods where nobody can find "
    "it again and again and again and the end of it is not near at all for the text goes on and on");

QString drillLine(const QString& kind = QStringLiteral("TEXT"), int minutes = 2)
{
    return QStringLiteral("EVENT=%1;%2;%3").arg(kind).arg(minutes).arg(kText);
}

// Types the first `seconds` characters one second apart: the clock stands
// at `seconds` seconds of typing after the last one.
QString typing(int seconds)
{
    return QStringLiteral("interval 1000\ntype ") + kText.left(seconds) + u'\n';
}

QString timeLabel(const QString& out)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("control Book/TimePanel/TimeLabel \\S+ \\S+ \"([^\"]*)\"")).match(out);
    return m.captured(1);
}

TEST(TextDrillHarness, CountdownAndTheEndByTime)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const testsupport::CliRun minute = runHarness(install, {"--line", drillLine(), "--keys", typing(61), "--dump"});
    ASSERT_EQ(minute.exitCode, 0) << minute.err.toStdString();
    EXPECT_EQ(timeLabel(minute.out), QStringLiteral("00:59")) << minute.out.toStdString();
    EXPECT_FALSE(minute.out.contains("sound=2"));
    EXPECT_TRUE(hasLine(minute.out, "close=0"));   // the script ended, the drill still ran

    const testsupport::CliRun end =
        runHarness(install, {"--line", drillLine(), "--keys", typing(121) + "key Return\n", "--dump"});
    ASSERT_EQ(end.exitCode, 0) << end.err.toStdString();
    EXPECT_EQ(timeLabel(end.out), QStringLiteral("00:00")) << end.out.toStdString();
    EXPECT_TRUE(end.out.contains("MsgLabel1 20,18")) << end.out.toStdString();
    EXPECT_TRUE(end.out.contains("\"Time is up!\"")) << end.out.toStdString();
    EXPECT_EQ(end.out.count("sound=2"), 1) << end.out.toStdString();
    EXPECT_TRUE(hasLine(end.out, "close=1")) << end.out.toStdString();
    // The 121st key came after the end and counts for nothing.
    EXPECT_TRUE(end.out.contains(" typing=120 full=120 ")) << end.out.toStdString();
    // Hits are the characters of the finished words with their spaces: the
    // first 120 keys end in the middle of "again", after 117 characters.
    EXPECT_TRUE(end.out.contains(" hits=117 ")) << end.out.toStdString();
    EXPECT_TRUE(end.out.contains(" completed=yes ")) << end.out.toStdString();
}

TEST(TextDrillHarness, PausesAfterFiveIdleSeconds)
{
    editortest::Installation install;
    // Three keys (0 s, 1 s, 2 s), then nothing: the drill pauses 5 s after
    // the last key, at 7 s, and the 1.1 s after that are not typing time.
    const testsupport::CliRun run =
        runHarness(install, {"--line", drillLine(), "--keys", typing(3) + "wait 5100\n", "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("control Book/TimePanel/TimeLbl 8,6")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\"Time (paused)\"")) << run.out.toStdString();
    EXPECT_EQ(timeLabel(run.out), QStringLiteral("01:53"));
    // Fewer than five words: the text drill does not count as started, and
    // its typing time is 1.
    EXPECT_TRUE(run.out.contains(" duration=8 typing=1 ")) << run.out.toStdString();
}

TEST(TextDrillHarness, CloseCodes)
{
    editortest::Installation install;
    struct Case {
        const char* name;
        QString keys;
        QStringList extra;
        QString close;
        bool asked;
    } cases[] = {
        {"Escape before the end", typing(3) + "key Escape", {}, "close=2", false},
        // Next leads to the exercise result page, whose OK the harness
        // answers: the runner hands on that page's code, 1.
        {"Next before the end", typing(3) + "click left", {"--click", "NextEventBtn"}, "close=1", false},
        {"Cancel after the end", typing(121) + "click left", {"--click", "CancelEventBtn"}, "close=4", false},
        {"Next after the end", typing(121) + "click left", {"--click", "NextEventBtn"}, "close=1", false},
        // Locked: Escape asks, No keeps the drill running until the script ends.
        {"locked Escape, answered No", typing(3) + "key Escape\n" + typing(2),
         {"--policy", "Exercise_Lock=1", "--answer", "no"}, "close=0", true},
        {"locked Escape, answered Yes", typing(3) + "key Escape",
         {"--policy", "Exercise_Lock=1", "--answer", "yes"}, "close=2", true},
        // Locked: Next before the end is a cancel, which asks too.
        {"locked Next", typing(3) + "click left",
         {"--click", "NextEventBtn", "--policy", "Exercise_Lock=1", "--answer", "yes"}, "close=2", true},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun run = runHarness(install, QStringList{"--line", drillLine(), "--keys", c.keys} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << c.name << run.err.toStdString();
        EXPECT_TRUE(hasLine(run.out, c.close)) << c.name << "\n" << run.out.toStdString();
        EXPECT_EQ(run.out.contains("result page: exercise result"), c.close == QLatin1String("close=1"))
            << c.name << "\n" << run.out.toStdString();
        EXPECT_EQ(run.out.contains("Exercises are locked. Do you really want to leave this drill?"), c.asked)
            << c.name << "\n" << run.out.toStdString();
    }
}

TEST(TextDrillHarness, SaveRules)
{
    editortest::Installation install;
    const testsupport::CliRun exam =
        runHarness(install, {"--line", drillLine(QStringLiteral("EXAM2")), "--keys", typing(8) + "key Escape",
                             "--save-results"});
    ASSERT_EQ(exam.exitCode, 0) << exam.err.toStdString();
    EXPECT_TRUE(hasLine(exam.out, "saved=no")) << exam.out.toStdString();
    EXPECT_TRUE(exam.out.contains("TimeStudied=8 (+8)")) << exam.out.toStdString();

    const testsupport::CliRun text = runHarness(
        install, {"--line", drillLine(), "--keys", typing(12) + "key Escape", "--save-results"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(hasLine(text.out, "saved=yes")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("TimeStudied=20 (+12)")) << text.out.toStdString();

    // Without --save-results nothing is kept.
    const testsupport::CliRun unsaved = runHarness(install, {"--line", drillLine(), "--keys", typing(12) + "key Escape"});
    EXPECT_TRUE(hasLine(unsaved.out, "saved=no")) << unsaved.out.toStdString();

    ASSERT_TRUE(testsupport::cliBuilt());
    const testsupport::CliRun results = testsupport::runCli({"inspect", "results", install.file("Coursewright.usr")});
    ASSERT_EQ(results.exitCode, 0) << results.err.toStdString();
    EXPECT_TRUE(results.out.contains("records=1 unreadable=0")) << results.out.toStdString();
    EXPECT_TRUE(results.out.contains("format=\"TEXT\" subtype=\"CT\"")) << results.out.toStdString();
    // Two words in twelve keys: not started, so its typing time is stored as 1.
    EXPECT_TRUE(results.out.contains("typing=1 full=120")) << results.out.toStdString();
}

} // namespace

namespace {

// A goal drill of the English course (its goals 90, 94 and 97 %) for a
// learner at the standard level: the goal card comes first.
TEST(TextDrillHarness, GoalCardComesFirstAndNextStartsTheDrill)
{
    editortest::Installation install;
    ASSERT_TRUE(testsupport::cliBuilt());
    ASSERT_EQ(testsupport::runCli({"inspect", "settings", install.file("Coursewright.usr"), "set", "ENGLISH.GoalLevel",
                                   "2"})
                  .exitCode,
              0);
    const QString line = QStringLiteral("EVENT=TEXT2;4;") + kText + QStringLiteral(";0;0;0;0;0;0;0;70;100;150;120;3");
    struct Case {
        const char* name;
        QString keys;
        QStringList extra;
        bool cardShown;
        QString close;
    } cases[] = {
        {"before any key", QString(), {}, true, "close=0"},
        {"Space hides the card", "key space\n" + typing(3), {}, false, "close=0"},
        {"Next on the card starts the drill", "click left\n" + typing(3), {"--click", "NextEventBtn"}, false,
         "close=0"},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun run =
            runHarness(install, QStringList{"--course", "english", "--line", line, "--keys", c.keys, "--dump"} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << c.name << run.err.toStdString();
        EXPECT_EQ(run.out.contains("control Book/ViewGoalMsg "), c.cardShown) << c.name << "\n" << run.out.toStdString();
        if (c.cardShown) {
            EXPECT_TRUE(run.out.contains(
                "\"97% accuracy (high goal)|94% accuracy (standard goal)|90% accuracy (basic goal)\""))
                << c.name;
        }
        EXPECT_TRUE(hasLine(run.out, c.close)) << c.name << "\n" << run.out.toStdString();
        if (!c.cardShown) {
            EXPECT_EQ(timeLabel(run.out), QStringLiteral("03:57")) << c.name;
        }
    }
}

} // namespace
