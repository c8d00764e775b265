#pragma once
// Problems met while reading a course are shown to the author in an error
// box and reading goes on.
#include <QString>

namespace course_model {

void showCourseProblem(const QString& text);

} // namespace course_model
