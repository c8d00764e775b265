// The preview window: captions, pages, buttons, scales, closing.
#include "preview_fixture.h"

#include "reports/gui/page_view.h"
#include "reports/gui/preview_layout.h"
#include "reports/gui/preview_scroll_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace reports;
using namespace reports_test;

// The captions and the scale list are read straight after construction, before any page is drawn.
// The box starts on its first entry, "Fit to width", and the document's show scale holds the
// matching code -3, the same code the layout tests use for fitting the width.
TEST_F(PreviewTest, CaptionsAndScaleListComeFromTheLanguageTexts)
{
    auto form = makeForm();
    EXPECT_EQ(form->windowTitle(), "Print Preview");                     // 1189
    EXPECT_EQ(form->PrevPageBtn->text(), "Previous");                    // 1190
    EXPECT_EQ(form->NextPageBtn->text(), "Next");                        // 1191
    EXPECT_EQ(form->PrintBtn->text(), "Print");                          // 1192
    EXPECT_EQ(form->CloseBtn->text(), "Close");                          // 1193
    EXPECT_EQ(form->PDFButton->text(), "Save as PDF");                   // 1790
    QStringList items;
    for (int i = 0; i < form->ScaleCombo->count(); ++i)
        items << form->ScaleCombo->itemText(i);
    // The two fitting entries come first, then the fixed percentages from largest to smallest, so
    // index 5 is "50%", which the printer test below selects.
    EXPECT_EQ(items, QStringList({"Fit to width", "Whole page", "200%", "100%", "75%", "50%"}));   // 1002, 1003
    EXPECT_EQ(form->ScaleCombo->currentIndex(), 0);
    EXPECT_EQ(form->document().showScale(), -3);
}

