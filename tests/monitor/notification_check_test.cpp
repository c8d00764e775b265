// Break notices and training recommendations after bursts of typing, on a
// clock the test moves.
#include "analyzer/typing_analyzer.h"
#include "monitor/notification_check.h"
#include "platform/clock.h"
#include "settings/dynamic_settings.h"
#include "support/temp_dir.h"
#include "workspace/workspace.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <vector>

using monitor::NotificationCheck;

namespace {

constexpr quint32 kSecond = 1000;

class NotificationCheckTest : public ::testing::Test {
protected:
    NotificationCheckTest()
    {
        ws_.services.clock = &clock_;
        clock_.setNow(platform::toDayNumber(QDateTime(QDate(2026, 3, 2), QTime(9, 0))));
        clock_.setTickCount(100000);
        EXPECT_EQ(user_.SetFileSettings(dir_.write("u.usr", "UserName=u\r\n"), -1), 1);
        // A new user's defaults.
        user_.SetSetting(QStringLiteral("NotifyWhenBreak"), true);
        user_.SetSetting(QStringLiteral("BreakTrackBar.position"), 8);
        user_.SetSetting(QStringLiteral("NotifyWhenDifficulties"), true);
        user_.SetSetting(QStringLiteral("PagesTrackBar.position"), 2);
        check_ = std::make_unique<NotificationCheck>(ws_.texts, clock_, *ws_.services.random,
                                                     NotificationCheck::Actions{
                                                         [this](const monitor::Balloon& b) {
                                                             balloons_.push_back({b, clock_.tickCount()});
                                                         },
                                                         [this](const QString& text) { recommendations_ << text; },
                                                     });
    }

    // Bursts ending `gaps` seconds after one another, each checked.
    void bursts(const std::vector<quint32>& gapsSeconds, int reason = 1)
    {
        for (quint32 gap : gapsSeconds) {
            clock_.advance(gap * kSecond);
            check_->NotifyCheck(reason, user_, hits_, analyzer_);
        }
    }
    // Seconds since the check began, at each notice.
    std::vector<quint32> noticeTimes() const
    {
        std::vector<quint32> times;
        for (const auto& b : balloons_)
            times.push_back((b.second - 100000) / kSecond);
        return times;
    }
    void recommendationCheck(qint64 hits)
    {
        hits_ = hits;
        check_->NotifyCheck(2, user_, hits_, analyzer_);
    }
    void nextDay() { clock_.advance(24 * 3600 * kSecond); }
    double lastNotifyDate() { return user_.GetSettingSi(QStringLiteral("LastNotifyDate")); }
    static double dayNumber(int month, int day) { return platform::toDayNumber(QDateTime(QDate(2026, month, day), QTime())); }

