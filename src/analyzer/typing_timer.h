#pragma once
// TTypingTimer: a stopwatch over the system tick count that can pause.
// The times are kept as extended-precision tick counts (0 = unset), so a
// drill's typing time excludes the pauses between its blocks. The 32-bit
// tick count wraps after 49.7 days; the timer counts on across the wrap.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace analyzer {

// Milliseconds since an arbitrary start (the system tick count).
using TickSource = std::function<quint32()>;

// Reads platform::clock() at every call, so a test's ScopedServices applies.
TickSource systemTicks();

class TTypingTimer {
public:
    explicit TTypingTimer(TickSource ticks = {});

    void Reset();
    void Start();
    void Pause();
    bool Running() const;

    // Whole seconds of typing time, rounded; 0 when never started.
    int Seconds() const;
    // Leaves the timer paused with v seconds counted (negative counts as 0).
    void SetSeconds(int v);
    // "hh:mm:ss" of Seconds.
    QString TimeString() const;

    long double StartTime = 0;
    long double PauseTime = 0;

private:
    // The tick count without its wrap: each reading adds the unsigned
    // distance from the one before.
    long double now() const;
    TickSource ticks_;
    mutable bool ticked_ = false;
    mutable quint32 lastTick_ = 0;
    mutable quint64 unwrapped_ = 0;
};

} // namespace analyzer
