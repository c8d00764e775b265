/*
 * A pausable stopwatch over a 32-bit millisecond tick: now() folds every reading into a 64-bit
 * running count, Start and Pause move StartTime and PauseTime along that count, and Seconds,
 * SetSeconds and TimeString read or set the span between them. A zero StartTime means not started
 * and a zero PauseTime means running, so both fields double as flags.
 */
#include "analyzer/typing_timer.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <cmath>

namespace analyzer {

TickSource systemTicks()
{
    return [] { return platform::clock().tickCount(); };
}

TTypingTimer::TTypingTimer(TickSource ticks)
    : ticks_(ticks ? std::move(ticks) : systemTicks())
{
}

long double TTypingTimer::now() const
{
    const quint32 tick = ticks_();
    // quint32(tick - lastTick_) is the forward distance even across a wrap: a reading of
    // 0xFFFFFFF0 followed by 0x10 adds 0x20.
    unwrapped_ = ticked_ ? unwrapped_ + quint32(tick - lastTick_) : tick;
    ticked_ = true;
    lastTick_ = tick;
    return static_cast<long double>(unwrapped_);
}

void TTypingTimer::Reset()
{
    StartTime = 0;
    PauseTime = 0;
}

void TTypingTimer::Start()
{
    if (StartTime == 0)
        StartTime = now();
    else if (PauseTime > 0)
        StartTime += now() - PauseTime;   // the paused stretch is not typing time
    PauseTime = 0;
}

void TTypingTimer::Pause()
{
    if (Running())
        PauseTime = now();
}

bool TTypingTimer::Running() const { return StartTime > 0 && PauseTime == 0; }

int TTypingTimer::Seconds() const
{
    if (StartTime == 0)
        return 0;
    const long double end = PauseTime > 0 ? PauseTime : now();
    const long double s = std::nearbyint((end - StartTime) / 1000);
    return s < 0 ? 0 : static_cast<int>(s);
}

void TTypingTimer::SetSeconds(int v)
{
    if (v < 0)
        v = 0;
    const long double t = now();
    StartTime = t - static_cast<long double>(v) * 1000;
    PauseTime = t;
}

QString TTypingTimer::TimeString() const
{
    const int s = Seconds();
    return QString::asprintf("%2.2d:%2.2d:%2.2d", s / 3600, s / 60 % 60, s % 60);
}

} // namespace analyzer