    platform::FakeClock clock_;
    workspace::Workspace ws_;
    testsupport::TempDir dir_;
    settings::TDynamicSettings user_;
    analyzer::TypingAnalyzer& analyzer_ = ws_.analyzer;
    std::unique_ptr<NotificationCheck> check_;
    std::vector<std::pair<monitor::Balloon, quint32>> balloons_;
    QStringList recommendations_;
    qint64 hits_ = 0;
};

TEST_F(NotificationCheckTest, OneNoticeAfterTwoHoursOfBurstsFiveMinutesApart)
{
    // 26 bursts 295 s apart: the 24th ends at 7080 s (under 2 h), the 25th
    // at 7375 s, past 7200 s; the period restarts there, so the 26th
    // (7670 s) gives none.
    bursts(std::vector<quint32>(26, 295));
    EXPECT_EQ(noticeTimes(), std::vector<quint32>({7375}));
    const monitor::Balloon& b = balloons_.at(0).first;
    EXPECT_GE(b.textId, 1464);
    EXPECT_LE(b.textId, 1472);
    EXPECT_EQ(b.timeoutMs, 30000);
}

TEST_F(NotificationCheckTest, APauseOfEightMinutesRestartsTheWorkingPeriod)
{
    // 12 bursts (3540 s), a pause of 480 s (period restarts at 4020 s), then
    // bursts 295 s apart: 7200 s later is 11220 s; 4020 + 25 * 295 = 11395.
    std::vector<quint32> gaps(12, 295);
    gaps.push_back(480);
    gaps.insert(gaps.end(), 26, 295);
    bursts(gaps);
    EXPECT_EQ(noticeTimes(), std::vector<quint32>({11395}));
}

TEST_F(NotificationCheckTest, GapOf429SecondsKeepsThePeriodAnd430RestartsIt)
{
    // Break interval 1 quarter hour (900 s). Checks at 300 and 600 s, then
    // a gap: 1029 s is past 900 s of work unless the gap restarted it.
    user_.SetSetting(QStringLiteral("BreakTrackBar.position"), 1);
    bursts({300, 300, 429});
    EXPECT_EQ(noticeTimes(), std::vector<quint32>({1029}));

    balloons_.clear();
    check_->restart();
    clock_.setTickCount(100000);
    check_->restart();
    bursts({300, 300, 430});
    EXPECT_TRUE(noticeTimes().empty());
}

TEST_F(NotificationCheckTest, StoredBreakIntervalIsMadeSafe)
{
    struct Case {
        int position;
        bool enabled;
        std::vector<quint32> expected;   // with 40 bursts 295 s apart
    };
    const Case cases[] = {
        {8, true, {7375}},
        {-3, true, {}},               // was: a notice after every burst
        {0, true, {}},
        {8, false, {}},               // "NotifyWhenBreak" off
        {1, true, {1180, 2360, 3540, 4720, 5900, 7080, 8260, 9440, 10620, 11800}},   // > 900 s: every 4th
        {11, true, {9145}},           // kept to 10 quarters: > 9000 s
        {99, true, {9145}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        user_.SetSetting(QStringLiteral("BreakTrackBar.position"), c.position);
        user_.SetSetting(QStringLiteral("NotifyWhenBreak"), c.enabled);
        balloons_.clear();
        clock_.setTickCount(100000);
        check_->restart();
        bursts(std::vector<quint32>(40, 295));
        EXPECT_EQ(noticeTimes(), c.expected);
    }
}

TEST_F(NotificationCheckTest, TimeIsMeasuredOnTheMonotonicClock)
{
    // The calendar jumps three hours ahead between bursts: no notice, since
    // only 590 s of work passed on the tick count.
    check_->NotifyCheck(1, user_, 0, analyzer_);
    clock_.setNow(clock_.now() + 3.0 / 24);
    bursts({295, 295});
    EXPECT_TRUE(balloons_.empty());
}

TEST_F(NotificationCheckTest, RecommendationAfter700HitsOncePerDayInterval)
{
    analyzer_.setScreenshotMode([] { return true; });   // a combined index of 72
    user_.SetSetting(QStringLiteral("BreakTrackBar.position"), 0);

    recommendationCheck(700);   // not more than 700
    EXPECT_TRUE(recommendations_.isEmpty());
    EXPECT_EQ(user_.GetSettingI64(QStringLiteral("LastMonitoredDif")), 0);

    check_->NotifyCheck(1, user_, 800, analyzer_);   // not the idle end of a burst
    EXPECT_TRUE(recommendations_.isEmpty());

    recommendationCheck(701);
    EXPECT_EQ(recommendations_.size(), 1);
    EXPECT_EQ(user_.GetSettingI64(QStringLiteral("LastMonitoredDif")), 701);
    EXPECT_EQ(lastNotifyDate(), dayNumber(3, 2));

    // Days: 2 between two recommendations. The next day only the hits move on.
    nextDay();
    recommendationCheck(1500);
    EXPECT_EQ(recommendations_.size(), 1);
    EXPECT_EQ(user_.GetSettingI64(QStringLiteral("LastMonitoredDif")), 1500);
    EXPECT_EQ(lastNotifyDate(), dayNumber(3, 2));
    nextDay();
    recommendationCheck(2000);   // 500 more only
    EXPECT_EQ(recommendations_.size(), 1);
    recommendationCheck(2201);
    EXPECT_EQ(recommendations_.size(), 2);
    EXPECT_EQ(lastNotifyDate(), dayNumber(3, 4));
}

TEST_F(NotificationCheckTest, StoredDayIntervalIsMadeSafe)
{
    analyzer_.setScreenshotMode([] { return true; });
    // Was: 0 or below recommended every 700 characters; now at most daily.
    for (int pages : {0, -4}) {
        SCOPED_TRACE(pages);
        user_.SetSetting(QStringLiteral("PagesTrackBar.position"), pages);
        user_.SetSetting(QStringLiteral("LastNotifyDate"), 0.0);
        user_.SetSetting(QStringLiteral("LastMonitoredDif"), qint64(0));
        recommendations_.clear();
        hits_ = 0;
        for (int i = 1; i <= 3; ++i)
            recommendationCheck(i * 800);
        EXPECT_EQ(recommendations_.size(), 1);
        nextDay();
        recommendationCheck(5000);
        EXPECT_EQ(recommendations_.size(), 2);
    }
}

TEST_F(NotificationCheckTest, LowIndexUpdatesTheStoredValuesButShowsNothing)
{
    // No difficult keys and no word collection: the combined index is 0.
    recommendationCheck(900);
    EXPECT_TRUE(recommendations_.isEmpty());
    EXPECT_EQ(user_.GetSettingI64(QStringLiteral("LastMonitoredDif")), 900);
    EXPECT_EQ(lastNotifyDate(), dayNumber(3, 2));
}

TEST_F(NotificationCheckTest, RecommendationsOffChangeNothing)
{
    analyzer_.setScreenshotMode([] { return true; });
    user_.SetSetting(QStringLiteral("NotifyWhenDifficulties"), false);
    recommendationCheck(5000);
    EXPECT_TRUE(recommendations_.isEmpty());
    EXPECT_EQ(user_.GetSettingI64(QStringLiteral("LastMonitoredDif")), 0);
}

} // namespace
