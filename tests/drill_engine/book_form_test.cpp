// The book window: its size and colours, the menu strip, the title and buttons.
#include "book_fixture.h"
#include "open_book.h"

#include "drill_engine/look.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using booktest::BookFixture;
using drill_engine::TBookFormEx;

// Handles pending events first so that a repaint queued by a colour change lands before the window
// is grabbed.
QRgb pixelAt(QWidget& window, int x, int y)
{
    QApplication::processEvents();
    return window.grab().toImage().pixel(x, y);
}

// In the empty fixture book the Book area starts 5 pixels down and is 540 tall, which leaves 5
// pixels below it in the 550-pixel window.
TEST(BookForm, EmptyBookIsWhiteAt790By550)
{
    BookFixture f;
    const QImage picture = f.book->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(790, 550));
    EXPECT_EQ(picture.pixel(400, 300), qRgb(255, 255, 255));
    EXPECT_EQ(f.book->Book->geometry(), QRect(0, 5, 790, 540));
}

// The colour comes from both states together: off and light is 0x25 grey, off and dark 0x1E, on
// and dark black, on and light white.
TEST(BookForm, TurnedOffAndDarkColours)
{
    BookFixture f;
    f.book->SetTurnedOn(false);
    EXPECT_EQ(pixelAt(*f.book, 400, 300), qRgb(0x25, 0x25, 0x25));
    f.book->SetDarkMode(true);
    EXPECT_EQ(pixelAt(*f.book, 400, 300), qRgb(0x1E, 0x1E, 0x1E));
    f.book->SetTurnedOn(true);   // as every page does when it loads
    EXPECT_EQ(pixelAt(*f.book, 400, 300), qRgb(0, 0, 0));
    // The way back: white again, and the dark tab picture put away.
    f.book->SetDarkMode(false);
    EXPECT_EQ(pixelAt(*f.book, 400, 300), qRgb(255, 255, 255));
    // Switching off with dark mode already off must still give the grey, not keep the white.
    f.book->SetTurnedOn(false);
    f.book->SetDarkMode(false);
    EXPECT_EQ(pixelAt(*f.book, 400, 300), qRgb(0x25, 0x25, 0x25));
}

// Items step down 51 pixels from 49 (49, 100, 151), each 39 tall.
TEST(BookForm, MenuItemsStackFrom49AndRenameKeepsThem)
{
    BookFixture f;
    for (const char* name : {"a", "b", "c"})
        f.book->AddMenuItem(QLatin1String(name), QLatin1String(name).toString().toUpper());
    ASSERT_EQ(f.book->MenuItemList.size(), 3);
    EXPECT_EQ(f.book->MenuItemList[0]->geometry(), QRect(40, 49, 175, 39));
    EXPECT_EQ(f.book->MenuItemList[1]->y(), 100);
    EXPECT_EQ(f.book->MenuItemList[2]->y(), 151);
    // Adding under a name already in use relabels that item in place: still three items and one
    // child button named "b".
    f.book->AddMenuItem(QStringLiteral("b"), QStringLiteral("Bee"));
    ASSERT_EQ(f.book->MenuItemList.size(), 3);
    EXPECT_EQ(f.book->MenuItemList[1]->text(), QStringLiteral("Bee"));
    EXPECT_EQ(f.book->MenuPanel->findChildren<drill_engine::TSpeedButton2*>(QStringLiteral("b")).size(), 1);
    // Renaming a name that has no item returns false.
    EXPECT_FALSE(f.book->RenameMenuItem(QStringLiteral("zz"), QStringLiteral("x")));
    // Once the list is cleared, the next item starts again at 49.
    f.book->MenuDestroy();
    EXPECT_TRUE(f.book->MenuItemList.isEmpty());
    f.book->AddMenuItem(QStringLiteral("d"), QStringLiteral("D"));
    EXPECT_EQ(f.book->MenuItemList[0]->y(), 49);
}

