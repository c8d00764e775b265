#include "drill_run/goal_progress.h"

#include <algorithm>
#include <cmath>

namespace drill_run {

namespace {

double clampPercent(double v) { return std::clamp(v, 0.0, 100.0); }

// The straight line from (x1, y1) to (x2, y2) at x; the end value when the
// two points coincide in time.
double lineAt(double x1, double y1, double x2, double y2, double x)
{
    if (x1 == x2)
        return y2;
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

double timeFactor(const GoalProgressInput& in, bool dynamic)
{
    const int base = dynamic ? in.minDuration : in.duration;
    if (base <= 0)
        return 100;
    if (dynamic && in.seconds >= in.minDuration)
        return 100;
    return double(in.seconds) * 100 / base;
}

double accuracyScore(const GoalProgressInput& in)
{
    const int goal = std::max(in.goalAccu, 0);
    const int base = std::max(goal >= 75 ? 50 : goal - 30, 0);
    if (goal <= base)
        return 100;
    return clampPercent(double(in.accuracy - base) * 100 / (goal - base));
}

double referenceSpeed(const GoalProgressInput& in, bool dynamic)
{
    double reference = in.speedMed;
    if (dynamic) {
        const int notify = in.duration - in.notifyMargin;
        // Rounded to nearest, halves to even.
        const int mid = int(std::nearbyint((in.duration - in.minDuration) / 2.0)) + in.minDuration;
        const int s = in.seconds;
        if (in.speedMax < 1 || in.speedMed < 1 || in.speedMed2 < 1 || in.speedMin < 1)
            reference = 1;
        else if (s < in.minDuration)
            reference = in.speedMax;
        else if (s < mid)
            reference = lineAt(in.minDuration, in.speedMax, mid, in.speedMed2, s);
        else if (s <= notify)
            reference = lineAt(mid, in.speedMed2, notify, in.speedMed, s);
        else
            reference = in.speedMed;
    }
    return reference == 0 ? 1 : reference;
}

} // namespace

int GoalProgress(const GoalProgressInput& in)
{
    const bool dynamic = in.duration != in.minDuration;
    const double accuracy = accuracyScore(in);
    const double speed = clampPercent(in.grossSpeed * 100.0 / referenceSpeed(in, dynamic));
    const double combined = std::min(accuracy, (accuracy + speed) / 2);
    return int(std::trunc(combined * timeFactor(in, dynamic) / 100));
}

} // namespace drill_run
