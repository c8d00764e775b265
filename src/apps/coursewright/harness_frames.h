#pragma once
// The games' frame wake-ups on the key script's clock: a wake-up is due at
// a tick count, and the key player runs it when its "wait" reaches that
// moment, so a script plays a game frame by frame, the same on every run.
#include "drill_run/frame_loop.h"

namespace platform {
class FakeClock;
}

namespace coursewright {

class ScriptFrameWaker : public drill_run::FrameWaker {
public:
    explicit ScriptFrameWaker(const platform::FakeClock& clock) : clock_(clock) {}

    void wakeIn(quint32 ms, std::function<void()> wake) override;
    void cancel() override;
    // Milliseconds until the pending wake-up (0: due); -1 without one.
    qint64 msUntilDue() const;
    // Runs the pending wake-up (it may ask for the next).
    void fire();

private:
    const platform::FakeClock& clock_;
    std::function<void()> wake_;
    quint32 due_ = 0;
    bool pending_ = false;
};

} // namespace coursewright
