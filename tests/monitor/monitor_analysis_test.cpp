// The rules around the typing analyzer: which keys cancel the word in
// progress, which word ends count, idle time, the counters, the day figures
// and the word collection.
#include "analyzer/typing_analyzer.h"
#include "monitor/bigram_analyzer.h"
#include "monitor/day_statistics.h"
#include "monitor/monitor_analysis.h"
#include "platform/clock.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"
#include "support/test_workspace.h"
#include "support/temp_dir.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <vector>

using monitor::DayStatistics;
using monitor::MonitorAnalysis;
using monitor::MonitorEvent;

namespace {

// The fixture sets the fake clock to 2 March 2026, 9:00, with tick count 100000. The hooks count
// fade-outs, record notification reasons in order and collect shown words, and the settings-window
// hook reads settingsOpen_ so a test can switch it.
class MonitorAnalysisTest : public ::testing::Test {
protected:
    MonitorAnalysisTest()
    {
        // Installing the fake clock in the workspace services means code that reads the clock from
        // there uses it too.
        ws_.services.clock = &clock_;
        clock_.setNow(platform::toDayNumber(QDateTime(QDate(2026, 3, 2), QTime(9, 0))));
        clock_.setTickCount(100000);
        bigrams_.Enable(true);
        analysis_.setHooks({
            .fadeOut = [this] { ++fadeOuts_; },
            .trayIcon = {},
            .notificationCheck = [this](int reason) { reasons_.push_back(reason); },
            .wordTyped = [this](const QString& w) { shownWords_ << w; },
            .speedSample = {},
            .speedGraphStop = {},
            .settingsWindowOpen = [this] { return settingsOpen_; },
        });
        // With word collection on, finished words reach the wordTyped hook and so shownWords_.
        analysis_.SetCollectWords(true);
    }

    // Types `text` with 150 ms between keys: "\b" is BackSpace, "|" a mouse
    // click, "~" an arrow key.
    void type(const QString& text)
    {
        // Each character first moves the clock on 150 ms, so every interval between keys is the
        // same. '|' and '~' go through handle() as a click and as the arrow key 37.
        for (QChar c : text) {
            clock_.advance(150);
            if (c == u'|')
                analysis_.handle(MonitorEvent::mouseClick());
            else if (c == u'~')
                analysis_.handle(MonitorEvent::otherKey(37));
            else
                analysis_.handle(MonitorEvent::character(c, clock_.tickCount()));
        }
    }
    // This is the analyzer's typed-word count, which only counted word ends raise.
    int words() { return analyzer_.EfficiencyInfo.TypedWords; }

