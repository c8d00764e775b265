/*
 * Runs a preview of the selected drill or lesson in the book window and returns its close code.
 * The session's plan decides what runs; the user is asked about saving, the preview guard must
 * allow a run, and the layout must load before the book shows. A drill is run by the event runner,
 * a lesson by its own Execute with the book's lesson services.
 */
#include "editor/preview_window.h"

#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "drill_engine/book_form.h"
#include "drill_engine/book_lesson_run.h"
#include "drill_engine/drill_factory.h"
#include "drill_engine/editor_preview.h"
#include "drill_run/event_runner.h"
#include "editor_session/editor_session.h"
#include "editor_session/preview_plan.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"

#include <QApplication>

namespace editor {

std::optional<int> PreviewWindow::TestDriveBtnClick()
{
    const editor_session::PreviewPlan plan = editor_session::planPreview(session_);
    // Nothing is asked, guarded or loaded when the plan is None.
    if (plan.kind == editor_session::PreviewPlan::None)
        return std::nullopt;
    editor_session::askToSaveBeforePreview(session_);
    drill_engine::PreviewGuard guard(session_.workspace());
    if (!guard.mayRun())
        return std::nullopt;
    // A set keyboardFile overrides the plan's layout file; a failed load ends the preview before
    // the book is shown.
    if (!editor_session::loadPreviewKeyboard(session_, keyboardFile.isEmpty() ? plan.keyboardFile : keyboardFile))
        return std::nullopt;

    // Declared after the guard, so the book is destroyed before the guard ends.
    drill_engine::TBookFormEx book(session_.workspace().texts);
    guard.setBook(book);
    QString logo;
    if (settings::TDynamicSettings* policy = session_.workspace().settings.PolicySettings.get())
        logo = policy->GetSettingSS(QStringLiteral("MenuLogoFile"));
    drill_engine::applyEditorPreviewSettings(book, logo);
    book.show();
    // Lets the book's show and paint events run before the drill or lesson takes over the thread.
    QApplication::processEvents();
    if (onBookShown)
        onBookShown(book);

    drill_engine::BookDrillHooks hooks(book, session_.workspace());
    hooks.reports = reports;
    drill_run::DrillRunContext context{session_.workspace()};
    context.course = plan.course;
    context.lesson = plan.lesson;
    context.progress = &plan.course->vBookMark;
    context.programSettings = session_.programSettings();
    context.runLog = runLog;
    int close;
    if (plan.kind == editor_session::PreviewPlan::Drill) {
        context.exercise = plan.drill->Parent;
        drill_run::TEventLdr runner(context, hooks);
        close = runner.Execute(*plan.drill);
    } else {
        // context.progress points at this bookmark, so the lesson run sees the selected exercise
        // through it.
        plan.course->vBookMark.Exercise = plan.exercise;
        drill_engine::BookLessonRun run(book, context, hooks);
        course_model::LessonRunServices services = run.services();
        bool completed = false;
        close = plan.lesson->Execute(completed, services);
    }
    book.close();
    return close;
}

} // namespace editor
