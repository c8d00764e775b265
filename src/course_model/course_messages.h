#pragma once
// Problems met while reading a course are shown to the author and reading
// goes on. They go where the learner view the course is read with says; a
// view that names no place shows them in a plain error box.
#include <QString>

namespace course_model {

struct LearnerView;

void showCourseProblem(const LearnerView* learner, const QString& text);

} // namespace course_model
