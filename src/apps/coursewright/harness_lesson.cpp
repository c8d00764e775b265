/*
 * Runs one lesson through BookLessonRun with the harness's options and reports it as lines on
 * standard output. The page-line helpers tell views apart with dynamic_cast and test the more
 * specific kinds first. runHarnessLesson fills the course's bookmark before the run and hooks
 * every page shown, for its line, its picture and its control dump. Once Execute returns, it
 * prints the close code and the progress.
 */
#include "harness_lesson.h"

#include "harness_dump.h"
#include "harness_output.h"

#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "drill_engine/book_form.h"
#include "drill_engine/book_lesson_run.h"
#include "drill_engine/contents_view.h"
#include "drill_engine/event_view.h"
#include "drill_engine/result_view.h"
#include "drill_run/event.h"
#include "drill_engine/lesson_done_view.h"
#include "drill_run/drill_run_context.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace coursewright {

QString lessonPageLine(drill_engine::TFormView& view)
{
    // Review pages are contents views too, so this one branch covers both, and the second cast
    // only picks the word.
    if (auto* page = dynamic_cast<drill_engine::TCustomContentsView*>(&view)) {
        const bool review = dynamic_cast<drill_engine::TReviewContentsView*>(&view) != nullptr;
        const drill_engine::TExerciseList* list = page->ExerciseList();
        const drill_engine::TLessonViewStg* f = page->form();
        // A missing form or list gives an empty title, empty rows and active 0, so the line keeps
        // its shape.
        return QStringLiteral("page %1 \"%2\" rows %3 active %4")
            .arg(review ? QStringLiteral("review") : QStringLiteral("lesson"), f ? f->LessonNameLbl->text() : QString())
            .arg(list ? list->rowIds().join(u',') : QString())
            .arg(list ? list->ActiveExercise() : 0);
    }
    // A done view without a form falls through to the bare "page".
    if (auto* doneView = dynamic_cast<drill_engine::TLessonDone*>(&view))
        if (const drill_engine::TLessonViewStg* done = doneView->form())
            return QStringLiteral("page done \"%1\" \"%2\"")
                .arg(done->MessageTitleLbl->text(), done->NextLessonNameLbl->text());
    return QStringLiteral("page");
}

QString harnessPageLine(drill_engine::TFormView& view)
{
    // Drill and result views are tested here, before lessonPageLine, which names neither kind.
    if (auto* drill = dynamic_cast<drill_engine::TEventView*>(&view))
        return QStringLiteral("page drill %1").arg(drill->drill() ? drill->drill()->eventtype : QString());
    if (dynamic_cast<drill_engine::TCustomResultView*>(&view)) {
        const drill_engine::TBookFormEx* book = view.book();
        return QStringLiteral("page result \"%1\"").arg(book ? book->Title() : QString());
    }
    return lessonPageLine(view);
}

int runHarnessLesson(course_model::TContents& course, course_model::TChapter& lesson,
                     const drill_run::DrillRunContext& context, drill_run::DrillRunHooks& hooks,
                     drill_engine::TBookFormEx& book, const LessonHarnessOptions& options)
{
    // The bookmark is filled before the run so the lesson preselects the chosen exercise and saves
    // results only when asked. The chapter, the exercise and the course ID printed at the end are
    // read back from it afterwards.
    course_model::TBookMark& progress = course.vBookMark;
    progress.Exercise = options.exercise;
    progress.SaveResults = options.saveResults;
    progress.CourseName = course.Name;
    drill_engine::BookLessonRun run(book, context, hooks);
    int pages = 0;
    run.onPageShown = [&](drill_engine::TFormView& view) {
        // Events are flushed first, so the line, the picture and the dump all see the page as it
        // is drawn.
        QApplication::processEvents();
        printLine(lessonPageLine(view));
        ++pages;
        if (!options.pagesDir.isEmpty()) {
            // Pictures are numbered in the order pages are shown, starting at page1.png, and each
            // one is of the whole book window; the count rises even when no folder is given.
            const QString file = QDir(options.pagesDir).filePath(QStringLiteral("page%1.png").arg(pages));
            if (options.grabber.save(book, file))
                printLine(QStringLiteral("page shot=%1").arg(file));
        }
        if (options.dump)
            dumpControls(&book);
    };
    course_model::LessonRunServices services = run.services();
    bool completed = false;
    const int close = lesson.Execute(completed, services);
    // With no user, or a user without results, the checked count prints as 0.
    typing_data::TUser* user = context.workspace.learner.user.get();
    printLine(QStringLiteral("lesson close=%1 completed=%2 lesson=%3 exercise=%4 checked=%5")
                  .arg(close)
                  .arg(completed ? QStringLiteral("yes") : QStringLiteral("no"))
                  .arg(progress.Chapter)
                  .arg(progress.Exercise)
                  .arg(user && user->Results ? user->Results->CheckedExercises(progress.CourseID) : 0));
    return close;
}

} // namespace coursewright
