#pragma once
// The goals of a goal drill at the learner's level: whether the drill has
// goals at all, the accuracy it asks for and its upper mark, the four gross
// speeds of the goal line, and its time frame. The drill works them out when
// it loads; the progress bar, the result page and its feedback read the same
// set, so it is handed on whole.
namespace drill_run {

struct GoalSet {
    bool GoalSystem = false;     // off: the drill has no goals, the figures mean nothing
    int GoalAccu = 0;            // percent
    int GoalAccuMax = 0;         // percent; at or above it the accuracy exceeds the goal
    int GoalSpeedMin = 0, GoalSpeedMed = 0, GoalSpeedMax = 0, GoalSpeedMed2 = 0;
    bool dynamicduration = false;   // the drill runs at least MinDuration, at most the course's margin longer
    int MinDuration = 0;         // seconds, set by timed drills: the shortest run when dynamic, else the planned one
};

} // namespace drill_run
