// The heat colours, their places and their captions, worked out by hand:
// green (46,160,67) at 0, amber (240,190,40) at 0.5, red (200,40,40) at 1,
// straight lines between, channels rounded half away from zero.
#include "typing_stats/gui/heat_legend.h"
#include "typing_stats/gui/heat_scale.h"
#include "support/contrast.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using namespace typing_stats::gui;

TEST(HeatScaleTest, ColoursAtHandWorkedPlaces)
{
    struct Case {
        double fraction;
        QColor expected;
    };
    const Case cases[] = {
        {0.0, QColor(46, 160, 67)},
        {0.1, QColor(85, 166, 62)},     // 46+194*.2=84.8, 160+30*.2=166, 67-27*.2=61.6
        {0.25, QColor(143, 175, 54)},   // halfway to amber: 143, 175, 53.5
        {0.5, QColor(240, 190, 40)},
        {0.75, QColor(220, 115, 40)},   // halfway to red: 220, 115, 40
        {1.0, QColor(200, 40, 40)},
        {-0.5, QColor(46, 160, 67)},    // held to the ends
        {3.0, QColor(200, 40, 40)},
        {std::numeric_limits<double>::quiet_NaN(), QColor(46, 160, 67)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heatColour(c.fraction), c.expected) << c.fraction;
}

TEST(HeatScaleTest, PlacesBetweenTheEnds)
{
    struct Case {
        double value, low, high, expected;
    };
    const Case cases[] = {
        {5, 0, 20, 0.25}, {25, 0, 20, 1}, {-3, 0, 20, 0}, {150, 100, 300, 0.25}, {7, 7, 7, 0}, {1, 5, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(heatFraction(c.value, c.low, c.high), c.expected) << c.value << " in " << c.low << ".." << c.high;
}

TEST(HeatScaleTest, CaptionsTakeTheColourThatReadsBetter)
{
    // Relative luminance by hand: green 0.261 (on black 6.2, on white 3.4),
    // red 0.140 (3.8 and 5.5), (220,115,40) 0.276 (6.5 and 3.2).
    EXPECT_EQ(captionColourOn(QColor(46, 160, 67)), QColor(Qt::black));
    EXPECT_EQ(captionColourOn(QColor(200, 40, 40)), QColor(Qt::white));
    EXPECT_EQ(captionColourOn(QColor(220, 115, 40)), QColor(Qt::black));
    EXPECT_EQ(captionColourOn(QColor(Qt::white)), QColor(Qt::black));
    EXPECT_EQ(captionColourOn(QColor(Qt::black)), QColor(Qt::white));
}

// Whichever of black and white is chosen, a caption on any heat colour
// reaches the 4.5 contrast text wants, in a light and in a dark window.
TEST(HeatScaleTest, EveryStepOfTheScaleKeepsItsCaptionReadable)
{
    for (int i = 0; i <= 40; ++i) {
        const QColor fill = heatColour(i / 40.0);
        EXPECT_GE(testsupport::contrastRatio(captionColourOn(fill), fill), 4.5) << i;
    }
}

TEST(HeatScaleTest, LegendStepsAndTheirNumbers)
{
    const QList<LegendStep> steps = legendSteps(0, 20, 5);
    ASSERT_EQ(steps.size(), 5);
    const double values[] = {0, 5, 10, 15, 20};
    const QColor colours[] = {heatColour(0), heatColour(0.25), heatColour(0.5), heatColour(0.75), heatColour(1)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(steps[i].value, values[i]);
        EXPECT_EQ(steps[i].colour, colours[i]);
    }

    HeatLegend legend(QStringLiteral("No figures yet."));
    legend.setScale(0, 20, HeatMeasure::ErrorRate);
    EXPECT_EQ(legend.labels(), (QStringList{"0.0", "5.0", "10.0", "15.0", "20.0 %"}));
    legend.setScale(120, 320, HeatMeasure::MeanTime);
    EXPECT_EQ(legend.labels(), (QStringList{"120", "170", "220", "270", "320 ms"}));
    // Every key alike: one figure; no key with figures: none.
    legend.setScale(150, 150, HeatMeasure::MeanTime);
    EXPECT_EQ(legend.labels(), (QStringList{"150 ms"}));
    legend.clearScale();
    EXPECT_TRUE(legend.labels().isEmpty());
}

} // namespace
