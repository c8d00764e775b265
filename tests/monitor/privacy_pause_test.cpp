// The monitor's pause: the locked session and the user's 15 minutes, on a
// clock the test moves.
#include "monitor/privacy_pause.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

using monitor::PrivacyPause;

namespace {

struct PauseCase {
    const char* name;
    quint32 startTick;   // the clock when the pause begins
    quint32 elapsed;     // then moved on by this much
    bool locked;
    bool active;         // nothing is counted
    quint32 remaining;   // of the user's pause
    const char* status;
};

} // namespace

TEST(PrivacyPauseTest, TheUsersPauseLastsFifteenMinutesOnTheClockAcrossItsWrapAround)
{
    constexpr quint32 k15 = 15 * 60 * 1000;   // 900000 ms
    const PauseCase cases[] = {
        {"at once", 1000, 0, false, true, 900000, "user"},
        {"a minute in", 1000, 60000, false, true, 840000, "user"},
        {"the last ms", 1000, 899999, false, true, 1, "user"},
        {"run out", 1000, 900000, false, false, 0, "no"},
        {"long gone", 1000, 5000000, false, false, 0, "no"},
        {"across the tick count's wrap", 0xFFFFFF00u, 0x200, false, true, 900000 - 0x200, "user"},
        {"run out across the wrap", 0xFFFFFF00u, 900000, false, false, 0, "no"},
        {"locked too", 1000, 10, true, true, 899990, "locked+user"},
        {"locked after it ran out", 1000, 900000, true, true, 0, "locked"},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FakeClock clock;
        clock.setTickCount(c.startTick);
        PrivacyPause pause(clock);
        pause.pauseFor(k15);
        pause.setLocked(c.locked);
        clock.advance(c.elapsed);
        EXPECT_EQ(pause.active(), c.active);
        EXPECT_EQ(pause.remainingMs(), c.remaining);
        EXPECT_EQ(pause.statusName(), QLatin1String(c.status));
    }
}

TEST(PrivacyPauseTest, LockAndResumeAreIndependent)
{
    platform::FakeClock clock;
    PrivacyPause pause(clock);
    EXPECT_FALSE(pause.active());
    EXPECT_EQ(pause.statusName(), QLatin1String("no"));
    EXPECT_EQ(pause.endsAt(), 0.0);

    pause.setLocked(true);
    EXPECT_TRUE(pause.active());
    pause.pauseFor(PrivacyPause::kUserPauseMs);
    pause.setLocked(false);
    EXPECT_TRUE(pause.active());   // the user's pause goes on after the unlock
    // Ends a quarter of an hour (1/96 day) from now.
    EXPECT_NEAR(pause.endsAt(), clock.now() + 1.0 / 96, 1e-9);
    pause.resume();
    EXPECT_FALSE(pause.active());
    EXPECT_EQ(pause.remainingMs(), 0u);

    // A second pause starts afresh.
    pause.pauseFor(1000);
    clock.advance(900);
    pause.pauseFor(1000);
    clock.advance(900);
    EXPECT_TRUE(pause.active());
    EXPECT_EQ(pause.remainingMs(), 100u);
}
