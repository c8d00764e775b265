#pragma once
// Whether exercises are locked for a course: the policy setting
// "Exercise_Lock", or "<course id>.Exercise_Lock". A learner in a locked
// exercise is asked before leaving a drill early.
#include <QString>

namespace settings {
class TDynamicSettings;
}

namespace drill_run {

// `policy`: the policy settings; null when there are none (nothing is locked).
bool exercisesLocked(settings::TDynamicSettings* policy, const QString& courseId);

} // namespace drill_run
