// The goal-progress formula, with expected values worked out by hand, and
// the goal levels of a course.
#include "drill_run/goal_levels.h"
#include "drill_run/goal_progress.h"

#include "support/test_workspace.h"

#include <gtest/gtest.h>

namespace {

using drill_run::GoalProgress;
using drill_run::GoalProgressInput;

struct ProgressCase {
    const char* name;
    GoalProgressInput in;
    int expected;
};

GoalProgressInput input(int g, int a, int s, int minDur, int dur, int margin, int goalAccu, int smin, int smed,
                        int smax, int smed2)
{
    GoalProgressInput in;
    in.grossSpeed = g;
    in.accuracy = a;
    in.seconds = s;
    in.goals.MinDuration = minDur;
    in.duration = dur;
    in.notifyMargin = margin;
    in.goals.GoalAccu = goalAccu;
    in.goals.GoalSpeedMin = smin;
    in.goals.GoalSpeedMed = smed;
    in.goals.GoalSpeedMax = smax;
    in.goals.GoalSpeedMed2 = smed2;
    return in;
}

class GoalProgressTable : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(GoalProgressTable, Computes)
{
    EXPECT_EQ(GoalProgress(GetParam().in), GetParam().expected);
}

// Fixed duration 120 s unless named; dynamic cases run from 300 to 480 s with a
// 10 s margin, so the line points are 300 (max), 390 (mid), 470 (notify).
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalProgressTable,
    ::testing::Values(
        // both goals met, half the time: 100 x 50 / 100
        ProgressCase{"HalfTime", input(200, 95, 60, 120, 120, 10, 95, 100, 200, 300, 240), 50},
        // accuracy (80-50)/(95-50) = 66.7 is below the mean 83.3; truncated
        ProgressCase{"AccuracyShort", input(200, 80, 120, 120, 120, 10, 95, 100, 200, 300, 240), 66},
        // speed 100/200 = 50, mean with 100 is 75
        ProgressCase{"SpeedShort", input(100, 95, 120, 120, 120, 10, 95, 100, 200, 300, 240), 75},
        // goal 60 < 75: base 30, (45-30)/(60-30) = 50
        ProgressCase{"LowGoalBase", input(200, 45, 120, 120, 120, 10, 60, 100, 200, 300, 240), 50},
        // accuracy below the base scores 0
        ProgressCase{"BelowBase", input(200, 40, 120, 120, 120, 10, 95, 100, 200, 300, 240), 0},
        // zero cases: no duration counts as the full time
        ProgressCase{"DurationZero", input(200, 95, 0, 0, 0, 10, 95, 100, 200, 300, 240), 100},
        // accuracy goal 0 (and below) is at or below its base: reached
        ProgressCase{"GoalAtBase", input(200, 0, 120, 120, 120, 10, 0, 100, 200, 300, 240), 100},
        ProgressCase{"GoalBelowZero", input(200, 0, 120, 120, 120, 10, -5, 100, 200, 300, 240), 100},
        // a reference speed of 0 counts as 1
        ProgressCase{"SpeedGoalZero", input(3, 95, 30, 60, 60, 10, 95, 0, 0, 0, 0), 50},
        // dynamic, before the minimum: time 100/300, reference GoalSpeedMax
        ProgressCase{"DynamicEarly", input(300, 95, 100, 300, 480, 10, 95, 100, 200, 300, 240), 33},
        // dynamic, on the first line: at 345 s the reference is 270; 135 is half
        ProgressCase{"DynamicFirstLine", input(135, 95, 345, 300, 480, 10, 95, 100, 200, 300, 240), 75},
        // dynamic, on the second line: at 430 s the reference is 220; 110 is half
        ProgressCase{"DynamicSecondLine", input(110, 95, 430, 300, 480, 10, 95, 100, 200, 300, 240), 75},
        // dynamic, after the notify point: GoalSpeedMed
        ProgressCase{"DynamicLate", input(200, 95, 475, 300, 480, 10, 95, 100, 200, 300, 240), 100},
        // dynamic with a goal speed below 1: reference 1
        ProgressCase{"DynamicNoSpeedGoal", input(1, 95, 400, 300, 480, 10, 95, 0, 200, 300, 240), 100},
        // zero case: 300 to 301 s with a 1 s margin puts mid (300 + round(0.5) = 300)
        // and notify (300) on one point: the line gives its end value 200, so 100 is half
        ProgressCase{"DynamicCoincidingPoints", input(100, 95, 300, 300, 301, 1, 95, 100, 200, 300, 240), 75},
        // zero case: dynamic with a minimum of 0 counts the full time
        ProgressCase{"DynamicMinimumZero", input(300, 95, 0, 0, 180, 10, 95, 100, 200, 300, 240), 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoalProgressBar, FifteenPixelsPerTenPercent)
{
    const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, 15}, {55, 75}, {99, 135}, {100, 150}};
    for (const auto& [progress, width] : cases)
        EXPECT_EQ(drill_run::ProgressBarWidth(progress), width) << progress;
}

