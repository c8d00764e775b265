// The chart control of the result pages: its lists, its layout worked out by
// hand on a chart without captions or labels (so that no font decides a
// number), the colours of bars and marks, charts that used to divide by zero
// or never finish, and "coursewright --render-graph".
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include "drill_engine/dark_mode.h"
#include "drill_engine/graph.h"

#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

using drill_engine::TGraph;

// 400 x 250 with neither captions nor y labels: left 1, top 0, bottom 242.
void bare(TGraph& g)
{
    g.ShowXValues = false;
    g.ShowYValues = false;
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

TEST(Graph, ListsKeepFixedTextAndLinesInAscendingOrder)
{
    TGraph g;
    g.AddValue(QStringLiteral("a"), true, 60.5);
    g.AddValue(QString(), false, 0);
    EXPECT_EQ(g.TextList, (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_EQ(g.ValueList, (QStringList{QStringLiteral("60.5"), QStringLiteral("0")}));
    EXPECT_EQ(g.StyleList, (QStringList{QStringLiteral("Bold"), QString()}));

    g.AddLine(QStringLiteral("hundred"), 0x4F01FF, 100);
    g.AddLine(QStringLiteral("fifty"), 0x00FF00, 50);
    g.AddLine(QStringLiteral("seventy-five"), 0x0000FF, 75);
    g.AddLine(QStringLiteral("another fifty"), 0x123456, 50);   // equal values go before
    EXPECT_EQ(g.LineList, (QStringList{"50", "50", "75", "100"}));
    EXPECT_EQ(g.LineTextList, (QStringList{"another fifty", "fifty", "seventy-five", "hundred"}));
    EXPECT_EQ(g.LineColorList, (QStringList{"1193046", "65280", "255", "5177855"}));
}

TEST(Graph, LayoutAndPositions)
{
    TGraph g;
    bare(g);
    for (int i = 0; i < 4; ++i)
        g.AddValue(QString(), false, 10);
    g.render();
    // (400 - 1) div 4 = 99; the right edge is x of section 4, plus one.
    EXPECT_EQ(g.SectionWidth, 99);
    EXPECT_EQ(g.GraphRect, QRect(QPoint(1, 0), QPoint(397, 241)));   // right 398, bottom 242, exclusive
    const struct { int section; int x; } xs[] = {{-1, -1}, {0, 1}, {3, 298}, {4, 397}, {5, -1}};
    for (const auto& c : xs)
        EXPECT_EQ(g.xOfSection(c.section), c.x) << c.section;
    const struct { double v; int y; } ys[] = {{-1, -1}, {0, 242}, {50, 121}, {60, 97}, {100, 0}, {150, 0}};
    for (const auto& c : ys)
        EXPECT_EQ(g.yOfValue(c.v), c.y) << c.v;
    EXPECT_EQ(g.YValueList, (QStringList{"0", "20", "40", "60", "80", "100"}));

    // With interval 0 the y labels are gone and the plot starts 7 pixels in.
    TGraph labels;
    labels.setValueInterval(0);
    labels.ShowXValues = false;
    labels.render();
    EXPECT_TRUE(labels.YValueList.isEmpty());
    EXPECT_EQ(labels.GraphRect.left(), 7);
}

TEST(Graph, BarsTakeTheColourOfTheFirstLineAtOrAboveThem)
{
    TGraph g;
    bare(g);
    g.AddLine(QStringLiteral("fifty"), 0x00FF00, 50);
    g.AddLine(QStringLiteral("seventy-five"), 0x0000FF, 75);   // $BBGGRR: pure red
    // Sections 99 wide, bars round(79.2) = 79 wide starting 10 pixels in.
    g.AddValue(QString(), false, 90);   // above every line: the graph brush, which is clear
    g.AddValue(QString(), false, 60);
    g.AddValue(QString(), false, 95);   // above every line: the fill of the bar before
    g.AddValue(QString(), false, 40);
    const QImage image = g.render();
    const QColor ground(0xF3, 0xF6, 0xFF);
    EXPECT_EQ(pixel(image, 1 + 10 + 39, 200), ground);
    EXPECT_EQ(pixel(image, 100 + 10 + 39, 200), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, 199 + 10 + 39, 200), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, 298 + 10 + 39, 200), QColor(0, 255, 0));

    // Without line colours every bar keeps the graph brush.
    g.UseLineColors = false;
    EXPECT_EQ(pixel(g.render(), 100 + 10 + 39, 200), ground);
}

TEST(Graph, LineGraphMarksItsPointsWithCrosses)
{
    TGraph g;
    bare(g);
    g.setGraphType(drill_engine::gtLine);
    g.AddValue(QString(), false, 50);
    g.AddValue(QString(), false, 50);
    const QImage image = g.render();
    // Sections 199 wide: the first point at 1 + 99 = 100, y 121. The mark
    // colour $8000FF is red 255, green 0, blue 128.
    const QColor mark(255, 0, 128);
    EXPECT_EQ(pixel(image, 102, 123), mark);   // on the stroke from (-3,-3) to (+3,+3)
    EXPECT_EQ(pixel(image, 98, 123), mark);    // on the stroke from (-4,+4) to (+3,-3)
    g.ShowMarks = false;
    EXPECT_NE(pixel(g.render(), 102, 123), mark);
}

TEST(Graph, TheZeroTickFollowsShowZeroOnY)
{
    TGraph g;
    g.ShowXValues = false;
    g.VFramePen.setColor(QColor(0, 0, 255));
    QImage image = g.render();
    const int left = g.GraphRect.left();
    const int bottom = g.GraphRect.top() + g.GraphRect.height();
    EXPECT_EQ(pixel(image, left - 3, bottom), QColor(0, 0, 255));
    EXPECT_EQ(pixel(image, left - 3, g.yOfValue(20)), QColor(0, 0, 255));
    g.ShowZeroOnY = false;
    image = g.render();
    EXPECT_NE(pixel(image, left - 3, bottom), QColor(0, 0, 255));
    EXPECT_EQ(pixel(image, left - 3, g.yOfValue(20)), QColor(0, 0, 255));
}

// Rows [first, last] of each run of rows holding a dark pixel within columns [0, right).
QList<QPair<int, int>> inkRuns(const QImage& image, int right)
{
    QList<QPair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < right && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 160;
        if (!ink)
            continue;
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs.append({y, y});
    }
    return runs;
}

