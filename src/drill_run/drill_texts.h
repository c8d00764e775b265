#pragma once
// The language texts a drill shows, by number.
namespace drill_run {

enum DrillText : int {
    kTextProductName = 1,         // caption of the drill's question boxes
    kTextAnonymous = 17,          // the name on the top-ten page when names are hidden
    kTextTimeIsUp = 127,
    kTextPressEnter = 128,
    kTextLeaveLockedDrill = 129,  // "Exercises are locked. Do you really want to leave this drill?"
    kTextTime = 130,
    kTextNoTimeLimit = 247,
    kTextMinutes = 1368,
    kTextFlexibleMinutes = 1610,  // "%s minutes (flexible)"
    kTextObjectiveBase = 1619,    // + Objective_ID
    kTextPaused = 1693,           // appended to text 130
    kTextGoalCardTitle = 1789,
    kTextGoalCompleted = 1869,
    kTextGoalReachedFast = 1870,
    kTextGoalSpeedShort = 1872,
    kTextGoalAccuracyTitle = 1873,
    kTextGoalAccuracyShort = 1874,
    kTextGoalResults = 1885,
};

} // namespace drill_run
