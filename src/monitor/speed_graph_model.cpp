#include "monitor/speed_graph_model.h"

#include <algorithm>
#include <cmath>

namespace monitor {

void SpeedGraphModel::addInterval(quint32 intervalMs, quint32 tick)
{
    ring_[next_] = intervalMs / kMsPerUnit;
    next_ = (next_ + 1) % kRingSize;
    filled_ = std::min(filled_ + 1, kRingSize);
    lastKeyTick_ = tick;
}

double SpeedGraphModel::target(quint32 tick) const
{
    double sum = 0;
    for (int i = 0; i < filled_; ++i)
        sum += ring_[i];
    if (filled_ == 0 || sum <= 0)
        return 0;
    const double average = sum / filled_;
    const double sinceLastKey = quint32(tick - lastKeyTick_) / kMsPerUnit;
    if (sinceLastKey > 2 * average)
        return 0;
    return std::min(60.0 / average, kMaxValue);
}

double SpeedGraphModel::step(quint32 tick)
{
    const double move = std::clamp(kFraction * (target(tick) - value_), lastMove_ - kMaxMoveChange,
                                   lastMove_ + kMaxMoveChange);
    const double before = value_;
    value_ = std::clamp(value_ + move, 0.0, kMaxValue);
    // What the value really moved: held at 0 or 1000 it gathers no speed.
    lastMove_ = value_ - before;
    return value_;
}

void SpeedGraphModel::clear()
{
    ring_.fill(0);
    next_ = filled_ = 0;
    value_ = 0;
    lastMove_ = 0;
}

} // namespace monitor
