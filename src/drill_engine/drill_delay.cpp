/*
 * start sets a deadline from the tick source and either arms the single-shot timer or leaves the
 * checking to poll. Whichever comes first, poll or the timer, calls fireNow, which ends the wait
 * and runs the action once.
 */
#include "drill_engine/drill_delay.h"

namespace drill_engine {

DrillDelay::DrillDelay(std::function<quint32()> ticks, int ms, std::function<void()> action)
    : ticks_(std::move(ticks)), ms_(ms), action_(std::move(action))
{
    timer_.setSingleShot(true);
    timer_.setInterval(ms);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fireNow(); });
}

void DrillDelay::start(bool byTick)
{
    active_ = true;
    deadline_ = ticks_() + quint32(ms_);
    if (byTick)
        timer_.stop();
    else
        timer_.start();
}

void DrillDelay::stop()
{
    active_ = false;
    timer_.stop();
}

// Example: with the deadline at 10 after a wrap and ticks at 0xFFFFFFF0, the signed difference is
// -26, so the wait is not yet due.
void DrillDelay::poll()
{
    // Signed distance: right across the wrap of the tick count.
    if (active_ && qint32(ticks_() - deadline_) >= 0)
        fireNow();
}

void DrillDelay::fireNow()
{
    if (!active_)
        return;
    // Stopping comes before the action, so an action that starts this delay again is not cancelled
    // afterwards.
    stop();
    if (action_)
        action_();
}

} // namespace drill_engine
