// What the widget is asked to paint at each refresh, and what the refresh
// notices besides.
#include "analyzer/typing_analyzer.h"
#include "monitor/monitor_display.h"
#include "monitor/monitor_view_fakes.h"
#include "monitor/needle.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <gtest/gtest.h>

using monitor::MonitorDisplay;

namespace {

class MonitorDisplayTest : public ::testing::Test {
protected:
    MonitorDisplayTest()
    {
        services_->clock = &clock_;
        clock_.setTickCount(100000);
        widget_.visible = true;
    }

    platform::FakeClock clock_;
    platform::ScopedServices services_;
    monitor::RecordingWidgetView widget_;
    monitor::RecordingGraphView graph_;
    analyzer::TypingAnalyzer analyzer_;
    bool tracking_ = true;
    QString title_ = QStringLiteral("Editor");
    int cancels_ = 0;
    MonitorDisplay display_{widget_, graph_, analyzer_,
                            MonitorDisplay::Sources{[this] { return tracking_; }, [this] { return title_; },
                                                    [this] { ++cancels_; }}};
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

TEST_F(MonitorDisplayTest, RefreshRunsOnlyWhenStarted)
{
    EXPECT_FALSE(display_.refreshing());
    display_.start();
    EXPECT_TRUE(display_.refreshing());
    display_.stop();
    EXPECT_FALSE(display_.refreshing());
}

} // namespace