    platform::FakeClock clock_;
    workspace::Workspace ws_;
    analyzer::TypingAnalyzer& analyzer_ = ws_.analyzer;
    // Members are initialised in declaration order. clock_ and ws_ come first because bigrams_ and
    // analysis_ are built from them.
    monitor::TBigramAnalyzer bigrams_{clock_};
    MonitorAnalysis analysis_{bigrams_, {analyzer_, clock_, ws_.settings, ws_.learner.words}};
    std::vector<int> reasons_;
    QStringList shownWords_;
    int fadeOuts_ = 0;
    bool settingsOpen_ = false;
};

// Each case builds its own workspace, bigram analyzer and analysis, so no cancel or length count
// carries over from the previous case.
TEST_F(MonitorAnalysisTest, WhichWordsCountAndWhatCancels)
{
    struct Case {
        const char* what;
        const char* text;
        int words;
        std::vector<int> reasons;   // notification checks, in order
    };
    // In these cases reason 1 follows clicks, arrow keys, a fourth repeated character and a second
    // blank, while reason 3 follows the nine-character limit. Example: in "abcdefghi " the ninth
    // letter passes the limit, so no word counts and reason 3 is reported once.
    const Case cases[] = {
        {"two words", "one two ", 2, {}},
        {"after a click only the second word", "|one two ", 1, {1}},
        {"after an arrow key only the second word", "~one two ", 1, {1}},
        {"aaa is a word", "aaa ", 1, {}},
        {"the fourth identical character cancels", "aaaa", 0, {1}},
        {"every further one cancels again", "aaaaa", 0, {1, 1}},
        {"an eight-letter word counts", "abcdefgh ", 1, {}},
        {"a nine-letter word is cut at its word end", "abcdefghi ", 0, {3}},
        {"a ten-letter word is cut at its tenth letter", "abcdefghij", 0, {3}},
        {"the cut word's rest is discarded, the next counts", "abcdefghij ab ", 1, {3}},
        // The length count goes on over a discarded word end: "wor" + "ld" +
        // blank + "again" reaches nine at "i", so "again" is cut too.
        {"a discarded word end does not restart the length count", "hello wor|ld again ", 1, {1, 3}},
        {"a click does not restart the length count either", "abcd|efghi ", 0, {1, 3}},
        {"a counted word end restarts it", "abcdefgh abcdefgh ", 2, {}},
        {"a blank after a word end and a blank cancels", "one  to be ", 2, {1}},
        // "two" + blank + "three" after the discarded word end are nine.
        {"after a double blank the length count goes on", "one  two three ", 1, {1, 3}},
        {"punctuation ends words", "one,two.", 2, {}},
    };
    for (const Case& c : cases) {
        // A fresh start: no cancel before the first word unless the case has one.
        workspace::Workspace own;
        own.services.clock = &clock_;
        monitor::TBigramAnalyzer bigrams(clock_);
        MonitorAnalysis fresh(bigrams, {own.analyzer, clock_, own.settings, own.learner.words});
        std::vector<int> reasons;
        monitor::MonitorAnalysisHooks hooks;
        hooks.notificationCheck = [&reasons](int r) { reasons.push_back(r); };
        fresh.setHooks(hooks);
        // Here the keys go straight to CharKey, NonCharKey and MouseClicked rather than handle(),
        // and only the notification hook is set.
        for (QChar ch : QString::fromLatin1(c.text)) {
            clock_.advance(150);
            if (ch == u'|')
                fresh.MouseClicked();
            else if (ch == u'~')
                fresh.NonCharKey(37);
            else
                fresh.CharKey(ch, clock_.tickCount());
        }
        EXPECT_EQ(own.analyzer.EfficiencyInfo.TypedWords, c.words) << c.what;
        EXPECT_EQ(reasons, c.reasons) << c.what;
    }
}
// The string holds eight inputs. totalHits is 7 because its count, per the comment, leaves out the
// click, which is counted in MouseClicks instead.
TEST_F(MonitorAnalysisTest, CountersCountEveryKindOfKey)
{
    type(QStringLiteral("ab\b~|c  "));
    const monitor::TMonitorCounters& c = analysis_.counters();
    EXPECT_EQ(c.totalHits, 7);       // a b BackSpace arrow c blank blank
    EXPECT_EQ(c.monitoredHits, 5);   // the second blank is not analysed
    EXPECT_EQ(c.BackSpaces, 1);
    EXPECT_EQ(c.ArrowHits, 1);
    EXPECT_EQ(c.MouseClicks, 1);
}

// A key handed over late (the capture gathers the keys of a burst) starts
// the six seconds when it arrived, not when it was handed over.
TEST_F(MonitorAnalysisTest, TheIdleTimeCountsFromTheKeysArrival)
{
    // waitedMs is how long the key waited before it was handed over. The idle limit runs from
    // arrival, so the silence needed after hand-over shrinks by the same amount.
    struct Case {
        quint32 waitedMs;
        quint32 silenceBeforeCancel;   // 6000 ms after the arrival
    };
    for (const Case& c : {Case{0, 6000}, Case{80, 5920}, Case{100, 5900}}) {
        SCOPED_TRACE(c.waitedMs);
        // Cancelling with kCancelNone and clearing reasons_ gives each case a clean start, so only
        // this case's idle cancel is seen.
        analysis_.CancelAnalyse(monitor::kCancelNone);
        reasons_.clear();
        clock_.advance(10000);
        monitor::ClassifiedKey key;
        key.kind = monitor::KeyKind::Character;
        key.ch = u'a';
        key.time = 777;
        key.waitedMs = c.waitedMs;
        analysis_.handle(key);
        // Example: if the key waited 80 ms, the mark is set 80 ms before the current tick, so the
        // cancel comes 5920 ms later.
        EXPECT_EQ(analysis_.idleMark(), clock_.tickCount() - c.waitedMs);
        // One millisecond short of the limit nothing is reported; the next millisecond brings
        // reason 2.
        clock_.advance(c.silenceBeforeCancel - 1);
        analysis_.IdleCheck();
        EXPECT_TRUE(reasons_.empty());
        clock_.advance(1);
        analysis_.IdleCheck();
        EXPECT_EQ(reasons_, std::vector<int>{2});
    }
}

// The test checks 5999 ms against 6000 ms of silence after the last key, then what typing looks
// like after the cancel.
TEST_F(MonitorAnalysisTest, SixSecondsOfSilenceCancelTheBurst)
{
    type(QStringLiteral("one two"));
    clock_.advance(5999);
    analysis_.IdleCheck();
    EXPECT_TRUE(reasons_.empty());
    clock_.advance(1);
    analysis_.IdleCheck();
    EXPECT_EQ(reasons_, std::vector<int>{2});
    EXPECT_EQ(fadeOuts_, 1);
    EXPECT_FALSE(analysis_.idleMarked());
    EXPECT_FALSE(analyzer_.TypingTimer.Running());
    // The idle mark was cleared by the first cancel, so checking again without a new key reports
    // nothing.
    analysis_.IdleCheck();   // only once per silence
    EXPECT_EQ(reasons_.size(), 1u);
    // The silence dropped "two"; the blank after it ends nothing. ("two",
    // that blank and "six" and its blank are eight characters: within the
    // length limit.)
    type(QStringLiteral(" six ten "));
    // The three words are "one" from before the silence and "six" and "ten" after it; "two" was
    // dropped by the silence.
    EXPECT_EQ(words(), 3);
    EXPECT_EQ(shownWords_, (QStringList{QStringLiteral("one"), QStringLiteral("six"), QStringLiteral("ten")}));
}

// With the settings window open, keys still count in totalHits (4) but are neither monitored nor
// turned into words.
TEST_F(MonitorAnalysisTest, NothingIsAnalysedWhileTheSettingsWindowIsOpen)
{
    settingsOpen_ = true;
    type(QStringLiteral("one "));
    EXPECT_EQ(analysis_.counters().monitoredHits, 0);
    EXPECT_EQ(analysis_.counters().totalHits, 4);
    EXPECT_EQ(words(), 0);
}

// With collection off, words and bigrams are still counted ("the cat " gives th, he, ca and at),
// but the word line gets nothing and the analyzer's word index stays 0.
TEST_F(MonitorAnalysisTest, WordsReachTheBigramsAndTheWordLineOnlyWhenCollected)
{
    analysis_.SetCollectWords(false);
    type(QStringLiteral("the cat "));
    EXPECT_EQ(words(), 2);
    EXPECT_TRUE(shownWords_.isEmpty());
    EXPECT_EQ(bigrams_.Count(), 4);   // th he ca at
    EXPECT_EQ(analyzer_.WordIndex(), 0);
}

// The scale is 1000 per 864 ms. 150 ms gives 150 × 1000 / 864 = 173.6, which is truncated to 173,
// and the largest input saturates at INT_MAX.
TEST(MonitorIntervalTest, MillisecondsBecomeThousandthsOfTheMeasure)
{
    EXPECT_EQ(MonitorAnalysis::toAnalyzerInterval(0), 0);
    EXPECT_EQ(MonitorAnalysis::toAnalyzerInterval(864), 1000);
    EXPECT_EQ(MonitorAnalysis::toAnalyzerInterval(150), 173);
    EXPECT_EQ(MonitorAnalysis::toAnalyzerInterval(0xffffffffu), std::numeric_limits<int>::max());
}

// --- day figures -------------------------------------------------------------

TEST(WeekOfYearTest, CountsWeeksAsTheStoredCopiesDo)
{
    // Weeks start on Monday, and week 1 is the week holding 1 January, however short. 1 January
    // 2026 (a Thursday) to Sunday the 4th is week 1; Monday the 5th starts week 2. In 2023, Sunday
    // 1 January alone is week 1.
    struct Case { QDate date; int week; };
    const Case cases[] = {
        {QDate(2026, 1, 1), 1},    // Thursday
        {QDate(2026, 1, 4), 1},    // Sunday
        {QDate(2026, 1, 5), 2},    // Monday
        {QDate(2026, 12, 31), 53},
        {QDate(2023, 1, 1), 1},    // the year begins on a Sunday
        {QDate(2023, 1, 2), 2},
        {QDate(2023, 1, 8), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monitor::weekOfYear(c.date), c.week) << c.date.toString(Qt::ISODate).toStdString();
    // Days are numbered from Sunday as 1 to Saturday as 7.
    EXPECT_EQ(monitor::weekdayNumber(QDate(2026, 3, 1)), 1);   // Sunday
    EXPECT_EQ(monitor::weekdayNumber(QDate(2026, 3, 7)), 7);   // Saturday
}

// The seven day slots start at 100 + d (101 to 107), so a cleared day reads 0 and a kept day keeps
// its own distinct value.
class DayStatisticsTest : public ::testing::Test {
protected:
    DayStatisticsTest()
    {
        ws_.services.clock = &clock_;
        clock_.setTickCount(50000000);
        user_.SetFileSettings(QString(), -7);
        user_.LoadSetting();
        for (int d = 1; d <= 7; ++d)
            user_.SetSetting(QStringLiteral("TotalHits.day") + QString::number(d), 100 + d);
    }
    // This reads the total-hits slot for weekday d, where 1 is Sunday.
    int hitsOf(int d) { return user_.GetSettingIn(QStringLiteral("TotalHits.day") + QString::number(d)); }
    // The last date is stored as a day number in a double.
    void setLastDate(const QDate& date) { user_.SetSetting(QStringLiteral("Lastdate"), double(monitor::dayNumberOf(date))); }

    platform::FakeClock clock_;
    workspace::Workspace ws_;
    settings::TDynamicSettings user_;
    analyzer::TypingAnalyzer& analyzer_ = ws_.analyzer;
    DayStatistics days_;
    // Thursday is weekday 5 by weekdayNumber.
    const QDate thursday_{2026, 3, 5};   // weekday 5
};

TEST_F(DayStatisticsTest, LogOnClearsTheDaysSinceTheLastUse)
{
    // The cleared days are those strictly between the last use and today. Four days back is Sunday
    // (1), so Monday to Wednesday (2 to 4) are cleared; six days back is Friday (6), so 7, 1, 2, 3
    // and 4 are cleared. A full week back, or no date at all, clears every slot.
    struct Case { const char* what; int daysBack; std::vector<int> cleared; };
    const Case cases[] = {
        {"yesterday", 1, {}},
        {"four days back", 4, {2, 3, 4}},   // Monday to Wednesday
        {"six days back", 6, {7, 1, 2, 3, 4}},
        {"a week back", 7, {1, 2, 3, 4, 5, 6, 7}},
        {"never", -1, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        for (int d = 1; d <= 7; ++d)
            user_.SetSetting(QStringLiteral("TotalHits.day") + QString::number(d), 100 + d);
        if (c.daysBack < 0)
            user_.SetSetting(QStringLiteral("Lastdate"), QString());
        else
            setLastDate(thursday_.addDays(-c.daysBack));
        // A different day must reset this to 0 even though today's slot (5) is kept in most rows.
        analyzer_.EfficiencyInfo.TotalHits = 55;   // left by the user before
        days_.DailyLoad(user_, analyzer_, thursday_);
        for (int d = 1; d <= 7; ++d) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), d) != c.cleared.end();
            EXPECT_EQ(hitsOf(d), cleared ? 0 : 100 + d) << c.what << " day " << d;
        }
        EXPECT_EQ(analyzer_.EfficiencyInfo.TotalHits, 0) << c.what;
        EXPECT_EQ(days_.currentDay(), 5) << c.what;
    }
}

