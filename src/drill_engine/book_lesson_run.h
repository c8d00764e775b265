#pragma once
// What the lesson and exercise loops need, in the book window: drills run
// through the drill runner with the book's drill hooks, the lesson pages are
// the book's views, and capturing is the book's.
#include "course_model/lesson_run.h"
#include "drill_run/drill_run_context.h"
#include "workspace/workspace.h"

#include <functional>

namespace drill_run {
class DrillRunHooks;
}

namespace drill_engine {

class TBookFormEx;
class TFormView;

class BookLessonRun : public course_model::DrillRunner,
                      public course_model::LessonPages,
                      public course_model::BookCapture {
public:
    // `book`: the window the lesson pages show in; `context`: the workspace,
    // course, progress record and program settings of the run.
    BookLessonRun(TBookFormEx& book, const drill_run::DrillRunContext& context, drill_run::DrillRunHooks& hooks);

    int runDrill(course_model::TEventLoader& drill) override;
    std::optional<course_model::ReviewCounters> reviewCounters() override;
    void setLimitedChars(const QString& chars) override;
    course_model::PageAnswer showLessonPage(course_model::TChapter& lesson, course_model::TBookMark& progress,
                                            int exercise, bool laterLesson) override;
    course_model::PageAnswer showReviewPage(course_model::TChapter& lesson, course_model::TBookMark& progress,
                                            int exercise, const course_model::ReviewCounters& start,
                                            const course_model::ReviewCounters& now) override;
    int showDoneView(course_model::TBookMark& progress, bool lastone, const QString& lesname) override;
    void setCapturing(bool on) override;
    void setCaptureMode(int mode) override;

    course_model::LessonRunServices services()
    {
        workspace::Workspace& ws = context_.workspace;
        return {*this, *this, *this, {ws.learner.user.get(), ws.settings.PolicySettings.get()}};
    }

    // Called with each lesson page once it has loaded (the harness looks at
    // it and answers it there).
    std::function<void(TFormView&)> onPageShown;

private:
    TBookFormEx& book_;
    drill_run::DrillRunContext context_;
    drill_run::DrillRunHooks& hooks_;
};

} // namespace drill_engine
