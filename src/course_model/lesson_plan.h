#pragma once
// The lesson plan of a course: a plain text summary for teachers of its
// lessons and exercises with their durations and the exercises' notes.
#include <QString>
#include <QStringList>

namespace settings {
class TLocalize;
}

namespace course_model {

class TContents;

// The plan's lines. Durations are shown in hours and minutes with the
// language's word for minutes; every value is on one line.
QStringList LessonPlanLines(const TContents& course, const settings::TLocalize& texts);

// Writes the plan to `FileName` with CR LF line ends, in the code page, or in
// UTF-8 when the code page cannot hold a character of it. 0, or a negative
// status and the file as it was.
int SaveLessonPlan(const TContents& course, const QString& FileName, const settings::TLocalize& texts);

} // namespace course_model