// The plot's top margin is half the font's point size (10 points: 5 pixels),
// which puts the top tick a few pixels under the edge: its label must still
// show whole, and every label sits centred on its tick.
TEST(Graph, TopMarginIsHalfThePointSizeAndEveryYLabelShowsWhole)
{
    // The chart's own font (10 points), and fonts whose line boxes place
    // their digits differently: a tall line box and a large size.
    const struct { const char* family; int pixels; int top; } fonts[] = {
        {nullptr, 0, 5}, {"DejaVu Math TeX Gyre", 13, 5}, {"DejaVu Serif", 40, 15}};
    for (const auto& f : fonts) {
        for (const bool captions : {true, false}) {
            TGraph g;
            if (f.family) {
                QFont font(QString::fromLatin1(f.family));
                font.setPixelSize(f.pixels);
                g.setFont(font);
            }
            g.ShowXValues = captions;
            g.AddValue(QStringLiteral("a"), false, 10);
            const QImage image = g.render();
            EXPECT_EQ(g.GraphRect.top(), f.top) << captions;
            // The labels live left of the ticks, which start 5 pixels left of the axis.
            const QList<QPair<int, int>> runs = inkRuns(image, g.GraphRect.left() - 5);
            ASSERT_EQ(runs.size(), 6) << captions;   // 100, 80, ..., 0 from the top
            const int digitHeight = runs[1].second - runs[1].first + 1;
            for (int k = 0; k < runs.size(); ++k) {
                EXPECT_EQ(runs[k].second - runs[k].first + 1, digitHeight) << (f.family ? f.family : "") << " label " << k << " cut";
                EXPECT_GE(runs[k].first, 0);
                if (k == 0 || runs[k].second == image.height() - 1)
                    continue;   // a label at an edge of the control may give way to it
                const int tick = g.yOfValue(100 - 20 * k);
                EXPECT_LE(std::abs((runs[k].first + runs[k].second) / 2 - tick), 1) << "label " << k;
            }
            // The top one gives way as little as it can: it starts at the edge.
            EXPECT_LE(runs[0].first, 1);
        }
    }
}

// The faults: an empty range and an empty chart divided by zero, a step of
// zero or less never reached the maximum, and tiny controls gave negative sizes.
TEST(Graph, DegenerateChartsFinish)
{
    const struct { const char* name; float min, max, interval; int values; QSize size; } cases[] = {
        {"no values", 0, 100, 20, 0, {400, 250}},
        {"min = max", 5, 5, 20, 3, {400, 250}},
        {"max below min", 10, 5, 20, 3, {400, 250}},
        {"interval -1", 0, 100, -1, 3, {400, 250}},
        {"interval 0", 0, 100, 0, 3, {400, 250}},
        {"interval 0.0001", 0, 100, 0.0001f, 3, {400, 250}},
        {"tiny control", 0, 100, 20, 3, {3, 2}},
        {"more sections than pixels", 0, 100, 20, 50, {20, 40}},
    };
    for (const auto& c : cases) {
        TGraph g;
        g.resize(c.size);
        g.setMinValue(c.min);
        g.setMaxValue(c.max);
        g.setValueInterval(c.interval);
        g.AddLine(QStringLiteral("line"), 0x0000FF, 5);
        for (int i = 0; i < c.values; ++i)
            g.AddValue(QStringLiteral("k"), false, 5 + i);
        QElapsedTimer timer;
        timer.start();
        g.render();
        EXPECT_LT(timer.elapsed(), 2000) << c.name;
        EXPECT_LE(g.YValueList.size(), TGraph::kMaxYLabels) << c.name;
        EXPECT_GE(g.GraphRect.width(), 0) << c.name;
        EXPECT_GE(g.GraphRect.height(), 0) << c.name;
        EXPECT_GE(g.SectionWidth, 0) << c.name;
        if (c.interval <= 0) {
            EXPECT_TRUE(g.YValueList.isEmpty()) << c.name;
        }
    }
}

