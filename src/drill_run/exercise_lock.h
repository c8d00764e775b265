#pragma once
// Whether exercises are locked for a course: the policy setting
// "Exercise_Lock", or "<course id>.Exercise_Lock". A learner in a locked
// exercise is asked before leaving a drill early.
#include <QString>

namespace drill_run {

bool exercisesLocked(const QString& courseId);

} // namespace drill_run
