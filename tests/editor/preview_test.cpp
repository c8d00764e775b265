// Preview from the editor's window: the lesson of the selected exercise in
// the preview book window, answered as a learner would, with the results
// stored for the editor's own user; and the selections that preview nothing.
#include "editor/app_form.h"
#include "app_form_fixture.h"
#include "editor_session/node_path.h"
#include "editor_session/preview_plan.h"

#include "course_model/contents.h"
#include "drill_engine/book_form.h"
#include "drill_engine/contents_view.h"
#include "drill_engine/exerc_info_view.h"
#include "drill_engine/form_view.h"
#include "drill_engine/open_book.h"
#include "typing_data/results.h"
#include "typing_data/user_current.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editor::TAppForm;

// Sends a key press and release to the focused widget when it belongs to window, and otherwise to
// window itself, so the keys reach the book even when focus is elsewhere.
void press(QWidget* window, int key)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && focus->window() == window ? focus : window;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

// Types `text` into the focused control as key presses with their characters.
void typeText(QWidget* window, const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == window ? focus : window;
        // Space maps to Key_Space and letters to their upper-case code, which matches Qt's Key_A
        // to Key_Z; the event text keeps the character's own case.
        const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &up);
    }
}

// Adds nothing to AppFormTest and serves only to name these tests.
class Preview : public editortest::AppFormTest {
protected:

};

} // namespace

// The course's layout wins unless it is "all", in either case, or "Policy"; then the user's file
// is used, and with neither the result is qwerty.kbd.
TEST_F(Preview, KeyboardFileOfTheCourseOrTheUser)
{
    EXPECT_EQ(editor_session::previewKeyboardFile("german.kbd", "qwerty.kbd"), "german.kbd");
    EXPECT_EQ(editor_session::previewKeyboardFile("all", "french.kbd"), "french.kbd");
    EXPECT_EQ(editor_session::previewKeyboardFile("Policy", "french.kbd"), "french.kbd");
    EXPECT_EQ(editor_session::previewKeyboardFile("ALL", ""), "qwerty.kbd");
}

TEST_F(Preview, ACourseNodePreviewsNothing)
{
    select("english.cnt");
    EXPECT_FALSE(form->action(QStringLiteral("TestDrive1"))->isEnabled());
    // TestDriveBtnClick returns no value when there is nothing to preview, and no book window
    // stays open.
    EXPECT_FALSE(form->preview().TestDriveBtnClick().has_value());
    EXPECT_EQ(booktest::openBook(), nullptr);
}

TEST_F(Preview, AMissingLayoutCancelsThePreviewOnly)
{
    select("english.cnt:1.1");
    session->currentCourse->vKeyboardLayout = QStringLiteral("nosuch.kbd");
    EXPECT_FALSE(form->preview().TestDriveBtnClick().has_value());
    EXPECT_EQ(booktest::openBook(), nullptr);
    // The missing file is reported in the installation's error log.
    EXPECT_TRUE(install.errorLog().contains("nosuch.kbd not found!")) << install.errorLog().toStdString();
    // The editor goes on, and so does the next preview with a layout that exists.
    session->currentCourse->vKeyboardLayout = QStringLiteral("qwerty.kbd");
    select("english.cnt:1.1.1");
    // onBookShown runs once the book window appears; a single Return after 100 ms answers its
    // first page, so TestDriveBtnClick can return.
    form->preview().onBookShown = [](drill_engine::TBookFormEx& book) {
        QTimer::singleShot(100, &book, [&book] { press(&book, Qt::Key_Return); });
    };
    EXPECT_TRUE(form->preview().TestDriveBtnClick().has_value());
}

TEST_F(Preview, ExerciseSelectedRunsItsLessonAndStoresTheResults)
{
    select("english.cnt:1.1");
    ASSERT_TRUE(form->action(QStringLiteral("TestDrive1"))->isEnabled());
    QStringList pages;
    // A 20 ms timer polls the book's current view; the book is the connection's context, so the
    // connection ends when the book is destroyed.
    QTimer answer;
    answer.setInterval(20);
    form->preview().onBookShown = [&](drill_engine::TBookFormEx& book) {
        QObject::connect(&answer, &QTimer::timeout, &book, [&] {
            drill_engine::TFormView* view = book.currentView();
            // A view that is still loading is skipped until the next tick.
            if (!view || !view->IsLoaded())
                return;
            if (auto* page = dynamic_cast<drill_engine::TChpContentsView*>(view)) {
                pages << QStringLiteral("lesson page, row %1").arg(page->ExerciseList()->ActiveExercise());
                // The first time the preselected exercise starts; then the page is left.
                press(&book, pages.size() == 1 ? Qt::Key_Return : Qt::Key_Escape);
                return;
            }
            press(&book, Qt::Key_Return);   // the message pages of exercise 1.1
        });
        answer.start();
    };
    const std::optional<int> close = form->preview().TestDriveBtnClick();
    answer.stop();
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(*close, 2);
    // Row 1 on the first visit, then row 2 after exercise 1.1 was done: leaving the exercise moved
    // the page's selection on.
    EXPECT_EQ(pages, (QStringList{"lesson page, row 1", "lesson page, row 2"}));
    typing_data::TUser* user = env.ws.learner.user.get();
    ASSERT_TRUE(user);
    // Results are stored for the workspace's learner user, under course ENGLISH, lesson 1,
    // exercise 1.
    EXPECT_TRUE(user->Results->ExerciseChecked(QStringLiteral("ENGLISH"), 1, 1));
    EXPECT_EQ(booktest::openBook(), nullptr);
}

TEST_F(Preview, ATextDrillEndsOnTheExerciseResultPage)
{
    // Lesson 10, exercise 2, drill 2: "The school has 345 pupils in 15 classes. ..."
    select("english.cnt:10.2.2");
    ASSERT_TRUE(form->action(QStringLiteral("TestDrive1"))->isEnabled());
    bool typed = false;
    QString resultTitle;
    QTimer answer;
    answer.setInterval(20);
    form->preview().onBookShown = [&](drill_engine::TBookFormEx& book) {
        QObject::connect(&answer, &QTimer::timeout, &book, [&] {
            drill_engine::TFormView* view = book.currentView();
            if (!view || !view->IsLoaded())
                return;
            // The result page: its title is recorded and Return closes it.
            if (dynamic_cast<drill_engine::TExercInfoView*>(view)) {
                resultTitle = book.Title();
                press(&book, Qt::Key_Return);
                return;
            }
            // The flag keeps the typing to a single tick.
            if (typed)
                return;
            typed = true;
            // Six words over 20 s of the drill's clock, then Next.
            typeText(&book, QStringLiteral("The school has 345 pupils in "));
            // Advancing the fake clock by 20000 ms gives the drill its elapsed time without any
            // real waiting.
            env.clock.advance(20000);
            auto* next = book.findChild<QAbstractButton*>(QStringLiteral("NextEventBtn"));
            ASSERT_NE(next, nullptr);
            next->click();
        });
        answer.start();
    };
    const std::optional<int> close = form->preview().TestDriveBtnClick();
    answer.stop();
    ASSERT_TRUE(close.has_value());
    EXPECT_TRUE(typed);
    EXPECT_EQ(resultTitle, QStringLiteral("Exercise Results"));   // text 533
    EXPECT_EQ(booktest::openBook(), nullptr);
}
