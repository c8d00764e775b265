// Views in the book: modal runs and their close results, borrowed controls,
// key routing, and the ways a run can end from outside.
#include "book_fixture.h"


#include <QInputMethodEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using booktest::BookFixture;
using booktest::later;
using booktest::press;
using booktest::RecordingView;
using drill_engine::TFormView;

// Each case runs a fresh book and page, presses its key from inside the modal run and checks the
// close result: Return and Enter give 1, Escape gives 2, and Space gives 1 only with HandleSpace
// set, when it also plays sound 1 once.
TEST(FormView, EnterEscapeAndSpaceGiveTheirCloseResults)
{
    struct Case {
        const char* name;
        int key;
        QString text;
        bool handleSpace;
        int expected;
    } cases[] = {{"Return", Qt::Key_Return, QStringLiteral("\r"), false, 1},
                 {"Enter", Qt::Key_Enter, QStringLiteral("\r"), false, 1},
                 {"Escape", Qt::Key_Escape, QStringLiteral("\x1b"), false, 2},
                 {"Space clicks Next", Qt::Key_Space, QStringLiteral(" "), true, 1}};
    for (const Case& c : cases) {
        // A new fixture for each case, so that a page or a sound left over from one case cannot
        // decide the next.
        BookFixture f;
        RecordingView view(f);
        view.HandleSpace = c.handleSpace;
        // The press is deferred so that it arrives while the loop of ShowModal runs; pressed
        // before that call, it would reach no shown page.
        later([&] { press(f.book.get(), c.key, c.text); });
        EXPECT_EQ(view.ShowModal(), c.expected) << c.name;
        EXPECT_FALSE(f.watchdogFired) << c.name;
        // After the run the book holds no view, whichever key ended it.
        EXPECT_EQ(f.book->currentView(), nullptr) << c.name;
        EXPECT_EQ(f.soundsPlayed(), c.handleSpace ? QList<int>{1} : QList<int>{}) << c.name;
    }
}

TEST(FormView, EnterIsLeftAloneWithoutHandleEnter)
{
    BookFixture f;
    RecordingView view(f);
    view.HandleEnter = false;
    bool openAfterEnter = false;
    later([&] {
        press(f.book.get(), Qt::Key_Return, QStringLiteral("\r"));
        // Taken between the two presses, while the run is still going: the page must still be the
        // book's, with close result 0 and no exit asked for.
        openAfterEnter = f.book->currentView() == &view && view.CloseResult() == 0 && !view.ExitModal;
        press(f.book.get(), Qt::Key_Escape, QStringLiteral("\x1b"));
    });
    EXPECT_EQ(view.ShowModal(), 2);
    EXPECT_TRUE(openAfterEnter);
}

TEST(FormView, ACloseQueryThatRefusesOnceKeepsThePageUntilTheSecondNext)
{
    BookFixture f;
    RecordingView view(f);
    int asked = 0;
    // The query refuses only when asked the first time: asked 1 sets cancel, asked 2 clears it.
    view.OnCloseQuery = [&asked](bool& cancel) { cancel = ++asked == 1; };
    bool openAfterFirst = false;
    later([&] {
        f.book->NextBtn->click();
        // Nested so that the check runs after the first click has been handled and refused.
        later([&] {
            openAfterFirst = view.Active && view.CloseResult() == 0 && f.book->NextBtn->isVisible();
            f.book->NextBtn->click();
        });
    });
    EXPECT_EQ(view.ShowModal(), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(openAfterFirst);
}

TEST(FormView, ControlsAreBorrowedAtSixSixAndGivenBack)
{
    BookFixture f;
    RecordingView view(f);
    QPoint placeWhileShown;
    QWidget* parentWhileShown = nullptr;
    later([&] {
        placeWhileShown = view.label->pos();
        parentWhileShown = view.label->parentWidget();
        press(f.book.get(), Qt::Key_Escape, QStringLiteral("\x1b"));
    });
    view.ShowModal();
    // While shown, the label sits on the book's Book widget at (16, 26); afterwards it is back in
    // its own holder and nothing stays borrowed.
    EXPECT_EQ(parentWhileShown, f.book->Book);
    EXPECT_EQ(placeWhileShown, QPoint(16, 26));
    EXPECT_EQ(view.label->parentWidget(), view.holder.get());
    EXPECT_TRUE(f.book->borrowedControls().controls().isEmpty());
    // No key reaches a page that is not shown.
    EXPECT_TRUE(f.book->keyRouting().empty());
    const qsizetype seen = view.log.size();
    press(f.book.get(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(view.log.size(), seen);
}

TEST(FormView, KeysArriveInTheirOrder)
{
    BookFixture f;
    RecordingView view(f);
    // The page asks for characters while it loads, so that KeyPressed entries appear in the log.
    view.onLoad = [&view] { view.listenToCharacters(); };
    // Show, not ShowModal: the page stays up and the presses below reach it directly.
    view.Show();
    press(f.book.get(), Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("ShortCut %1").arg(int(Qt::Key_A)),
                                     QStringLiteral("KeyDown %1").arg(int(Qt::Key_A)), QStringLiteral("KeyPressed a"),
                                     QStringLiteral("KeyReleased %1").arg(int(Qt::Key_A))}));

    // A key consumed on its way down types nothing.
    view.log.clear();
    view.consumeInKeyDown = Qt::Key_B;
    press(f.book.get(), Qt::Key_B, QStringLiteral("b"));
    EXPECT_FALSE(view.log.contains(QStringLiteral("KeyPressed b")));

    // Tab is the drill's, and input-method commits are characters.
    view.log.clear();
    press(f.book.get(), Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_TRUE(view.log.contains(QStringLiteral("KeyPressed \t")));
    view.log.clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("äß"));
    QApplication::sendEvent(booktest::keyTarget(f.book.get()), &commit);
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("KeyPressed ä"), QStringLiteral("KeyPressed ß")}));
    // Ends the shown page before the view goes; a view destroyed while active raises the warning
    // checked in the last test.
    bool cancel = false;
    view.Close(cancel);
}

