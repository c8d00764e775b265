#pragma once
// Goal fields (positions 10 to 14 of a drill) may hold a reference
// "lesson.exercise" instead of a number: the value is taken from the same
// position of the drills of that exercise of the current course.
#include <QStringList>

namespace course_model {

class TContents;

constexpr int kFirstGoalPosition = 10;
constexpr int kLastGoalPosition = 14;

// Replaces the references in `params` (the drill's own parameter list) when
// it has more than 14 entries. A reference to a lesson or exercise that does
// not exist stays as it is (and reads as 0).
void ResolveGoalReferences(QStringList& params, const TContents* course);

// The value a goal reference stands for, from the drills of the exercise: the
// last drill that has the position, more than 10 fields and a position 11
// that is not "0"; empty when there is none or the exercise does not exist.
QString goalReferenceValue(const TContents& course, const QString& reference, int position);

} // namespace course_model
