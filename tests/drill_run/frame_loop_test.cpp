// The games' frame loop on a hand-driven waker and clock: when frames run,
// that nothing wakes while the loop is stopped, and the tick-count wrap.
#include "drill_run/frame_loop.h"

#include <gtest/gtest.h>

namespace {

class HandWaker : public drill_run::FrameWaker {
public:
    void wakeIn(quint32 ms, std::function<void()> wake) override
    {
        pending = true;
        delay = ms;
        wake_ = std::move(wake);
        ++requests;
    }
    void cancel() override { pending = false; }
    void fire()
    {
        ASSERT_TRUE(pending);
        pending = false;
        wake_();
    }
    bool pending = false;
    quint32 delay = 0;
    int requests = 0;

private:
    std::function<void()> wake_;
};

struct Loop {
    HandWaker waker;
    quint32 tick = 1000000;
    bool running = true;
    QList<quint32> frames;
    drill_run::GameFrameLoop loop{waker, [this] { return tick; }};
    Loop()
    {
        loop.canStep = [this] { return running; };
        loop.frame = [this] { frames << tick; };
    }
    // Moves the clock to the pending wake-up and fires it.
    void advanceAndFire()
    {
        tick += waker.delay;
        waker.fire();
    }
};

TEST(GameFrameLoop, FirstFrameAtOnceThenEveryInterval)
{
    Loop l;
    l.loop.setInterval(1170);
    EXPECT_FALSE(l.waker.pending);   // not running yet
    l.loop.start();
    ASSERT_TRUE(l.waker.pending);
    EXPECT_EQ(l.waker.delay, 0u);    // counted from tick 0
    l.advanceAndFire();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.waker.delay, 1170u);
        l.advanceAndFire();
    }
    EXPECT_EQ(l.frames, (QList<quint32>{1000000, 1001170, 1002340, 1003510}));
}

TEST(GameFrameLoop, EarlyWakeWaitsForTheRestAndNewIntervalCountsFromNow)
{
    Loop l;
    l.loop.setInterval(500);
    l.loop.start();
    l.advanceAndFire();
    l.tick += 200;          // woken early (a coarse timer)
    l.waker.fire();
    EXPECT_EQ(l.frames.size(), 1);
    EXPECT_EQ(l.waker.delay, 300u);
    l.loop.setInterval(1000);   // counts from now: due in 1000
    EXPECT_EQ(l.waker.delay, 1000u);
    l.advanceAndFire();
    EXPECT_EQ(l.frames.last(), 1000000u + 200 + 1000);
}

TEST(GameFrameLoop, StoppedOrPausedLoopHasNoWakeUp)
{
    Loop l;
    l.loop.setInterval(100);
    l.loop.start();
    l.advanceAndFire();
    l.loop.stop();
    EXPECT_FALSE(l.waker.pending);
    l.loop.start();
    l.running = false;   // paused between the wake-up and the frame
    l.advanceAndFire();
    EXPECT_EQ(l.frames.size(), 1);
    EXPECT_FALSE(l.waker.pending);
    EXPECT_FALSE(l.loop.running());
}

TEST(GameFrameLoop, TickCountWrapRunsAFrame)
{
    Loop l;
    l.loop.setInterval(1000);
    l.tick = 0xFFFFFF00u;
    l.loop.start();
    l.advanceAndFire();
    ASSERT_EQ(l.frames.size(), 1);
    l.tick = 5;   // wrapped below the last frame
    EXPECT_EQ(l.loop.msUntilDue(), 0u);
    l.waker.fire();
    EXPECT_EQ(l.frames.size(), 2);
}

TEST(GameFrameLoop, FrameThatStopsTheGameSchedulesNothing)
{
    Loop l;
    l.loop.setInterval(100);
    l.loop.frame = [&l] {
        l.frames << l.tick;
        EXPECT_TRUE(l.loop.inFrame());
        l.loop.stop();
    };
    l.loop.start();
    l.advanceAndFire();
    EXPECT_FALSE(l.waker.pending);
    EXPECT_FALSE(l.loop.inFrame());
}

} // namespace