TEST(BookForm, ActiveAndDisabledMenuItems)
{
    BookFixture f;
    QStringList clicked;
    f.book->OnMenuClick = [&clicked](drill_engine::TSpeedButton2* item) { clicked << item->objectName(); };
    for (const char* name : {"a", "b", "c"})
        f.book->AddMenuItem(QLatin1String(name), QLatin1String(name));
    // The active item is disabled and bold, and the tab picture sits 8 pixels above it (92 for the
    // item at 100).
    f.book->ActiveMenuItem(QStringLiteral("b"));
    EXPECT_FALSE(f.book->MenuItemList[1]->isEnabled());
    EXPECT_TRUE(f.book->MenuItemList[1]->font().bold());
    EXPECT_TRUE(f.book->MenuItemList[0]->isEnabled());
    EXPECT_EQ(f.book->TabEnabledPic->y(), 100 - 8);
    // Activating another item gives the previous one back its enabled state and normal font.
    f.book->ActiveMenuItem(QStringLiteral("a"));
    EXPECT_TRUE(f.book->MenuItemList[1]->isEnabled());
    EXPECT_FALSE(f.book->MenuItemList[1]->font().bold());

    // Disabling drops the item's link to OnMenuClick, so only the click on "b" is recorded; the
    // disabled item turns 0x808080 grey.
    f.book->DisableMenuItem(QStringLiteral("c"));
    f.book->MenuItemList[2]->setEnabled(true);   // even enabled again it has no click any more
    f.book->MenuItemList[2]->click();
    f.book->MenuItemList[1]->click();
    EXPECT_EQ(clicked, QStringList{QStringLiteral("b")});
    EXPECT_EQ(f.book->MenuItemList[2]->normalColor(), QColor(0x80, 0x80, 0x80));
}

TEST(BookForm, MenuVisibleTwiceDoesNotRecolour)
{
    BookFixture f;
    f.book->AddMenuItem(QStringLiteral("a"), QStringLiteral("A"));
    // The first time the menu is shown, items take the 0x403D3B colour.
    f.book->SetMenuVisible(true);
    EXPECT_TRUE(f.book->MenuPanel->isVisible());
    EXPECT_EQ(f.book->MenuItemList[0]->normalColor(), QColor(0x40, 0x3D, 0x3B));
    f.book->MenuItemList[0]->setNormalColor(Qt::red);
    // Showing the menu when it is already visible leaves colours alone, so the red set by hand
    // survives.
    f.book->SetMenuVisible(true);
    EXPECT_EQ(f.book->MenuItemList[0]->normalColor(), QColor(Qt::red));
    f.book->SetMenuVisible(false);
    EXPECT_FALSE(f.book->MenuPanel->isVisible());
}

TEST(BookForm, TitleShrinksWhenTooWide)
{
    BookFixture f;
    f.book->SetTitle(QStringLiteral("Lesson 1"));
    // A title that fits is set at 20 points with its shading shown.
    EXPECT_EQ(f.book->TitleLbl->font().pixelSize(), drill_engine::look::pixelsOfPoints(20));
    EXPECT_TRUE(f.book->TitleShadingPic->isVisible());
    // With the width limit at 120, the long title drops to 14 points.
    f.book->MaxTitleWidth = 120;
    f.book->SetTitle(QStringLiteral("A title far too long for the limit"));
    EXPECT_EQ(f.book->TitleLbl->font().pixelSize(), drill_engine::look::pixelsOfPoints(14));
    // An empty title hides the shading.
    f.book->SetTitle(QString());
    EXPECT_FALSE(f.book->TitleShadingPic->isVisible());
}

