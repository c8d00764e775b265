#pragma once
// Numbers of the language texts the book window and its pages show.
namespace drill_engine {

enum EngineTextNumber {
    kTextProductName = 1,
    kTextExercisesLocked = 129,
    kTextTime = 130,
    kTextRhythm = 132,
    kTextPoints = 133,
    kTextMissed = 134,
    kTextTyped = 135,
    kTextCorrect = 136,
    kTextNext = 603,
    kTextCancel = 722,
    kTextOK = 1173,
    kTextGoalTitleEasy = 1607,
    kTextGoalTitleMedium = 1608,
    kTextGoalTitleHard = 1609,
    kTextGoalBegin = 1787,
    kTextExerciseGoals = 1788,
    kTextYourGoal = 1789,
    kTextTypeHere = 1848,
    kTextPause = 1865,
    kTextGoalStatusTitle = 1876,
    kTextGoalStatusText = 1877,
    kTextGoalStatusResults = 1878,
    kTextGoalStatusContinue = 1879,
};

} // namespace drill_engine