TEST(GoalLevels, TakeTheCourseGoalOfTheLevel)
{
    const QStringList goals{"85", "90", "95"};
    auto g = drill_run::goalAccuraciesFor(goals, 1, 2);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.finalGoalAccu, 85);
    EXPECT_EQ(g.goalAccu, 87);
    EXPECT_EQ(g.accuLevel3, 85);
    EXPECT_EQ(g.accuLevel2, 82);
    EXPECT_EQ(g.accuLevel1, 78);
    EXPECT_EQ(g.goalAccuMax, 90);

    g = drill_run::goalAccuraciesFor(goals, 3, 10);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.goalAccu, 100);   // 105 capped
    EXPECT_EQ(g.goalAccuMax, 100);
}

TEST(GoalLevels, OutOfRangeLevelOrShortGoalListMeansNoGoalDrill)
{
    const QStringList goals{"85", "90", "95"};
    for (int level : {0, -1, 4, 99})
        EXPECT_FALSE(drill_run::goalAccuraciesFor(goals, level, 0).valid) << level;
    EXPECT_FALSE(drill_run::goalAccuraciesFor(QStringList{"85", "90"}, 1, 0).valid);
    EXPECT_FALSE(drill_run::goalAccuraciesFor(QStringList{"85", "90"}, 2, 0).valid);
    EXPECT_FALSE(drill_run::goalAccuraciesFor(QStringList{}, 1, 0).valid);
}

TEST(GoalLevels, ListShowsOnlyTheGoalsThatExistHighestFirst)
{
    testsupport::TestWorkspace isolation;
    const QString lang = isolation.root.write(QStringLiteral("language.eng"),
                                              "0=language.eng\r\n1601=basic\r\n1602=standard\r\n1603=high\r\n");
    isolation.texts.setFolder(isolation.root.path());
    ASSERT_EQ(isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);

    EXPECT_EQ(drill_run::goalListItems({"85", "90", "95"}, isolation.texts),
              (QStringList{"95% high", "90% standard", "85% basic"}));
    EXPECT_EQ(drill_run::goalListItems({"85", "90"}, isolation.texts), (QStringList{"90% standard", "85% basic"}));
    EXPECT_TRUE(drill_run::goalListItems({}, isolation.texts).isEmpty());

    EXPECT_EQ(drill_run::goalLevelOfItem(0, 3), 3);
    EXPECT_EQ(drill_run::goalLevelOfItem(2, 3), 1);
    EXPECT_EQ(drill_run::goalLevelOfItem(3, 3), 0);
    EXPECT_EQ(drill_run::goalLevelOfItem(0, 2), 2);
    EXPECT_EQ(drill_run::goalItemOfLevel(3, 3), 0);
    EXPECT_EQ(drill_run::goalItemOfLevel(1, 3), 2);
    EXPECT_EQ(drill_run::goalItemOfLevel(0, 3), -1);
    EXPECT_EQ(drill_run::goalItemOfLevel(3, 2), -1);
}

} // namespace
