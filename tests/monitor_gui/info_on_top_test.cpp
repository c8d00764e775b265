#include "monitor/gui/info_on_top.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using monitor::WidgetPaintState;
using monitor::gui::TInfoOnTop;

namespace {

WidgetPaintState figures(bool active)
{
    WidgetPaintState state;
    state.active = active;
    state.dial = 42;
    state.words = QStringLiteral("120");
    state.typingTime = QStringLiteral("0:12");
    state.averageSpeed = QStringLiteral("38");
    state.wordLine = QStringLiteral("sample");
    return state;
}

} // namespace

TEST(InfoOnTop, AWindowThatNeverTakesTheFocus)
{
    TInfoOnTop widget;
    const Qt::WindowFlags flags = widget.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(widget.windowType(), Qt::Tool);
    EXPECT_TRUE(widget.testAttribute(Qt::WA_ShowWithoutActivating));
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(widget.button(TInfoOnTop::Button(b))->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(widget.size(), QSize(295, 213));
}

TEST(InfoOnTop, TheShapeHoldsEveryButton)
{
    // The default size and sizes a user's stored geometry may give.
    for (const QSize size : {QSize(295, 213), QSize(260, 204), QSize(400, 300), QSize(295, 180)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        TInfoOnTop widget;
        widget.resize(size);
        widget.show();
        const QRegion shape = widget.shape();
        EXPECT_EQ(widget.mask(), shape);
        for (int b = 0; b < 4; ++b) {
            const QRect box = widget.button(TInfoOnTop::Button(b))->geometry();
            EXPECT_EQ(shape.intersected(box), QRegion(box)) << "button " << b;
        }
        // The corners themselves are cut away.
        EXPECT_FALSE(shape.contains(QPoint(1, 1)));
        EXPECT_FALSE(shape.contains(QPoint(size.width() - 2, size.height() - 2)));
    }
}

TEST(InfoOnTop, PaintsWhatItIsGiven)
{
    // The controller skips equal states; every state it sends is painted.
    TInfoOnTop widget;
    const int before = widget.paintCount();
    widget.paint(figures(true));
    widget.paint(figures(false));
    EXPECT_EQ(widget.paintCount(), before + 2);
    EXPECT_EQ(widget.paintState(), figures(false));
    EXPECT_EQ(widget.paintAreaImage().size(), QSize(204, 204));
}

TEST(InfoOnTop, APressWhilePausedActivatesFirst)
{
    TInfoOnTop widget;
    widget.paint(figures(false));
    widget.show();
    QSignalSpy activate(&widget, &TInfoOnTop::pauseActivateClicked);
    QSignalSpy menu(&widget, &TInfoOnTop::settingsClicked);
    QTest::mousePress(&widget, Qt::RightButton, {}, QPoint(60, 150));
    EXPECT_EQ(activate.count(), 1);
    EXPECT_EQ(menu.count(), 1);
    QTest::mouseRelease(&widget, Qt::RightButton, {}, QPoint(60, 150));
    // Active: a right press only opens the menu.
    widget.paint(figures(true));
    QTest::mousePress(&widget, Qt::RightButton, {}, QPoint(60, 150));
    EXPECT_EQ(activate.count(), 1);
    EXPECT_EQ(menu.count(), 2);
}

TEST(InfoOnTop, ALeftPressDrags)
{
    TInfoOnTop widget;
    widget.paint(figures(true));
    widget.move(100, 100);
    widget.show();
    QSignalSpy moved(&widget, &TInfoOnTop::moved);
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(60, 150));
    QTest::mouseMove(&widget, QPoint(90, 170));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(90, 170));
    EXPECT_EQ(widget.pos(), QPoint(130, 120));
    EXPECT_EQ(moved.count(), 1);
}

TEST(InfoOnTop, ButtonsAskForTheirCommands)
{
    TInfoOnTop widget;
    QSignalSpy pause(&widget, &TInfoOnTop::pauseActivateClicked);
    QSignalSpy training(&widget, &TInfoOnTop::trainingClicked);
    QSignalSpy settings(&widget, &TInfoOnTop::settingsClicked);
    QSignalSpy minimise(&widget, &TInfoOnTop::minimiseClicked);
    widget.button(TInfoOnTop::PauseButton)->click();
    widget.button(TInfoOnTop::TrainingButton)->click();
    widget.button(TInfoOnTop::SettingsButton)->click();
    widget.button(TInfoOnTop::MinimiseButton)->click();
    EXPECT_EQ(pause.count(), 1);
    EXPECT_EQ(training.count(), 1);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(minimise.count(), 1);
    EXPECT_EQ(widget.button(TInfoOnTop::PauseButton)->toolTip(), QStringLiteral("Pause/Activate"));
    EXPECT_EQ(widget.button(TInfoOnTop::MinimiseButton)->toolTip(), QStringLiteral("Minimize"));
}

TEST(InfoOnTop, HoverShowsTheWidgetFully)
{
    TInfoOnTop widget;
    widget.show();
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(&widget, &enter);
    EXPECT_EQ(widget.fade().opacity(), 250);
    EXPECT_NEAR(widget.windowOpacity(), 250 / 255.0, 0.01);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
    EXPECT_EQ(widget.fade().opacity(), 128);
    EXPECT_NEAR(widget.windowOpacity(), 128 / 255.0, 0.01);
}

// The pictures are light on the dark panel: a button under the mouse lightens
// the panel behind its picture a little and never covers the picture.
TEST(InfoOnTop, AHoveredButtonLightensAndKeepsItsPicture)
{
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        TInfoOnTop widget;
        widget.show();
        QToolButton* button = widget.button(TInfoOnTop::Button(b));
        const QRect area = button->geometry();
        const QImage before = widget.grab(area).toImage();
        button->setAttribute(Qt::WA_UnderMouse, true);
        QEnterEvent enter(QPointF(14, 14), QPointF(14, 14), QPointF(14, 14));
        QCoreApplication::sendEvent(button, &enter);
        const QImage after = widget.grab(area).toImage();
        // Row 1 lies above the 20-pixel picture in the 28-pixel button.
        const int panelBefore = before.pixelColor(area.width() / 2, 1).lightness();
        const int panelAfter = after.pixelColor(area.width() / 2, 1).lightness();
        EXPECT_GT(panelAfter, panelBefore + 10);
        EXPECT_LT(panelAfter, 128);
        // The picture's ink: its pixels well lighter than the panel.
        int ink = 0, hidden = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixelColor(x, y).lightness() > panelBefore + 150) {
                    ++ink;
                    hidden += after.pixelColor(x, y).lightness() < panelAfter + 80;
                }
        EXPECT_GT(ink, 5);
        EXPECT_EQ(hidden, 0);
    }
}
