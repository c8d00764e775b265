/*
 * Keeps at most one pending frame wake-up on the fake clock. The key player polls msUntilDue and
 * calls fire when it reaches 0, and the wake-up itself may schedule the next one.
 */
#include "harness_frames.h"

#include "platform/clock.h"

namespace coursewright {

void ScriptFrameWaker::wakeIn(quint32 ms, std::function<void()> wake)
{
    wake_ = std::move(wake);
    due_ = clock_.tickCount() + ms;
    pending_ = true;
}

void ScriptFrameWaker::cancel() { pending_ = false; }

qint64 ScriptFrameWaker::msUntilDue() const
{
    if (!pending_)
        return -1;
    // Signed difference: right across the wrap of the tick count.
    const qint32 left = qint32(due_ - clock_.tickCount());
    return left > 0 ? left : 0;
}

void ScriptFrameWaker::fire()
{
    if (!pending_)
        return;
    pending_ = false;
    // Copied first because the wake-up may call wakeIn, which replaces wake_ while it is still
    // running.
    const std::function<void()> wake = wake_;
    if (wake)
        wake();
}

} // namespace coursewright
