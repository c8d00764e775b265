#include "monitor/gui/graph_window.h"
#include "monitor/gui/nervo_graph_view.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

using namespace monitor::gui;

TEST(NervoGraphView, OnePixelAStepAndWrapping)
{
    NervoGraphView view;
    view.resize(NervoGraphView::kScaleWidth + 10, 61);
    view.show();
    EXPECT_EQ(view.curve().width(), 10);
    for (int i = 0; i < 9; ++i)
        view.advance(500);
    EXPECT_EQ(view.cursorX(), 9);
    view.advance(500);
    EXPECT_EQ(view.cursorX(), 0);
    // 500 of 1000 on a 61-pixel curve: row 30 from the top.
    EXPECT_EQ(view.yOf(500), 30);
    // Every step went from 500 to 500, so every column is the graph's black
    // background with the curve's white at row 30 alone, and the dark grey
    // lines of the marks 200, 400, 600 and 800 (rows 48, 36, 24 and 12).
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grid = qRgb(68, 68, 68);
    std::string wrong;   // "x,row" of every pixel of another colour
    for (int x = 0; x < 10; ++x)
        for (int row = 0; row < 61; ++row) {
            const QRgb expected = row == 30 ? white : row % 12 == 0 && row > 0 && row < 60 ? grid : black;
            if (view.curve().pixel(x, row) != expected)
                wrong += ' ' + std::to_string(x) + ',' + std::to_string(row);
        }
    EXPECT_EQ(wrong, "");
}

// Each step draws one column: cleared, and a line from the last value to
// this one, as a one-pixel pen draws it.
TEST(NervoGraphView, AStepIsALineFromTheLastValue)
{
    NervoGraphView view;
    view.resize(NervoGraphView::kScaleWidth + 10, 61);
    std::optional<QRgb> background;   // of the columns not drawn yet
    // 1000 is row 0, 500 row 30, 250 row 45, 0 row 60 (yOf: 60 - value / 1000 * 60).
    const struct {
        double value;
        int top, bottom;   // the rows of the curve's colour in this step's column
    } steps[] = {{500, 30, 30}, {1000, 0, 30}, {1000, 0, 0}, {0, 0, 60}, {250, 45, 60}, {250, 45, 45}};
    std::optional<QRgb> curve;
    for (int x = 0; x < int(std::size(steps)); ++x) {
        SCOPED_TRACE(x);
        view.advance(steps[x].value);
        if (!background)
            background = view.curve().pixel(9, 0);
        // The column cleared, and the rows from the last value to this one.
        QImage expected(1, view.curve().height(), QImage::Format_RGB32);
        expected.fill(*background);
        for (int row : {12, 24, 36, 48})   // the marks' lines
            expected.setPixel(0, row, qRgb(68, 68, 68));
        for (int row = steps[x].top; row <= steps[x].bottom; ++row) {
            if (!curve)
                curve = view.curve().pixel(x, steps[x].top);
            expected.setPixel(0, row, *curve);
        }
        EXPECT_NE(*curve, *background);
        EXPECT_EQ(view.curve().copy(x, 0, 1, view.curve().height()), expected);
    }
    // A wrap starts the curve afresh: no line from the right edge.
    for (int x = int(std::size(steps)); x < 10; ++x)
        view.advance(1000);
    view.advance(0);
    EXPECT_EQ(view.curve().pixel(0, 0), *background);
    EXPECT_EQ(view.curve().pixel(0, 60), *curve);
}

TEST(NervoGraphView, ValuesOutsideTheRangeStayOnTheCurve)
{
    NervoGraphView view;
    view.resize(NervoGraphView::kScaleWidth + 10, 61);
    EXPECT_EQ(view.yOf(0), 60);
    EXPECT_EQ(view.yOf(-5), 60);
    EXPECT_EQ(view.yOf(1000), 0);
    EXPECT_EQ(view.yOf(std::numeric_limits<double>::quiet_NaN()), 60);
    EXPECT_EQ(view.yOf(std::numeric_limits<double>::infinity()), 60);
    view.advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(view.cursorX(), 1);
}

TEST(NervoGraphView, ScaleInTheUsersUnit)
{
    NervoGraphView view;
    view.setSpeedScale(monitor::SpeedScale{QStringLiteral("cpm"), 1});
    QStringList labels;
    for (const auto& mark : view.scaleMarks())
        labels << mark.second;
    EXPECT_EQ(labels, (QStringList{"200", "400", "600", "800"}));
    view.setSpeedScale(monitor::SpeedScale{QStringLiteral("wpm"), 5});
    labels.clear();
    for (const auto& mark : view.scaleMarks())
        labels << mark.second;
    // Words of five characters.
    EXPECT_EQ(labels, (QStringList{"40", "80", "120", "160"}));
}

TEST(NervoGraphView, TheCursorIsAWhiteDottedLineAhead)
{
    NervoGraphView view;
    EXPECT_EQ(view.size(), QSize(230, 105));
    for (int i = 0; i < 3; ++i)
        view.advance(0);
    const QImage shot = view.grab().toImage();
    const int x = NervoGraphView::kScaleWidth + view.cursorX();
    int white = 0;
    for (int row = 0; row < 100; ++row)   // above the curve at the bottom
        white += shot.pixel(x, row) == qRgb(255, 255, 255);
    // Dotted: about every other pixel.
    EXPECT_GT(white, 25);
    EXPECT_LT(white, 75);
}

TEST(GraphWindow, ShapeOpacityAndPlace)
{
    GraphWindow window;
    window.show();
    EXPECT_EQ(window.graph().size(), QSize(230, 105));
    // The graph lies wholly inside the rounded shape.
    const QRect graph = window.graph().geometry();
    for (const QPoint& corner : {graph.topLeft(), graph.topRight(), graph.bottomLeft(), graph.bottomRight()})
        EXPECT_TRUE(window.mask().contains(corner)) << corner.x() << ',' << corner.y();
    EXPECT_NEAR(window.windowOpacity(), 100 / 255.0, 0.01);
    EXPECT_FALSE(window.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(window.mask().contains(QPoint(window.width() / 2, window.height() / 2)));
    EXPECT_EQ(window.windowType(), Qt::Tool);
    window.placeAtCentreOf(QRect(0, 0, 800, 600));
    EXPECT_EQ(window.pos(), QRect(0, 0, 800, 600).center());
}

TEST(GraphWindow, MinimiseToTheTaskbarAndRestore)
{
    GraphWindow window;
    QSignalSpy restored(&window, &GraphWindow::restored);
    window.minimiseToTaskbar();
    EXPECT_TRUE(window.inTaskbar());
    EXPECT_EQ(window.windowType(), Qt::Window);
    EXPECT_TRUE(window.isMinimized());
    window.setProgress(45);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Strikewise (45)"));
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitFor([&] { return restored.count() == 1; }, 2000));
    EXPECT_FALSE(window.inTaskbar());
    EXPECT_EQ(window.windowType(), Qt::Tool);
    // The history was not shown before: the window goes away again.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Strikewise"));
}

TEST(GraphWindow, ShowingTheHistory)
{
    GraphWindow window;
    QSignalSpy changed(&window, &GraphWindow::historyShownChanged);
    window.setHistoryShown(true);
    EXPECT_TRUE(window.isVisible());
    window.setHistoryShown(false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(changed.count(), 2);
}
