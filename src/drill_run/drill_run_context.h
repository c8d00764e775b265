#pragma once
// What one drill run works in: the workspace of the program (the learner
// with their layout, the analyzer, texts, settings, sounds and services),
// the course, lesson and exercise the drill belongs to, the learner's
// progress record in that course, the program settings and where the run's
// debug lines go. The runner and its drills read these instead of the
// editor's current selection or the program-wide objects, so a run can be
// set up by a test or a harness as well. Every member but the workspace may
// be null: a drill run outside a course (a single line).
#include "drill_run/run_log.h"

#include <QString>

namespace program_settings {
class TProgramSettings;
}

namespace course_model {
class TBookMark;
class TChapter;
class TContents;
class TExercise;
}

namespace workspace {
class Workspace;
}

namespace drill_run {

class FrameWaker;

struct DrillRunContext {
    workspace::Workspace& workspace;
    course_model::TContents* course = nullptr;
    course_model::TChapter* lesson = nullptr;
    course_model::TExercise* exercise = nullptr;
    course_model::TBookMark* progress = nullptr;
    program_settings::TProgramSettings* programSettings = nullptr;
    RunLog runLog{};   // off unless given a writer
    // What wakes the games for their frames; none: a timer of their own.
    FrameWaker* frameWaker = nullptr;

    // The course's id; empty without a course.
    QString courseId() const;
};

} // namespace drill_run