TEST(Graph, DarkModeDarkensTheGround)
{
    TGraph g;
    drill_engine::DarkModeCache cache;
    drill_engine::ApplyDarkModeToControl(&g, true, cache);
    EXPECT_EQ(g.VGroundBrush.color(), QColor(0x1E, 0x1E, 0x1E));
    drill_engine::ApplyDarkModeToControl(&g, false, cache);
    EXPECT_EQ(g.VGroundBrush.color(), QColor(Qt::white));
}

// --- coursewright --render-graph ---

testsupport::CliRun renderGraph(const QStringList& args)
{
    testsupport::CliOptions options;
    options.unsetEnv = {QStringLiteral("DISPLAY")};
    options.timeoutMs = 20000;
    return testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"),
                                   QStringList{QStringLiteral("--render-graph")} + args, options);
}

TEST(RenderGraph, PrintsTheLayoutAndDrawsTheBarInItsLineColour)
{
    testsupport::TempDir dir;
    const QString out = dir.file(QStringLiteral("g.png"));
    const auto r = renderGraph({out, QStringLiteral("--value"), QStringLiteral("k:60"), QStringLiteral("--line"),
                                QStringLiteral("top:4F01FF:100"), QStringLiteral("--line"), QStringLiteral("low:00FF00:50"),
                                QStringLiteral("--line"), QStringLiteral("mid:0000FF:75")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nlines 50 75 100\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("sections 1 width "))) << r.out.toStdString();
    // The one bar is centred in the plot area, which the first line gives.
    const QStringList plot = r.out.section(u'\n', 0, 0).split(u' ');
    ASSERT_EQ(plot.size(), 5) << r.out.toStdString();
    const int cx = (plot[1].toInt() + plot[3].toInt()) / 2;
    const int bottom = plot[4].toInt();
    const int top = plot[2].toInt();
    const int y60 = bottom - (bottom - top) * 60 / 100;
    const QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(image.pixel(cx, (y60 + bottom) / 2)), QColor(255, 0, 0));
}

TEST(RenderGraph, PlotTopIsHalfThePointSize)
{
    testsupport::TempDir dir;
    const auto r = renderGraph({dir.file(QStringLiteral("g.png")), QStringLiteral("--interval"), QStringLiteral("0"),
                                QStringLiteral("--value"), QStringLiteral("a:10"), QStringLiteral("--value"),
                                QStringLiteral("b:10")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Left 0 + 7 (no labels), top 10 div 2, bottom 250 - 8 - round(1.5 x 13).
    const QStringList plot = r.out.section(u'\n', 0, 0).split(u' ');
    ASSERT_EQ(plot.size(), 5) << r.out.toStdString();
    EXPECT_EQ(plot[1], QStringLiteral("7"));
    EXPECT_EQ(plot[2], QStringLiteral("5"));
    EXPECT_EQ(plot[4], QStringLiteral("222"));
}

TEST(RenderGraph, DegenerateChartsExitQuickly)
{
    testsupport::TempDir dir;
    const QString out = dir.file(QStringLiteral("g.png"));
    const QList<QStringList> cases = {
        {},
        {"--min", "5", "--max", "5", "--value", "a:5"},
        {"--interval", "-1", "--value", "a:5"},
        {"--interval", "0.0001", "--value", "a:5"},
        {"--size", "1x1", "--value", "a:5", "--line", "l:0000FF:50"},
    };
    for (const QStringList& c : cases) {
        QElapsedTimer timer;
        timer.start();
        const auto r = renderGraph(QStringList{out} + c);
        EXPECT_EQ(r.exitCode, 0) << c.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_LT(timer.elapsed(), 2000) << c.join(' ').toStdString();
    }
    EXPECT_EQ(renderGraph({out, QStringLiteral("--line"), QStringLiteral("bad")}).exitCode, 2);
}

} // namespace