TEST_F(PreviewTest, PagesTurnWithTheirStatusAndButtons)
{
    auto form = makeForm();
    drawPages(*form, 2);
    // Drawing and ending the document has run the window modally exactly once, and everything
    // after this reads the state that run left.
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(form->statusText(2), "Page 1 / 2");   // 1092 is "Page "
    // The first page is in view, so only Next can move.
    EXPECT_FALSE(form->PrevPageBtn->isEnabled());
    EXPECT_TRUE(form->NextPageBtn->isEnabled());

    form->NextPageBtn->click();
    EXPECT_EQ(form->statusText(2), "Page 2 / 2");
    EXPECT_TRUE(form->PrevPageBtn->isEnabled());
    EXPECT_FALSE(form->NextPageBtn->isEnabled());
    // The page shown is page 2's picture: blue.
    EXPECT_EQ(form->Image1->rendered().pixelColor(5, 5), QColor(Qt::blue));

    // Pages that do not exist are not shown.
    form->SetPageNumber(2);
    // Whatever index these two calls name, the view must stay on page 2, so neither call may move
    // it or spoil the status.
    form->SetPageNumber(-1);
    EXPECT_EQ(form->statusText(2), "Page 2 / 2");

    form->PrevPageBtn->click();
    EXPECT_EQ(form->statusText(2), "Page 1 / 2");
    // Page 1 was drawn red and page 2 blue, so this pixel shows that the image panel plays back
    // the other page's picture again, not just that the status text changed.
    EXPECT_EQ(form->Image1->rendered().pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(PreviewTest, OnePageEnablesNeitherPrevNorNext)
{
    // With a single page both buttons are off: Prev because the first page is shown, Next because
    // that page is also the last.
    auto form = makeForm();
    drawPages(*form, 1);
    EXPECT_EQ(form->statusText(2), "Page 1 / 1");
    EXPECT_FALSE(form->PrevPageBtn->isEnabled());
    EXPECT_FALSE(form->NextPageBtn->isEnabled());
}

TEST_F(PreviewTest, EndDocShowsTheWindowMaximisedThroughTheModalSeam)
{
    auto form = makeForm();
    Qt::WindowStates states;
    QString status;
    // The script runs where the modal loop would, so the window state and status captured here are
    // what EndDoc set up before going modal. Returning Accepted ends the run at once.
    platform::ScriptedModalRunner look([&](QDialog& dialog) {
        states = dialog.windowState();
        status = form->statusText(2);
        return int(QDialog::Accepted);
    });
    // While useLook lives, the modal run started by drawPages reaches this script.
    platform::ScopedModalRunner useLook(&look);
    drawPages(*form, 3);
    EXPECT_TRUE(states.testFlag(Qt::WindowMaximized));
    EXPECT_EQ(status, "Page 1 / 3");
}

TEST_F(PreviewTest, WithoutAPrinterThePageIsTheVirtualPage)
{
    auto form = makeForm();
    // BeginDoc alone, with no printer in the fixture's list, falls back to the virtual page of 768
    // x 1014 at 96 ppi. Print stays enabled here, because without a printer it reports the missing
    // printer, and Save needs no printer.
    form->BeginDoc();
    EXPECT_EQ(form->PageSize(), QSize(768, 1014));
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_FALSE(form->document().usePrinter());
    EXPECT_TRUE(form->PrintBtn->isEnabled());
    EXPECT_TRUE(form->PDFButton->isEnabled());
}

TEST_F(PreviewTest, APrinterGivesItsPageSizeAndResolution)
{
    printers.names = {QStringLiteral("Office")};
    // The fake printer's default page is A4 in pixels at 600 ppi, and BeginDoc has to take both
    // its size and its resolution.
    printers.page = {QSize(4960, 7016), 600};
    auto form = makeForm();
    form->BeginDoc();
    EXPECT_TRUE(form->document().usePrinter());
    EXPECT_EQ(form->PageSize(), QSize(4960, 7016));
    EXPECT_EQ(form->PixelsPerInch(), 600);
    form->EndDoc();
    // 50 %: 96 x 4960 x 50 / (600 x 100) = 396.8 -> 397, 96 x 7016 x 50 / 60000 = 561.28 -> 561.
    ASSERT_EQ(form->logicalDpiX(), 96);
    form->ScaleCombo->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, so the signal a user's pick sends is emitted by
    // hand to make the form apply the 50% entry.
    emit form->ScaleCombo->activated(5);
    EXPECT_EQ(form->pagePanelGeometry(), QRect(40, 40, 397, 561));
}

TEST_F(PreviewTest, DisabledPrinterIsNotUsedEvenWhenThereIsOne)
{
    printers.names = {QStringLiteral("Office")};
    auto form = makeForm();
    // The flag is set before BeginDoc, where the page source is chosen. With it set, the virtual
    // page is used and Print is disabled, unlike the no-printer case, where Print stays enabled.
    form->DisablePrinter = true;
    form->BeginDoc();
    EXPECT_FALSE(form->document().usePrinter());
    EXPECT_EQ(form->PageSize(), QSize(768, 1014));
    EXPECT_FALSE(form->PrintBtn->isEnabled());
    EXPECT_TRUE(form->PDFButton->isEnabled());
}

TEST_F(PreviewTest, DisabledPdfDisablesSave)
{
    auto form = makeForm();
    // Turning PDF off disables only Save and leaves Print as it was.
    form->DisablePDF = true;
    form->BeginDoc();
    EXPECT_FALSE(form->PDFButton->isEnabled());
    EXPECT_TRUE(form->PrintBtn->isEnabled());
}

TEST_F(PreviewTest, APrinterWithoutResolutionCountsAs96Ppi)
{
    printers.names = {QStringLiteral("Broken")};
    // The printer reports a resolution of 0.
    printers.page = {QSize(816, 1056), 0};
    auto form = makeForm();
    form->BeginDoc();
    // A resolution of 0 is read as 96 ppi. At 100 % on a 96-ppi screen the panel therefore equals
    // the printer's pixel size.
    EXPECT_EQ(form->PixelsPerInch(), 96);
    form->EndDoc();
    // SetShowScale applies a percentage directly, without going through the box.
    form->SetShowScale(100);
    // 96 x 816 x 100 / (96 x 100) = 816, likewise 1056.
    ASSERT_EQ(form->logicalDpiX(), 96);
    EXPECT_EQ(form->pagePanelGeometry(), QRect(40, 40, 816, 1056));
}

TEST_F(PreviewTest, TypedScalesAreClampedOrIgnored)
{
    auto form = makeForm();
    drawPages(*form, 2);
    ASSERT_EQ(form->logicalDpiX(), 96);
    // The scale box is editable, and typed text is committed through its line edit.
    QLineEdit* edit = form->ScaleCombo->lineEdit();
    struct Case {
        const char* typed;
        int scale;            // the scale in force afterwards
        const char* shown;    // what the box shows then
        QSize panel;          // virtual page at 96 ppi on a 96-ppi screen
    };
    // Each case starts from the scale the one before it left in force. Text that gives no scale
    // leaves 150 % in place and rewrites the box to show it, while values above 400 are held at
    // 400 and those below 10 are raised to 10.
    const Case cases[] = {
        {"150%", 150, "150%", {1152, 1521}},         // 768 x 1.5 = 1152, 1014 x 1.5 = 1521
        {"0%", 150, "150%", {1152, 1521}},           // ignored: 150 % stays
        {"-5%", 150, "150%", {1152, 1521}},
        {"abc", 150, "150%", {1152, 1521}},
        {"100000%", 400, "400%", {3072, 4056}},      // 768 x 4, 1014 x 4
        {"1%", 10, "10%", {77, 101}},                // 76.8 -> 77, 101.4 -> 101
        {"75%", 75, "75%", {576, 760}},              // a list entry: 576, 760.5 -> 760
    };
    for (const Case& c : cases) {
        edit->setText(QString::fromUtf8(c.typed));
        // Return commits the typed text as a user would.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(form->document().showScale(), c.scale) << c.typed;
        EXPECT_EQ(form->ScaleCombo->currentText(), c.shown) << c.typed;
        EXPECT_EQ(form->pagePanelGeometry().size(), c.panel) << c.typed;
    }
    // Enter in the box presses no button: still page 1, no print or save asked for.
    EXPECT_EQ(form->statusText(2), "Page 1 / 2");
    // In a QDialog, Return normally presses the default button. No dialog was shown, so neither
    // Print nor Save ran.
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

TEST_F(PreviewTest, FittingScalesFollowTheScrollBox)
{
    auto form = makeForm();
    drawPages(*form, 1);
    // The window is shown and its events are processed so that the viewport has its real size
    // before the fitting scales are measured.
    form->show();
    QApplication::processEvents();
    const QSize client = form->ScrollBox1->viewport()->size();
    form->SetShowScale(-3);
    EXPECT_EQ(form->pagePanelGeometry().left(), 40);
    // Fit to width leaves a 40-pixel margin on each side of the viewport.
    EXPECT_EQ(form->pagePanelGeometry().right() + 1, client.width() - 40);
    form->SetShowScale(-2);
    // Whole page leaves 80 pixels below the page's bottom edge.
    EXPECT_EQ(form->pagePanelGeometry().bottom() + 1, client.height() - 80);
    EXPECT_EQ(form->ScaleCombo->currentText(), "Whole page");
    // Another client area, another layout.
    form->resize(900, 650);
    QApplication::processEvents();
    EXPECT_EQ(form->pagePanelGeometry().bottom() + 1, form->ScrollBox1->viewport()->height() - 80);
}

TEST_F(PreviewTest, TheWheelScrollsThirtyPixelsANotch)
{
    auto form = makeForm();
    drawPages(*form, 1);
    form->show();
    form->SetShowScale(200);
    QApplication::processEvents();
    QScrollBar* bar = form->ScrollBox1->verticalScrollBar();
    // At 200 % the page is far taller than the viewport. The scroll range exceeds 100, so none of
    // the 30-pixel steps below is cut short at the ends.
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(0);
    const QPointF at(50, 50);
    // An angle delta of 120 is one standard wheel notch, and a negative y means scrolling down.
    QWheelEvent down(at, form->ScrollBox1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->ScrollBox1->viewport(), &down);
    EXPECT_EQ(bar->value(), 30);
    QApplication::sendEvent(form->ScrollBox1->viewport(), &down);
    EXPECT_EQ(bar->value(), 60);
    QWheelEvent up(at, form->ScrollBox1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->ScrollBox1->viewport(), &up);
    // A notch up moves back by the same 30 pixels.
    EXPECT_EQ(bar->value(), 30);
}

TEST_F(PreviewTest, EscapeCloses)
{
    auto form = makeForm();
    drawPages(*form, 1);
    form->show();
    QApplication::processEvents();
    ASSERT_TRUE(form->isVisible());
    // On a QDialog, Escape rejects, which hides the window.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // The document was finished: closing keeps its pages.
    EXPECT_EQ(form->document().pageCount(), 1);
}

TEST_F(PreviewTest, ClosingWithAnOpenDocumentAbortsIt)
{
    auto form = makeForm();
    // The document is left open, as if the window were closed while pages were still being drawn.
    drawPages(*form, 2, /*end=*/false);
    ASSERT_TRUE(form->document().isOpen());
    form->show();
    // Closing with an open document aborts it: the pages are dropped, the canvas is gone and the
    // status is cleared.
    form->close();
    EXPECT_FALSE(form->document().isOpen());
    EXPECT_EQ(form->document().pageCount(), 0);
    EXPECT_EQ(form->GetCanvas(), nullptr);
    EXPECT_EQ(form->statusText(2), "");
}

TEST_F(PreviewTest, AbortDocDropsThePages)
{
    auto form = makeForm();
    drawPages(*form, 2);
    // Aborting after the document was finished still drops its pages.
    form->AbortDoc();
    EXPECT_EQ(form->document().pageCount(), 0);
    EXPECT_FALSE(form->PrevPageBtn->isEnabled());
    EXPECT_FALSE(form->NextPageBtn->isEnabled());
    // Print and Save have nothing to do, and do not fail.
    form->PDFButton->click();
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

TEST_F(PreviewTest, PagesLookTheSameWhateverTheWindowsColours)
{
    auto form = makeForm();
    QPalette palette = form->palette();
    palette.setColor(QPalette::WindowText, Qt::green);
    palette.setColor(QPalette::Text, Qt::green);
    // Text colours are set to green so that any page drawing which took its pen from the window
    // would show up green.
    form->setPalette(palette);
    form->BeginDoc();
    // Drawn with the pen a page starts with (black, 1 pixel), never set: the
    // picture does not record it, so the pen comes from whoever plays it back.
    form->GetCanvas()->drawLine(QLineF(0, 500.5, 768, 500.5));
    form->EndDoc();
    form->SetShowScale(100);   // 1:1 on a 96-ppi screen
    form->show();
    QApplication::processEvents();
    ASSERT_EQ(form->logicalDpiX(), 96);
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.pixelColor(form->Image1->mapTo(form.get(), QPoint(100, 500))), QColor(Qt::black));
    // Twenty rows lower is blank page, which has to be white.
    EXPECT_EQ(shot.pixelColor(form->Image1->mapTo(form.get(), QPoint(100, 520))), QColor(Qt::white));
}

// Without a window manager nobody maximises the window: it still opens over
// the screen's available area (its frame does: the platform may draw one), not
// at the size of its tool row.
TEST_F(PreviewTest, OpensOverTheAvailableAreaOfItsScreen)
{
    // The form is built directly from the fixture's printers, texts and dialogs.
    auto form = std::make_unique<reports::TPreviewForm>(printers, env.texts, env.dialogs);
    QRect shownAt;
    platform::ScriptedModalRunner look([&](QDialog& dialog) {
        // Inside the modal run the window is shown and its events processed, so frameGeometry
        // reports where the window was actually placed.
        dialog.show();
        QApplication::processEvents();
        shownAt = dialog.frameGeometry();
        return int(QDialog::Rejected);
    });
    platform::ScopedModalRunner useLook(&look);
    drawPages(*form, 1);
    ASSERT_NE(form->screen(), nullptr);
    const QRect available = form->screen()->availableGeometry();
    // The frame covers exactly the screen's available area.
    EXPECT_EQ(shownAt, available);
    form->SetShowScale(reports::kWholePage);
    const QRect panel = form->pagePanelGeometry();
    EXPECT_LE(panel.bottom(), form->ScrollBox1->viewport()->height());
    // Fitted as a whole page, the page has to be taller than 300 pixels.
    EXPECT_GT(panel.height(), 300) << "a 570 x 159 window would show a speck";
}
