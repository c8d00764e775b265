#pragma once
// What one drill run works in: the course, lesson and exercise the drill
// belongs to, the learner's progress record in that course and the program
// settings. The runner and its drills read these instead of the editor's
// current selection, so a run can be set up by a test or a harness as well.
// Every member may be null: a drill run outside a course (a single line).
#include <QString>

namespace course_model {
class TBookMark;
class TChapter;
class TContents;
class TExercise;
}

namespace settings {
class TProgramSettings;
}

namespace drill_run {

struct DrillRunContext {
    course_model::TContents* course = nullptr;
    course_model::TChapter* lesson = nullptr;
    course_model::TExercise* exercise = nullptr;
    course_model::TBookMark* progress = nullptr;
    settings::TProgramSettings* programSettings = nullptr;

    // The course's id; empty without a course.
    QString courseId() const;
};

} // namespace drill_run