TEST_F(DayStatisticsTest, LogOnTheSameDayContinuesItsFigures)
{
    // On the same day the figures continue from today's slot: 105 hits from the seeded day-5
    // value, 12 words and 90 seconds.
    setLastDate(thursday_);
    user_.SetSetting(QStringLiteral("TypedWords.day5"), 12);
    user_.SetSetting(QStringLiteral("TypingSeconds.day5"), 90);
    days_.DailyLoad(user_, analyzer_, thursday_);
    EXPECT_EQ(analyzer_.EfficiencyInfo.TotalHits, 105);
    EXPECT_EQ(analyzer_.EfficiencyInfo.TypedWords, 12);
    EXPECT_EQ(analyzer_.TypingTimer.Seconds(), 90);
    EXPECT_EQ(hitsOf(4), 104);
}

TEST_F(DayStatisticsTest, SavingWritesTheDayTheCopiesAndTheRecords)
{
    // Saving on the day just loaded, with nothing typed, returns false. After figures change, each
    // save returns true.
    days_.DailyLoad(user_, analyzer_, thursday_);
    EXPECT_FALSE(days_.DailySave(user_, analyzer_, 1, thursday_));   // same day: nothing
    analyzer_.EfficiencyInfo.TotalHits = 600;
    analyzer_.EfficiencyInfo.TypedWords = 110;
    analyzer_.TypingTimer.SetSeconds(240);
    ASSERT_TRUE(days_.DailySave(user_, analyzer_, 2, thursday_));
    ASSERT_TRUE(days_.DailySave(user_, analyzer_, 2, thursday_));
    auto in = [this](const char* key) { return user_.GetSettingIn(QString::fromLatin1(key)); };
    EXPECT_EQ(in("TotalHits.day5"), 600);
    EXPECT_EQ(in("TypedWords.day5"), 110);
    EXPECT_EQ(in("TypingSeconds.day5"), 240);
    // The speed record of 150 is 600 hits in 240 seconds, that is 2.5 hits a second, or 150 a
    // minute.
    EXPECT_EQ(in("SaSp10"), 600);   // 5 March 2026 is in week 10
    EXPECT_EQ(in("SaTi10"), 240);
    EXPECT_EQ(in("SaWSp5"), 600);
    EXPECT_EQ(in("SaWTi5"), 240);
    EXPECT_EQ(in("Speed.TopTen"), 150);
    EXPECT_EQ(in("TypedWords.TopTen"), 110);
    EXPECT_EQ(in("CurrentDay"), 5);
    // This stays 1 after two saves on the same day.
    EXPECT_EQ(in("OrbitonDays.counter"), 1);   // one day, however often saved
    EXPECT_EQ(analyzer_.EfficiencyInfo.TotalHits, 600);
}

