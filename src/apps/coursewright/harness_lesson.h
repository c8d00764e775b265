#pragma once
// "coursewright --lesson L[.E]": the harness runs a whole lesson as the
// editor's preview does: the lesson page, the chosen exercises with their
// drills, and the lesson-done page, all fed by the key script.
#include "harness_grab.h"

#include <QString>

namespace course_model {
class TChapter;
class TContents;
}

namespace drill_engine {
class TBookFormEx;
class TFormView;
}

namespace drill_run {
class DrillRunHooks;
struct DrillRunContext;
}

namespace coursewright {

struct LessonHarnessOptions {
    int exercise = 1;        // preselected on the lesson page
    bool saveResults = false;
    bool dump = false;       // the controls of every page
    QString pagesDir;        // a picture of every page: DIR/page1.png, page2.png, ...
    PageGrabber grabber;     // how the pictures are taken
};

// "page lesson|review \"TITLE\" rows IDS active N", "page done \"TITLE\" \"NEXT\""
// for the lesson-done page, "page" for any other page.
QString lessonPageLine(drill_engine::TFormView& view);

// The same, and "page drill KIND" for a drill, "page result \"TITLE\"" for a result page.
QString harnessPageLine(drill_engine::TFormView& view);

// Runs the lesson; prints "page ..." for each lesson page and the outcome.
// Returns the lesson's close code.
int runHarnessLesson(course_model::TContents& course, course_model::TChapter& lesson,
                     const drill_run::DrillRunContext& context, drill_run::DrillRunHooks& hooks,
                     drill_engine::TBookFormEx& book, const LessonHarnessOptions& options);

} // namespace coursewright
