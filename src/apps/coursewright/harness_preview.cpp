/*
 * Drives the editor's Preview from the harness: it finds the course node, selects it in a shown
 * editor window and calls the preview's test drive. While the book shows, a zero-interval timer
 * checks the current page. It prints and optionally grabs and dumps each new page, ends result
 * pages through a named button, and otherwise lets the key player type one step. A page counts as
 * new again once the book signals viewClosing. Afterwards it prints the close code, the course
 * bookmark and what the editor's user gained during the run.
 */
#include "harness_preview.h"

#include "harness_keys.h"
#include "harness_lesson.h"
#include "harness_dump.h"
#include "harness_output.h"

#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "drill_engine/book_form.h"
#include "drill_engine/form_view.h"
#include "drill_engine/result_view.h"
#include "editor/app_form.h"
#include "editor/preview_window.h"
#include "editor_session/editor_session.h"
#include "editor_session/node_path.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

namespace coursewright {

namespace {

// Ends a result page as the learner would: its button, or the page's own
// "go on" when that button is not there.
void endResultPage(drill_engine::TFormView& page, drill_engine::TBookFormEx& book, const QString& buttonName)
{
    auto* button = book.findChild<QAbstractButton*>(buttonName);
    // A button that exists but is hidden or disabled counts as not shown. The printed line then
    // ends in ": not shown", and the page is closed with result 1 instead.
    const bool shown = button && button->isVisible() && button->isEnabled();
    printLine(QStringLiteral("result click %1%2").arg(buttonName, shown ? QString() : QStringLiteral(": not shown")));
    if (shown)
        button->click();
    else
        page.SetCloseResult(1);
}

} // namespace

int runHarnessPreview(editor_session::EditorSession& session, KeyPlayer& player, const PreviewHarnessOptions& options,
                      QPointer<drill_engine::TBookFormEx>& book)
{
    const QModelIndex node = editor_session::nodeForPath(session.tree(), options.nodePath);
    if (!node.isValid()) {
        std::fprintf(stderr, "coursewright: no course node %s\n", qPrintable(options.nodePath));
        return 2;
    }
    // The harness plays a learner's run: the settings dialog a new author
    // gets on the first selection would load the courses again under it.
    session.newuser = false;
    editor::TAppForm form(session);
    form.resize(1100, 720);
    form.show();
    form.selectNode(node);
    QApplication::processEvents();

    typing_data::TUser* user = session.workspace().learner.user.get();
    // Taken before the run so the printed figure counts only what this preview added: 12 before
    // and 14 after prints results=2. No user or no result list counts as 0.
    const int resultsBefore = user && user->Results ? user->Results->count() : 0;
    course_model::TContents* course = session.currentCourse;
    course_model::TChapter* lesson = session.currentLesson;

    // One page after the other: a page is new once the one before closed.
    int pages = 0;
    // Cleared by the viewClosing hook set in onBookShown; while it is set, later ticks on the same
    // page skip the print, the shot and the dump.
    bool pageCounted = false;
    QTimer stepper;
    // With a zero interval the callback runs on every pass of the event loop, so the player moves
    // one step per pass and the page can react between steps.
    stepper.setInterval(0);
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        drill_engine::TFormView* view = book ? book->currentView() : nullptr;
        if (!view || !view->IsLoaded())
            return;   // between pages
        if (!pageCounted) {
            pageCounted = true;
            ++pages;
            QApplication::processEvents();
            printLine(harnessPageLine(*view));
            if (!options.pagesDir.isEmpty()) {
                // Pages are numbered from 1 in the order they appear, so the third page goes to
                // DIR/page3.png.
                const QString file = QDir(options.pagesDir).filePath(QStringLiteral("page%1.png").arg(pages));
                if (options.grabber.save(*book, file))
                    printLine(QStringLiteral("page shot=%1").arg(file));
            }
            if (options.dump)
                dumpControls(book);
        }
        // This is checked on every tick, not only a page's first, and it returns before the player
        // steps, so no key from the script is typed into a result page.
        if (dynamic_cast<drill_engine::TCustomResultView*>(view)) {
            endResultPage(*view, *book, options.resultClick);
            return;
        }
        if (!player.done()) {
            player.step();
            return;
        }
        // Nobody is left to press a key: end the page as the Exit button would.
        stepper.stop();
        view->SetExitModal(true);
    });

    editor::PreviewWindow& preview = form.preview();
    preview.keyboardFile = options.keyboardFile;
    preview.reports = options.reports;
    preview.runLog = options.runLog;
    preview.onBookShown = [&](drill_engine::TBookFormEx& shown) {
        book = &shown;
        if (options.dark)
            shown.SetDarkMode(true);
        QObject::connect(&shown, &drill_engine::TBookFormEx::viewClosing, &shown, [&pageCounted] { pageCounted = false; });
        stepper.start();
    };
    // An empty result means no preview ran; the editor window is then closed and 1 is returned.
    const std::optional<int> close = preview.TestDriveBtnClick();
    stepper.stop();
    if (!close) {
        printLine(QStringLiteral("preview: none"));
        form.close();
        return 1;
    }

    const course_model::TBookMark* progress = course ? &course->vBookMark : nullptr;
    printLine(QStringLiteral("preview close=%1 lesson=%2 exercise=%3")
                  .arg(*close)
                  .arg(progress ? progress->Chapter : 0)
                  .arg(progress ? progress->Exercise : 0));
    // What the editor's own user has stored.
    if (user && user->Results && course && lesson) {
        QStringList checked;
        // Exercise numbers run from 1 to the lesson's count, so for chapter 2 with three exercises
        // this asks about 2.1 to 2.3 and may print checked=2.1,2.3.
        for (int e = 1; e <= int(lesson->Exercises.size()); ++e)
            if (user->Results->ExerciseChecked(course->VCourseID, lesson->ChapterNumber, e))
                checked << QStringLiteral("%1.%2").arg(lesson->ChapterNumber).arg(e);
        printLine(QStringLiteral("user %1 results=%2 checked=%3")
                      .arg(user->getUserName())
                      .arg(user->Results->count() - resultsBefore)
                      .arg(checked.isEmpty() ? QStringLiteral("none") : checked.join(u',')));
    }
    form.close();
    return 0;
}

} // namespace coursewright