TEST_F(DayStatisticsTest, ASessionPastMidnightStoresBothDays)
{
    // The last use was Wednesday, so the load on Thursday keeps the other slots, and Thursday's
    // 300 hits are only stored by the first save made on Monday.
    setLastDate(thursday_.addDays(-1));
    days_.DailyLoad(user_, analyzer_, thursday_);
    analyzer_.EfficiencyInfo.TotalHits = 300;
    const QDate monday = thursday_.addDays(4);
    // The first notification check on Monday stores Thursday's figures.
    ASSERT_TRUE(days_.DailySave(user_, analyzer_, 1, monday));
    EXPECT_EQ(hitsOf(5), 300);
    EXPECT_EQ(analyzer_.EfficiencyInfo.TotalHits, 0);
    // Friday, Saturday and Sunday (6, 7 and 1) are zeroed. Monday's slot keeps 102 until the next
    // save writes Monday's own 40.
    EXPECT_EQ(hitsOf(6), 0);   // Friday to Sunday passed without typing
    EXPECT_EQ(hitsOf(7), 0);
    EXPECT_EQ(hitsOf(1), 0);
    EXPECT_EQ(hitsOf(2), 102);
    EXPECT_EQ(days_.currentDay(), 2);
    analyzer_.EfficiencyInfo.TotalHits = 40;
    ASSERT_TRUE(days_.DailySave(user_, analyzer_, 2, monday));
    EXPECT_EQ(hitsOf(2), 40);
    EXPECT_EQ(user_.GetSettingIn(QStringLiteral("OrbitonDays.counter")), 2);
}

