// The typing timer over a fake tick count.
#include "analyzer/typing_timer.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <gtest/gtest.h>

using analyzer::TTypingTimer;

namespace {

struct TimerFixture : ::testing::Test {
    platform::FakeClock clock;
    platform::ScopedServices services;
    TTypingTimer timer;   // reads platform::clock(), i.e. the fake

    TimerFixture()
    {
        services->clock = &clock;
        clock.setTickCount(5000);
    }
};

TEST_F(TimerFixture, CountsRoundedSecondsWhileRunning)
{
    EXPECT_EQ(timer.Seconds(), 0);   // never started
    EXPECT_FALSE(timer.Running());
    timer.Start();
    EXPECT_TRUE(timer.Running());
    // Halves round to even: 0.5 s → 0, 1.5 s → 2, 2.5 s → 2, 3.5 s → 4.
    const std::pair<quint32, int> elapsed[] = {{499, 0}, {500, 0}, {501, 1}, {1500, 2},
                                               {2500, 2}, {2501, 3}, {3500, 4}};
    for (const auto& [ms, expected] : elapsed) {
        clock.setTickCount(5000 + ms);
        EXPECT_EQ(timer.Seconds(), expected) << ms << " ms";
    }
}

TEST_F(TimerFixture, PausedTimeIsNotCounted)
{
    timer.Start();
    clock.advance(10000);
    timer.Pause();
    EXPECT_FALSE(timer.Running());
    clock.advance(60000);
    EXPECT_EQ(timer.Seconds(), 10);   // constant while paused
    timer.Pause();                    // pausing again changes nothing
    clock.advance(5000);
    timer.Start();
    EXPECT_TRUE(timer.Running());
    clock.advance(3000);
    EXPECT_EQ(timer.Seconds(), 13);
    timer.Reset();
    EXPECT_EQ(timer.Seconds(), 0);
    EXPECT_FALSE(timer.Running());
}

TEST_F(TimerFixture, SettingSecondsLeavesTheTimerPaused)
{
    timer.SetSeconds(90);
    EXPECT_FALSE(timer.Running());
    clock.advance(4000);
    EXPECT_EQ(timer.Seconds(), 90);
    EXPECT_EQ(timer.TimeString(), QStringLiteral("00:01:30"));
    timer.Start();
    clock.advance(3635000);
    EXPECT_EQ(timer.TimeString(), QStringLiteral("01:02:05"));
    timer.SetSeconds(-7);
    EXPECT_EQ(timer.Seconds(), 0);
}

} // namespace

TEST_F(TimerFixture, CountsOnAcrossTheTickWrap)
{
    // 3 s before the 32-bit tick count wraps, then 4 s after it: 7 s typed,
    // 2 s of it during a pause across the wrap.
    clock.setTickCount(0xFFFFFFFFu - 2999);
    timer.Start();
    clock.setTickCount(0xFFFFFFFFu - 999);
    timer.Pause();                        // 2 s typed
    clock.setTickCount(1000);             // 2 s paused, across the wrap
    timer.Start();
    clock.setTickCount(6000);             // 5 s more
    EXPECT_EQ(timer.Seconds(), 7);
    EXPECT_TRUE(timer.Running());
}
