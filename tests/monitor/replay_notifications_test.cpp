// Break notices and training recommendations during a replay, on the
// script's clock, and the bookkeeping values they leave in the user's file
// (read back with coursewright-cli, as a person would).
#include "monitor/replay.h"
#include "support/cli_runner.h"
#include "support/test_workspace.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using monitor::ReplayOptions;
using monitor::ReplaySummary;

namespace {

// 21 characters at 150 ms: a burst of 3.15 s, then the idle end 6 s later.
const QString kBurst = QStringLiteral("type the cat sat on a mat \n");
constexpr int kBurstMs = 21 * 150;

// Bursts starting `startGapsSeconds` apart (the first at 09:00).
QString bursts(const QList<int>& startGapsSeconds)
{
    QString script = QStringLiteral("time 2026-03-02T09:00:00\ninterval 150\n") + kBurst;
    for (int gap : startGapsSeconds)
        script += QStringLiteral("wait %1\n").arg(gap * 1000 - kBurstMs) + kBurst;
    return script + QStringLiteral("wait 10000\n");
}

QList<int> repeated(int gap, int times) { return QList<int>(times, gap); }

class ReplayNotificationsTest : public ::testing::Test {
protected:
    ReplayNotificationsTest()
    {
        isolation_.root.write(QStringLiteral("policy.dyn"), QByteArray());
        QDir(isolation_.root.path()).mkpath(QStringLiteral("Database"));
    }

    ReplaySummary replay(const QString& script)
    {
        ReplayOptions options;
        options.script = script;
        options.root = isolation_.root.path();
        options.user = QStringLiteral("Dana");
        ReplaySummary summary;
        QString error;
        EXPECT_TRUE(monitor::runReplay(options, *isolation_.services, &summary, &error)) << error.toStdString();
        return summary;
    }

    QString userFile()
    {
        QDirIterator it(isolation_.root.path(), {QStringLiteral("Dana.usr")}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }

    QString setting(const char* name)
    {
        const testsupport::CliRun run =
            testsupport::runCli({QStringLiteral("inspect"), QStringLiteral("settings"), userFile(),
                                 QStringLiteral("get"), QString::fromLatin1(name)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out.trimmed();
    }

    void set(const char* name, const char* value)
    {
        const testsupport::CliRun run =
            testsupport::runCli({QStringLiteral("inspect"), QStringLiteral("settings"), userFile(),
                                 QStringLiteral("set"), QString::fromLatin1(name), QString::fromLatin1(value)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    testsupport::TestWorkspace isolation_;
};

TEST_F(ReplayNotificationsTest, OneNoticeAfterAboutTwoHoursOfBursts)
{
    // Checks at 9.15 s + n * 295 s: the 25th after the first (7384 s) is the
    // first past 2 hours; 25 bursts end at 7089 s.
    EXPECT_TRUE(replay(bursts(repeated(295, 24))).breakNotices.isEmpty());
    const ReplaySummary s = replay(bursts(repeated(295, 25)));
    ASSERT_EQ(s.breakNotices.size(), 1);
    EXPECT_GE(s.breakNotices.at(0), 1464);
    EXPECT_LE(s.breakNotices.at(0), 1472);
    EXPECT_TRUE(monitor::formatReplaySummary(s).contains(
        QStringLiteral("Break notices: 1 (%1)\n").arg(s.breakNotices.at(0))));
    EXPECT_TRUE(monitor::formatReplaySummary(s).contains(QStringLiteral("Training recommendations: 0\n")));
}

TEST_F(ReplayNotificationsTest, APauseOfEightMinutesRestartsTheWorkingPeriod)
{
    // 12 bursts, a pause, then 24 more: 36 bursts 295 s apart would give a
    // notice; after a restart at the 13th, the 2 hours are not over at the end.
    QList<int> withPause = repeated(295, 11);
    withPause << 480;
    withPause += repeated(295, 24);
    EXPECT_EQ(replay(bursts(withPause)).breakNotices.size(), 0);
    QList<int> shorterPause = repeated(295, 11);
    shorterPause << 420;
    shorterPause += repeated(295, 24);
    EXPECT_EQ(replay(bursts(shorterPause)).breakNotices.size(), 1);
}

TEST_F(ReplayNotificationsTest, GapsOf429And430Seconds)
{
    // A break interval of one quarter hour (900 s): checks at 300 s and
    // 600 s, then one more after the gap. 429 s keeps the period (1029 s of
    // work), 430 s restarts it.
    replay(bursts({}));
    set("BreakTrackBar.position", "1");
    EXPECT_EQ(replay(bursts({300, 300, 429})).breakNotices.size(), 1);
    EXPECT_EQ(replay(bursts({300, 300, 430})).breakNotices.size(), 0);
}

TEST_F(ReplayNotificationsTest, NegativeBreakIntervalMeansOff)
{
    replay(bursts({}));
    set("BreakTrackBar.position", "-3");
    EXPECT_TRUE(replay(bursts(repeated(295, 40))).breakNotices.isEmpty());
}

TEST_F(ReplayNotificationsTest, BookkeepingValuesMoveOnEvenWithoutARecommendation)
{
    // 21 analysed characters per burst: the idle end of the 34th burst is
    // the first with more than 700 (714). No difficulties: nothing is shown,
    // but both values are stored. 2026-03-02 is day 46083.
    const ReplaySummary s = replay(bursts(repeated(295, 39)));
    EXPECT_EQ(s.counters.monitoredHits, 40 * 21);
    EXPECT_EQ(s.recommendations, 0);
    EXPECT_EQ(setting("LastMonitoredDif"), QStringLiteral("714"));
    EXPECT_EQ(setting("LastNotifyDate"), QStringLiteral("46083"));
}

TEST_F(ReplayNotificationsTest, TheSessionsOwnKeysCountForARecommendation)
{
    // A learner's first day: "asd", a pause of 3 s, then one of w, x, y, z
    // and a space, 141 times. The 3 s pause makes each of w, x, y and z a
    // slow key. With the day's keystrokes combined into the difficult-key
    // figures the word index is 12 and the lower-case key index 68, so the
    // combined index is round(12 x 0.35 + 68 x 0.45 + 0 x 0.2) = 35, above
    // 20: one recommendation (2026-12-15 is a Tuesday, the week's third
    // day). Without the day's keys the key index stays 0 and the combined
    // index is 4.
    QString script = QStringLiteral("time 2026-12-15T09:00:00\ninterval 150\n");
    const QString rotating = QStringLiteral("wxyz");
    for (int i = 0; i < 141; ++i)
        script += QStringLiteral("type asd\nwait 3000\ntype %1 \n").arg(rotating.at(i % 4));
    script += QStringLiteral("wait 7000\n");
    const ReplaySummary s = replay(script);
    EXPECT_EQ(s.recommendations, 1);
    EXPECT_TRUE(monitor::formatReplaySummary(s).contains(QStringLiteral("Training recommendations: 1\n")));
    EXPECT_EQ(setting("ProblemIndex.day3"), QStringLiteral("35"));
}

} // namespace
