#pragma once
// The learner's accuracy-goal level in a course and what it makes of a
// drill's goals. A course lists its accuracy goals lowest level first
// ("accuracygoals"); the learner's level (1 easy, 2 intermediate, 3 advanced,
// 0 none) is the user setting "<course>.GoalLevel".
#include <QString>
#include <QStringList>

namespace settings {
class TDynamicSettings;
class TLocalize;
}

namespace drill_run {

constexpr int kGoalLevels = 3;

// The goal values of one level.
struct GoalAccuracies {
    bool valid = false;     // the level and the course's goals make a goal drill possible
    int finalGoalAccu = 0;  // the course goal of the level
    int goalAccu = 0;       // finalGoalAccu + the drill's own addition, at most 100
    int goalAccuMax = 0;    // the next level's goal, 100 at the highest level
    int accuLevel1 = 0, accuLevel2 = 0, accuLevel3 = 0;
};

// The goals of `level` for a drill that adds `goalAccuParam` to the course goal.
// Not valid when the level lies outside 1..3 or the course lists fewer than
// three goals: such a drill is no goal drill.
GoalAccuracies goalAccuraciesFor(const QStringList& courseGoals, int level, int goalAccuParam);

// The items of the goal list, highest level first: goal + "% " + the level's
// text (1603, 1602, 1601). Only the goals the course lists.
QStringList goalListItems(const QStringList& courseGoals, const settings::TLocalize& texts);
// The list index of a level (3 first) and the level of a list index, for a
// list of `count` items; 0 / -1 when out of range.
int goalLevelOfItem(int item, int count);
int goalItemOfLevel(int level, int count);

// The learner picked another level: stores it and starts the course's goal
// feedback afresh (tip id empty, the three counters 0).
void storeGoalLevel(settings::TDynamicSettings& user, const QString& courseId, int level);
QString goalLevelKey(const QString& courseId);

} // namespace drill_run
