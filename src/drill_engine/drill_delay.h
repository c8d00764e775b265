#pragma once
// A one-shot wait of a drill (the pause between key groups, the feedback
// second of an introduction, the lamps going dark). It never blocks: the
// drill starts it and carries on; its action runs once the drill's clock
// (its tick source) has passed the deadline, noticed by the drill's 100 ms
// tick (so a fake clock drives it), or by its own timer when the drill's
// tick does not run.
#include <QTimer>
#include <functional>

namespace drill_engine {

class DrillDelay {
public:
    // ticks: the tick count of the drill's clock.
    DrillDelay(std::function<quint32()> ticks, int ms, std::function<void()> action);
    DrillDelay(const DrillDelay&) = delete;
    DrillDelay& operator=(const DrillDelay&) = delete;

    // byTick: the drill's tick runs and polls; otherwise the own timer fires.
    void start(bool byTick);
    void stop();
    bool active() const { return active_; }
    // Runs the action when the deadline has passed.
    void poll();
    // Runs the action at once when the wait is active.
    void fireNow();
    int interval() const { return ms_; }

private:
    std::function<quint32()> ticks_;
    int ms_;
    std::function<void()> action_;
    bool active_ = false;
    quint32 deadline_ = 0;
    QTimer timer_;
};

} // namespace drill_engine
