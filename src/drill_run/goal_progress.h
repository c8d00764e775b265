#pragma once
// The goal progress of a goal drill (0 to 100): how far the learner is
// towards the drill's accuracy and speed goals, weighted by the share of the
// drill's time used. It fills the progress bar and decides the early finish.
#include "drill_run/goal_set.h"

namespace drill_run {

struct GoalProgressInput {
    int grossSpeed = 0;        // the analyzer's gross speed
    int accuracy = 0;          // percent, with the result's error factor
    int seconds = 0;           // typing seconds
    int duration = 0;          // seconds; differs from goals.MinDuration with dynamic duration
    int notifyMargin = 0;      // GoalNotifyMargin, seconds
    GoalSet goals;             // the accuracy goal, the speed line and MinDuration
};

// Never divides by zero: a time base of 0 counts as the full time, an
// accuracy goal at or below its base as reached, and a speed line whose two
// time points coincide as its end value.
int GoalProgress(const GoalProgressInput& in);

// The width of the filled progress bar: 15 pixels per whole 10 percent.
inline int ProgressBarWidth(int progress) { return progress / 10 * 15; }

} // namespace drill_run