// --- word collection and log-on ----------------------------------------------

TEST(MonitorWordCollectionTest, PolicyStopsCollectionWhateverTheUserSays)
{
    // The temp folder holds both the user and the policy file. The user asks for collection, and
    // the policy file must win over that.
    testsupport::TempDir dir;
    platform::FakeClock clock;
    testsupport::TestWorkspace isolation;
    isolation.services->clock = &clock;
    monitor::TBigramAnalyzer bigrams(clock);
    MonitorAnalysis analysis(bigrams, {isolation.analyzer, clock, *isolation.kv, isolation.currentUser.words});
    auto user = typing_data::TUser::CreateUser(isolation.ws.userContext(typing_data::UserFolders::inFolder(dir.path())), QStringLiteral("Ann"),
                                               -1, 0, false);
    ASSERT_TRUE(user);
    user->SetSetting(QStringLiteral("DoNotCollectWords"), false);

    analysis.LoadStatistics(*user);
    EXPECT_TRUE(analysis.collectsWords());

    dir.write(QStringLiteral("policy.dyn"), "DoNotCollectWords=1\r\n");
    // OpenPolicySettings returns 1 here, which the ASSERT requires before the policy is applied.
    ASSERT_EQ(settings::OpenPolicySettings(isolation.ws.settings, dir.file(QStringLiteral("policy.dyn"))), 1);
    analysis.applyWordCollection(*user);
    EXPECT_FALSE(analysis.collectsWords());
    // The policy value is also written back into the user's own setting.
    EXPECT_TRUE(user->GetSettingBo(QStringLiteral("DoNotCollectWords")));
}

} // namespace
