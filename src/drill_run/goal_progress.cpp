/*
 * Computes goal progress as the lower of the accuracy score and the mean of the accuracy and speed
 * scores, scaled by the share of time used and truncated. A drill is dynamic when its duration
 * differs from MinDuration. The reference speed then falls from GoalSpeedMax at MinDuration to
 * GoalSpeedMed2 at the midpoint and to GoalSpeedMed at the notify point.
 */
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
    // Example with a fixed duration: 150 s of 300 s gives 50. A dynamic drill measures against
    // MinDuration and counts as full once that is reached.
    const int base = dynamic ? in.goals.MinDuration : in.duration;
    if (base <= 0)
        return 100;
    if (dynamic && in.seconds >= in.goals.MinDuration)
        return 100;
    return double(in.seconds) * 100 / base;
}

double accuracyScore(const GoalProgressInput& in)
{
    const int goal = std::max(in.goals.GoalAccu, 0);
    // Example: goal 90 puts the base at 50, so accuracy 70 scores 20·100/40 = 50. Goal 60 puts the
    // base at 30, so accuracy 45 scores 50.
    const int base = std::max(goal >= 75 ? 50 : goal - 30, 0);
    if (goal <= base)
        return 100;
    return clampPercent(double(in.accuracy - base) * 100 / (goal - base));
}

double referenceSpeed(const GoalProgressInput& in, bool dynamic)
{
    const GoalSet& g = in.goals;
    double reference = g.GoalSpeedMed;
    if (dynamic) {
        const int notify = in.duration - in.notifyMargin;
        // Rounded to nearest, halves to even.
        const int mid = int(std::nearbyint((in.duration - g.MinDuration) / 2.0)) + g.MinDuration;
        const int s = in.seconds;
        // Any goal speed below 1 makes the reference 1, so the speed score is clamped to 100.
        if (g.GoalSpeedMax < 1 || g.GoalSpeedMed < 1 || g.GoalSpeedMed2 < 1 || g.GoalSpeedMin < 1)
            reference = 1;
        else if (s < g.MinDuration)
            reference = g.GoalSpeedMax;
        else if (s < mid)
            reference = lineAt(g.MinDuration, g.GoalSpeedMax, mid, g.GoalSpeedMed2, s);
        else if (s <= notify)
            reference = lineAt(mid, g.GoalSpeedMed2, notify, g.GoalSpeedMed, s);
        else
            reference = g.GoalSpeedMed;
    }
    // Guards the division in GoalProgress, for example when GoalSpeedMed is 0 with a fixed
    // duration.
    return reference == 0 ? 1 : reference;
}

} // namespace

int GoalProgress(const GoalProgressInput& in)
{
    const bool dynamic = in.duration != in.goals.MinDuration;
    const double accuracy = accuracyScore(in);
    const double speed = clampPercent(in.grossSpeed * 100.0 / referenceSpeed(in, dynamic));
    const double combined = std::min(accuracy, (accuracy + speed) / 2);
    // Example: accuracy 80 and speed 100 give min(80, 90) = 80, and at time factor 50 the result
    // is 40. 79.9 truncates to 79.
    return int(std::trunc(combined * timeFactor(in, dynamic) / 100));
}

} // namespace drill_run
