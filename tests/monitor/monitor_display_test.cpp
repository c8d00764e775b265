// What the widget is asked to paint at each refresh, and what the refresh
// notices besides.
#include "analyzer/typing_analyzer.h"
#include "monitor/fakes/recording_views.h"
#include "monitor/monitor_display.h"
#include "monitor/needle.h"
#include "platform/clock.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

using monitor::MonitorDisplay;

namespace {

class MonitorDisplayTest : public ::testing::Test {
protected:
    MonitorDisplayTest()
    {
        ws_.services.clock = &clock_;
        clock_.setTickCount(100000);
        widget_.visible = true;
    }

    platform::FakeClock clock_;
    workspace::Workspace ws_;
    monitor::RecordingWidgetView widget_;
    monitor::RecordingGraphView graph_;
    analyzer::TypingAnalyzer& analyzer_ = ws_.analyzer;
    bool tracking_ = true;
    QString title_ = QStringLiteral("Editor");
    int cancels_ = 0;
    MonitorDisplay display_{widget_, graph_, analyzer_, clock_,
                            MonitorDisplay::Sources{[this] { return tracking_; }, [this] { return title_; },
                                                    [this] { ++cancels_; }, {}, {}}};
};

TEST_F(MonitorDisplayTest, EqualFiguresPaintOnceAndTheInactiveLookPaintsAgain)
{
    display_.UpdateInfo();
    display_.UpdateInfo();
    ASSERT_EQ(widget_.paints.size(), 1);
    EXPECT_TRUE(widget_.paints.at(0).active);
    EXPECT_EQ(widget_.paints.at(0).wordLine, MonitorDisplay::kShortBurst);

    // Paused with the same figures: was skipped, so the inactive look never showed.
    tracking_ = false;
    display_.UpdateInfo();
    display_.UpdateInfo();
    ASSERT_EQ(widget_.paints.size(), 2);
    EXPECT_FALSE(widget_.paints.at(1).active);
    EXPECT_EQ(widget_.paints.at(1).words, widget_.paints.at(0).words);
    EXPECT_EQ(widget_.paints.at(1).wordLine, QString());

    // Only the word line changes: painted too.
    display_.setLaunchedDuringTutor(true);
    display_.UpdateInfo();
    ASSERT_EQ(widget_.paints.size(), 3);
    EXPECT_EQ(widget_.paints.at(2).wordLine, MonitorDisplay::kLaunchedText);
}

TEST_F(MonitorDisplayTest, TheAverageSpeedAloneDoesNotPaintButComesWithTheNextChange)
{
    // A measurable burst: 100 keys in its 60 s; the day has 250 characters
    // in 60 s, 250 per minute, shown as 250 div 5 = 50.
    analyzer_.TypingTimer.SetSeconds(60);
    analyzer_.TypingTimer2.SetSeconds(60);
    analyzer_.EfficiencyInfo.ShortTotalHits = 100;
    analyzer_.EfficiencyInfo.TotalHits = 250;
    display_.UpdateInfo();
    ASSERT_EQ(widget_.paints.size(), 1);
    EXPECT_EQ(widget_.paints.last().averageSpeed, QStringLiteral("50"));

    // 300 characters in the same second: 60, but nothing else changed.
    analyzer_.EfficiencyInfo.TotalHits = 300;
    display_.UpdateInfo();
    EXPECT_EQ(widget_.paints.size(), 1);

    // The next second is painted, with the speed as it is then:
    // 300 in 61 s is 295 per minute, 59.
    analyzer_.TypingTimer.SetSeconds(61);
    display_.UpdateInfo();
    ASSERT_EQ(widget_.paints.size(), 2);
    EXPECT_EQ(widget_.paints.last().typingTime, QStringLiteral("00:01:01"));
    EXPECT_EQ(widget_.paints.last().averageSpeed, QStringLiteral("59"));
}

TEST_F(MonitorDisplayTest, TheAverageSpeedInTheUsersUnit)
{
    // 250 characters in 60 s of typing: 250 per minute, 50 words per minute.
    analyzer_.TypingTimer.SetSeconds(60);
    analyzer_.TypingTimer2.SetSeconds(60);
    analyzer_.EfficiencyInfo.ShortTotalHits = 100;
    analyzer_.EfficiencyInfo.TotalHits = 250;
    const struct {
        monitor::SpeedScale scale;
        const char* shown;
    } cases[] = {
        {{QStringLiteral("CPM"), 1}, "250 CPM"},
        {{QStringLiteral("WPM"), 5}, "50 WPM"},
    };
    int seconds = 60;
    for (const auto& c : cases) {
        display_.setSpeedScale(c.scale);
        // 12 s later, 50 characters more: still 250 per minute, and a new
        // time, so the widget is painted again.
        seconds += 12;
        analyzer_.TypingTimer.SetSeconds(seconds);
        analyzer_.EfficiencyInfo.TotalHits = 250 * seconds / 60;
        display_.UpdateInfo();
        ASSERT_FALSE(widget_.paints.isEmpty());
        EXPECT_EQ(widget_.paints.last().averageSpeed, QString::fromLatin1(c.shown));
    }
}

TEST_F(MonitorDisplayTest, NothingWhileHidden)
{
    widget_.visible = false;
    display_.UpdateInfo();
    EXPECT_TRUE(widget_.paints.isEmpty());
    EXPECT_EQ(cancels_, 0);
}

TEST_F(MonitorDisplayTest, AnotherForegroundTitleCancelsTheWord)
{
    display_.UpdateInfo();
    display_.UpdateInfo();
    EXPECT_EQ(cancels_, 0);
    title_ = QStringLiteral("Browser");
    display_.UpdateInfo();
    display_.UpdateInfo();
    EXPECT_EQ(cancels_, 1);
    tracking_ = false;   // nothing to cancel while not tracking
    title_ = QStringLiteral("Mail");
    display_.UpdateInfo();
    EXPECT_EQ(cancels_, 1);
}

TEST_F(MonitorDisplayTest, DialFollowsTheGraphWhileItDraws)
{
    // Keys every 200 ms settle the graph at 259.2 characters per minute:
    // dial 259 div 5 = 51, painted with its needle.
    for (int i = 0; i < 300; ++i) {
        clock_.advance(200);
        display_.speedSample(200);
        display_.UpdateInfo();
    }
    EXPECT_EQ(graph_.values.size(), 300);
    EXPECT_NEAR(graph_.values.last(), 259.2, 0.01);
    display_.UpdateInfo();
    EXPECT_EQ(display_.dial(), 51);
    const monitor::WidgetPaintState& last = widget_.paints.last();
    EXPECT_EQ(last.dial, 51);
    EXPECT_EQ(last.needleAngle, monitor::needleAngle(51));
    EXPECT_EQ(last.needleTip, monitor::needleTip(51));

    // A cancel stops the drawing until the next counted word.
    display_.speedGraphStop();
    const auto steps = graph_.values.size();
    display_.UpdateInfo();
    EXPECT_EQ(graph_.values.size(), steps);
}

// The refresh ticks only while something shown changes by itself; a tick
// that finds nothing changing is the last until something wakes it.
TEST_F(MonitorDisplayTest, TicksOnlyWhileSomethingShownChangesByItself)
{
    struct Case {
        const char* what;
        bool tracking;
        bool drawing;        // a word was counted since the last cancel
        bool burstTimed;     // the analyzer's typing timers run
        bool keepsTicking;
    };
    const Case cases[] = {
        {"nothing going on", true, false, false, false},
        {"the graph draws", true, true, false, true},
        {"a burst is timed", true, false, true, true},
        {"both", true, true, true, true},
        {"not tracking: the remembered figures", false, false, true, false},
        {"not tracking, but the graph still draws", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        workspace::Workspace fresh;
        fresh.services.clock = &clock_;
        analyzer::TypingAnalyzer& analyzer = fresh.analyzer;
        bool tracking = c.tracking;
        MonitorDisplay display{widget_, graph_, analyzer, clock_,
                               MonitorDisplay::Sources{[&] { return tracking; }, {}, {}, {}, {}}};
        display.start();
        ASSERT_TRUE(display.tickScheduled());
        if (c.drawing)
            display.speedSample(200);
        if (c.burstTimed)
            analyzer.CharPressed(QChar(u'a'), 0, 0);
        clock_.advance(MonitorDisplay::kRefreshMs);
        display.refreshTick();
        EXPECT_EQ(display.tickScheduled(), c.keepsTicking);
        EXPECT_TRUE(display.refreshing());
    }
}

TEST_F(MonitorDisplayTest, ACancelGetsOneLastTickThenTheRefreshRests)
{
    display_.start();
    // A burst: a character starts the timers, a counted word the graph.
    analyzer_.CountBurstKeys = true;   // as the monitor's analysis has it
    analyzer_.CharPressed(QChar(u'a'), 0, 0);
    display_.speedSample(200);
    for (int i = 0; i < 10; ++i) {
        clock_.advance(MonitorDisplay::kRefreshMs);
        display_.refreshTick();
        ASSERT_TRUE(display_.tickScheduled());
    }
    const auto paints = widget_.paints.size();
    const auto steps = graph_.values.size();
    // The analysis' cancel pauses the analyzer and stops the graph.
    analyzer_.Pause();
    analyzer_.Cancel();
    display_.speedGraphStop();
    EXPECT_TRUE(display_.tickScheduled());
    clock_.advance(MonitorDisplay::kRefreshMs);
    display_.refreshTick();
    EXPECT_FALSE(display_.tickScheduled());
    // The last tick showed the cancel: the burst's speed is no longer measurable.
    ASSERT_EQ(widget_.paints.size(), paints + 1);
    EXPECT_EQ(widget_.paints.last().wordLine, MonitorDisplay::kShortBurst);
    EXPECT_EQ(graph_.values.size(), steps);

    // A new word wakes it.
    display_.wordTyped(QStringLiteral("hello"));
    EXPECT_TRUE(display_.tickScheduled());
}

TEST_F(MonitorDisplayTest, NothingWakesAStoppedOrHiddenRefresh)
{
    display_.wake();
    EXPECT_FALSE(display_.tickScheduled());   // not started
    display_.start();
    display_.stop();
    display_.speedSample(200);
    EXPECT_FALSE(display_.tickScheduled());

    display_.start();
    widget_.visible = false;   // hidden without stop(): the next tick is the last
    display_.refreshTick();
    EXPECT_FALSE(display_.tickScheduled());
    display_.speedSample(200);
    EXPECT_FALSE(display_.tickScheduled());
    widget_.visible = true;
    display_.wake();
    EXPECT_TRUE(display_.tickScheduled());
}

// The keys held back while the refresh ticks are taken first at every tick,
// before the title check, and the owner hears exactly when the refresh
// starts and stops ticking (the capture holds keys back only meanwhile).
TEST_F(MonitorDisplayTest, EachTickTakesTheWaitingKeysFirstAndTellsWhenItTicks)
{
    QStringList log;
    MonitorDisplay display{widget_, graph_, analyzer_, clock_,
                           MonitorDisplay::Sources{
                               [this] { return tracking_; },
                               [&] {
                                   log << QStringLiteral("title");
                                   return title_;
                               },
                               {},
                               [&] { log << QStringLiteral("keys"); },
                               [&](bool on) { log << (on ? QStringLiteral("on") : QStringLiteral("off")); },
                           }};
    display.wake();                        // not started: no tick
    display.start();
    display.wake();                        // already ticking: said once
    EXPECT_EQ(log, QStringList({"on"}));
    log.clear();
    clock_.advance(MonitorDisplay::kRefreshMs);
    display.refreshTick();                 // nothing changes by itself: the last tick
    EXPECT_EQ(log, QStringList({"keys", "title", "off"}));
    log.clear();
    display.wordTyped(QStringLiteral("hello"));
    display.stop();
    EXPECT_EQ(log, QStringList({"on", "off"}));
    log.clear();
    display.start();
    widget_.visible = false;
    display.refreshTick();                 // hidden: the refresh rests
    EXPECT_EQ(log, QStringList({"on", "keys", "off"}));
}

TEST_F(MonitorDisplayTest, RefreshRunsOnlyWhenStarted)
{
    EXPECT_FALSE(display_.refreshing());
    display_.start();
    EXPECT_TRUE(display_.refreshing());
    display_.stop();
    EXPECT_FALSE(display_.refreshing());
}

} // namespace
