/*
 * Turns a course's list of accuracy goals, lowest level first, into the goal values of one level,
 * and converts between levels and the picker list, which shows the highest level first.
 * storeGoalLevel resets the goal-tip entries under the same setting names that FeedbackMemory
 * reads, so feedback starts over at a new level.
 */
#include "drill_run/goal_levels.h"

#include "settings/dynamic_settings.h"
#include "settings/localize.h"

#include <algorithm>

namespace drill_run {

namespace {
constexpr int kTextGoalLevel1 = 1601;   // "accuracy (basic goal)"; 1602 and 1603 follow
}

GoalAccuracies goalAccuraciesFor(const QStringList& courseGoals, int level, int goalAccuParam)
{
    GoalAccuracies g;
    // Returns the default, with valid false.
    if (level < 1 || level > kGoalLevels || courseGoals.size() < kGoalLevels)
        return g;
    g.valid = true;
    // Example: goals "80","88","94", level 2, addition 3 gives final 88, goalAccu 91, level marks
    // 88/85/81, max 94.
    g.finalGoalAccu = courseGoals[level - 1].trimmed().toInt();
    // 98 plus 5 is capped to 100.
    g.goalAccu = std::min(g.finalGoalAccu + goalAccuParam, 100);
    g.accuLevel3 = g.finalGoalAccu;
    g.accuLevel2 = g.finalGoalAccu - 3;
    g.accuLevel1 = g.finalGoalAccu - 7;
    // The highest level has no next goal, so its upper mark is 100.
    g.goalAccuMax = level == kGoalLevels ? 100 : courseGoals[level].trimmed().toInt();
    return g;
}

QStringList goalListItems(const QStringList& courseGoals, const settings::TLocalize& texts)
{
    QStringList items;
    // With fewer than three goals, only that many items are made.
    const int count = int(std::min<qsizetype>(courseGoals.size(), kGoalLevels));
    for (int level = count; level >= 1; --level)
        items << courseGoals[level - 1].trimmed() + QStringLiteral("% ")
                     + texts.T(kTextGoalLevel1 + level - 1);
    return items;
}

int goalLevelOfItem(int item, int count)
{
    // For count 3, item 0 is level 3 and item 2 is level 1.
    return item >= 0 && item < count ? count - item : 0;
}

int goalItemOfLevel(int level, int count)
{
    return level >= 1 && level <= count ? count - level : -1;
}

QString goalLevelKey(const QString& courseId) { return courseId + QStringLiteral(".GoalLevel"); }

void storeGoalLevel(settings::TDynamicSettings& user, const QString& courseId, int level)
{
    user.SetSetting(goalLevelKey(courseId), level);
    user.SetSetting(courseId + QStringLiteral(".Feedback.GoalTipID"), QString());
    user.SetSetting(courseId + QStringLiteral(".Feedback.GoalTipCount"), 0);
    user.SetSetting(courseId + QStringLiteral(".Feedback.GoalFailCount"), 0);
    user.SetSetting(courseId + QStringLiteral(".Feedback.GoalExceedCount"), 0);
}

} // namespace drill_run
