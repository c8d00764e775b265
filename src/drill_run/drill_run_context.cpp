/*
 * Gives the run context its course id, empty when no course is set.
 */
#include "drill_run/drill_run_context.h"

#include "course_model/contents.h"

namespace drill_run {

QString DrillRunContext::courseId() const { return course ? course->VCourseID : QString(); }

} // namespace drill_run