// An Exit that is handled while the page loads must end the run at once.
TEST(FormView, ExitDuringShowIsNotLost)
{
    BookFixture f;
    RecordingView view(f);
    // The Exit click is queued during loading; ShowModal must still return 0 and leave the page
    // inactive rather than wait for the watchdog.
    view.onLoad = [&f] {
        f.book->SetCloseEnabled(true);
        later([&f] { f.book->CloseBtn2->click(); });   // handled when Show processes events
    };
    EXPECT_EQ(view.ShowModal(), 0);
    EXPECT_FALSE(f.watchdogFired);
    EXPECT_FALSE(view.Active);
}

// Exit and the title bar's close only hide the window: the page's loop
// still runs on it until it ends, and the one who made it frees it.
TEST(FormView, ClosingTheWindowEndsTheRunWithoutFreeingIt)
{
    BookFixture f;
    RecordingView view(f);
    // QPointer turns null when its widget is deleted, so these show that the book and its Next
    // button survive the close.
    QPointer<QWidget> book = f.book.get();
    QPointer<QWidget> next = f.book->NextBtn;
    later([&f] { f.book->close(); });
    EXPECT_EQ(view.ShowModal(), 0);
    EXPECT_FALSE(f.watchdogFired);
    EXPECT_FALSE(book.isNull());
    EXPECT_FALSE(next.isNull());
    EXPECT_FALSE(f.book->isVisible());
}

TEST(FormView, ControlsFreedWhileBorrowedAreSkipped)
{
    BookFixture f;
    // Both labels end up in holder; spare is deleted while borrowed, and giveBack must pass over
    // it and return kept alone.
    auto* spare = new QLabel(QStringLiteral("spare"));
    QWidget holder;
    auto* kept = new QLabel(QStringLiteral("kept"), &holder);
    spare->setParent(&holder);
    drill_engine::BorrowedControls& borrowed = f.book->borrowedControls();
    EXPECT_TRUE(borrowed.move(spare, f.book->Book, 6, 6));
    EXPECT_TRUE(borrowed.move(kept, f.book->Book, 6, 6));
    // A null control or a null target refuses the move.
    EXPECT_FALSE(borrowed.move(nullptr, f.book->Book, 6, 6));
    EXPECT_FALSE(borrowed.move(kept, nullptr, 6, 6));
    delete spare;
    borrowed.giveBack();
    EXPECT_EQ(kept->parentWidget(), &holder);
    EXPECT_TRUE(borrowed.controls().isEmpty());
    EXPECT_TRUE(borrowed.parents().isEmpty());
}

// A page whose close query always refuses must still end when the
// application quits, instead of asking for ever.
TEST(FormView, QuittingClosesWithoutAsking)
{
    BookFixture f;
    RecordingView view(f);
    int asked = 0;
    view.OnCloseQuery = [&asked](bool& cancel) {
        ++asked;
        cancel = true;
    };
    later([&f] { press(f.book.get(), Qt::Key_Escape, QStringLiteral("\x1b")); });
    // Queued with 20 as its delay, after the Escape, so that the refusing query has been asked
    // once before quitting is set.
    later([] { TFormView::setApplicationTerminating(true); }, 20);
    view.ShowModal();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(view.Active);
    EXPECT_EQ(f.book->currentView(), nullptr);
    // Quitting still returns the borrowed label to its holder.
    EXPECT_EQ(view.label->parentWidget(), view.holder.get());
}

TEST(FormView, DestroyingAnActiveViewWarnsAndClosesIt)
{
    BookFixture f;
    auto view = std::make_unique<RecordingView>(f);
    QLabel* label = view->label;
    // Shown without a modal run, so the view is still active when it is destroyed.
    view->Show();
    EXPECT_EQ(f.book->currentView(), view.get());
    EXPECT_EQ(label->parentWidget(), f.book->Book);
    std::unique_ptr<QWidget> holder = std::move(view->holder);   // outlives the view, to look at
    view.reset();
    EXPECT_EQ(f.book->currentView(), nullptr);
    EXPECT_EQ(label->parentWidget(), holder.get());
    // ASSERT stops the test here if no dialog was recorded, before index 0 is read.
    ASSERT_EQ(f.isolation.dialogs.shown().size(), 1);
    EXPECT_EQ(f.isolation.dialogs.shown()[0].text, QStringLiteral("Destroying an active view!"));
    EXPECT_EQ(f.isolation.dialogs.shown()[0].icon, platform::MsgIcon::Warning);
}

} // namespace