TEST(BookForm, ButtonsFollowTheSetAndNeverTakeFocus)
{
    BookFixture f;
    // Each button set is paired with the buttons it should show: set 0 shows none, and each flag
    // shows its own button.
    struct Case {
        drill_engine::TBookButtonSet set;
        bool next, cancel, ok;
    } cases[] = {{0, false, false, false},
                 {drill_engine::btnNext, true, false, false},
                 {drill_engine::btnNext | drill_engine::btnCancel, true, true, false},
                 {drill_engine::btnOK | drill_engine::btnCancel, false, true, true}};
    for (const Case& c : cases) {
        f.book->SetButtons(c.set);
        EXPECT_EQ(f.book->NextBtn->isVisible(), c.next) << int(c.set);
        EXPECT_EQ(f.book->CancelBtn->isVisible(), c.cancel) << int(c.set);
        EXPECT_EQ(f.book->OKBtn->isVisible(), c.ok) << int(c.set);
    }
    // None of the five buttons can take keyboard focus.
    for (QWidget* button : std::initializer_list<QWidget*>{f.book->NextBtn, f.book->OKBtn, f.book->CancelBtn,
                                                           f.book->CloseBtn, f.book->CloseBtn2})
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    // SetCloseEnabled only toggles whether the second close button is visible.
    f.book->SetCloseEnabled(true);
    EXPECT_TRUE(f.book->CloseBtn2->isVisible());
    f.book->SetCloseEnabled(false);
    EXPECT_FALSE(f.book->CloseBtn2->isVisible());
}

// openBook reports the live book, and destroying it clears that record, so it returns null
// afterwards.
TEST(BookForm, OneBookAtATime)
{
    BookFixture f;
    EXPECT_EQ(booktest::openBook(), f.book.get());
    f.book.reset();
    EXPECT_EQ(booktest::openBook(), nullptr);
}

} // namespace

#include "drill_engine/editor_preview.h"

namespace {

TEST(BookForm, FrozenPictureOnlyWhileCapturing)
{
    BookFixture f;
    // Without EnableCapturing, capture calls change nothing: no picture is taken and the frozen
    // view stays hidden.
    f.book->captureBook(1);
    f.book->captureBook(2);
    EXPECT_FALSE(f.book->CaptureTaken);
    EXPECT_TRUE(f.book->frozenbook->isHidden());

    f.book->EnableCapturing = true;
    // Step 1 takes a picture the size of the Book area.
    f.book->captureBook(1);
    EXPECT_TRUE(f.book->CaptureTaken);
    EXPECT_EQ(f.book->FrozenImage->picture().size(), f.book->Book->size());
    // Step 2 lays the frozen picture over the Book area's exact geometry and clears CaptureTaken.
    f.book->captureBook(2);
    EXPECT_FALSE(f.book->CaptureTaken);
    EXPECT_FALSE(f.book->frozenbook->isHidden());
    EXPECT_EQ(f.book->frozenbook->geometry(), f.book->Book->geometry());
    // Step 3 hides the frozen picture and shows the live book again.
    f.book->captureBook(3);
    EXPECT_TRUE(f.book->frozenbook->isHidden());
    EXPECT_FALSE(f.book->Book->isHidden());
}

TEST(EditorPreview, WindowSettingsAndOnePreviewAtATime)
{
    BookFixture f;
    // With an empty second argument the window gets the "Editor Preview" title, stays on top, has
    // a single "Preview" menu item and an enabled Next button.
    drill_engine::applyEditorPreviewSettings(*f.book, QString());
    EXPECT_EQ(f.book->windowTitle(), QStringLiteral("Editor Preview"));
    EXPECT_TRUE(f.book->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(f.book->MenuItemList.size(), 1);
    EXPECT_EQ(f.book->MenuItemList[0]->text(), QStringLiteral("Preview"));
    EXPECT_TRUE(f.book->NextBtn->isEnabled());

    {
        // While one guard lives, a second is refused and shows exactly one message with this text
        // and caption.
        drill_engine::PreviewGuard first(f.isolation.ws);
        EXPECT_TRUE(first.mayRun());
        EXPECT_TRUE(drill_engine::PreviewGuard::running());
        drill_engine::PreviewGuard second(f.isolation.ws);
        EXPECT_FALSE(second.mayRun());
        ASSERT_EQ(f.isolation.dialogs.shown().size(), 1);
        EXPECT_EQ(f.isolation.dialogs.shown()[0].text, QStringLiteral("Please close the current preview first"));
        EXPECT_EQ(f.isolation.dialogs.shown()[0].caption, QStringLiteral("Preview"));
    }
    // Both guards end with the block, so no preview counts as running and a new guard may run.
    EXPECT_FALSE(drill_engine::PreviewGuard::running());
    drill_engine::PreviewGuard again(f.isolation.ws);
    EXPECT_TRUE(again.mayRun());
}

} // namespace
