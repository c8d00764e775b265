/*
 * Gives the lesson loops their drill, page and capture services in the book window. A drill runs
 * in a TEventLdr built on a copy of the context that points at the drill's exercise and lesson.
 * Each page is built on the stack, filled from the arguments and shown modally in the book; its
 * close result and active exercise go back as a PageAnswer. Capture calls go straight to the book,
 * and review counters come from the workspace's typing analyzer.
 */
#include "drill_engine/book_lesson_run.h"

#include "analyzer/typing_analyzer.h"
#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/event_loader.h"
#include "course_model/exercise.h"
#include "drill_engine/book_form.h"
#include "drill_engine/contents_view.h"
#include "drill_engine/lesson_done_view.h"
#include "drill_run/event_runner.h"
#include "typing_data/difficult_key_sets.h"
#include "workspace/workspace.h"

#include <QTimer>

namespace drill_engine {

namespace {

// Calls the listener once the page has loaded completely: loading itself
// turns the event loop, and the page must not be answered half built.
void whenLoaded(TFormView& page, const std::function<void(TFormView&)>& onShown)
{
    // The timer fires once the event loop turns, which is inside the page's ShowModal; it does
    // nothing once the book shows another view or none, and while the page is still loading it
    // arms itself again for the next turn.
    QTimer::singleShot(0, [&page, onShown] {
        if (!page.book() || page.book()->currentView() != &page)
            return;
        if (!page.IsLoaded())
            whenLoaded(page, onShown);
        else
            onShown(page);
    });
}

// Shows a page modally; the listener sees it once its loop runs.
int showPage(TFormView& page, const std::function<void(TFormView&)>& onShown)
{
    // It must be armed before ShowModal, which blocks until the page closes.
    if (onShown)
        whenLoaded(page, onShown);
    return page.ShowModal();
}

} // namespace

BookLessonRun::BookLessonRun(TBookFormEx& book, const drill_run::DrillRunContext& context,
                             drill_run::DrillRunHooks& hooks)
    : book_(book), context_(context), hooks_(hooks)
{
}

int BookLessonRun::runDrill(course_model::TEventLoader& drill)
{
    // A copy, so context_ itself never points at one drill's exercise; without a parent, exercise
    // and lesson are both null.
    drill_run::DrillRunContext context = context_;
    context.exercise = drill.Parent;
    context.lesson = drill.Parent ? drill.Parent->Parent : nullptr;
    drill_run::TEventLdr runner(context, hooks_);
    return runner.Execute(drill);
}

std::optional<course_model::ReviewCounters> BookLessonRun::reviewCounters()
{
    analyzer::TypingAnalyzer& an = context_.workspace.analyzer;
    // Without difficult keys there are no counters; otherwise they go in the order overall, lower
    // keys, upper keys, words.
    if (!an.difficultKeys())
        return std::nullopt;
    return course_model::ReviewCounters{an.OverallIndex(), an.LowerKeysIndex(), an.UpperKeysIndex(), an.WordIndex()};
}

void BookLessonRun::setLimitedChars(const QString& chars)
{
    // The limit goes to whichever difficult key set is active.
    context_.workspace.difficultKeys.active().SetLimitedChars(chars);
}

course_model::PageAnswer BookLessonRun::showLessonPage(course_model::TChapter& lesson,
                                                       course_model::TBookMark& progress, int exercise,
                                                       bool laterLesson)
{
    // The page lives only for this call, so the listener must not keep it.
    TChpContentsView page(book_, context_.workspace);
    page.VChapter = &lesson;
    page.BookMark = &progress;
    page.VExercise = exercise;
    page.SkipNext = laterLesson;
    // SkipNext follows laterLesson; going back is never skipped on this page.
    page.SkipBack = false;
    const int result = showPage(page, onPageShown);
    // ActiveExercise is read after the page has closed.
    return {result, page.ActiveExercise()};
}

course_model::PageAnswer BookLessonRun::showReviewPage(course_model::TChapter& lesson,
                                                       course_model::TBookMark& progress, int exercise,
                                                       const course_model::ReviewCounters& start,
                                                       const course_model::ReviewCounters& now)
{
    TReviewContentsView page(book_, context_.workspace);
    page.VChapter = &lesson;
    page.BookMark = &progress;
    page.VExercise = exercise;
    // The start and current counters are copied field by field into the page.
    page.StartIndex = start.overall;
    page.StartKeyIndex = start.lowerKeys;
    page.StartCapitalIndex = start.upperKeys;
    page.StartWordIndex = start.word;
    page.CurIndex = now.overall;
    page.CurKeyIndex = now.lowerKeys;
    page.CurCapitalIndex = now.upperKeys;
    page.CurWordIndex = now.word;
    const int result = showPage(page, onPageShown);
    return {result, page.ActiveExercise()};
}

int BookLessonRun::showDoneView(course_model::TBookMark& progress, bool lastone, const QString& lesname)
{
    TLessonDone page(book_, context_.workspace);
    page.BookMark = &progress;
    page.lastone = lastone;
    page.lesname = lesname;
    return showPage(page, onPageShown);
}

void BookLessonRun::setCapturing(bool on)
{
    // Only a flag; captureBook checks it in modes 1 and 2.
    book_.EnableCapturing = on;
}

void BookLessonRun::setCaptureMode(int mode)
{
    // Modes as in captureBook: 1 freeze, 2 show the frozen picture, 3 show the book.
    book_.captureBook(mode);
}

} // namespace drill_engine
