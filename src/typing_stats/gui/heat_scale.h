#pragma once
// The colours of the keyboard heatmap: a value's place between the lowest
// and the highest figure becomes a colour from green (good) over amber to red
// (bad), and a caption on such a key is written in black or white, whichever
// stands out more. Plain functions, so the scale can be checked by hand.
#include <QColor>
#include <QList>

namespace typing_stats::gui {

// The place of `value` between `low` and `high`, held to 0..1; 0 when the
// range is empty (every key then shows the good end).
double heatFraction(double value, double low, double high);

// Green at 0, amber at 0.5, red at 1, each channel interpolated in a straight
// line between the two nearest of those stops and rounded.
QColor heatColour(double fraction);

// Black or white: the one with the higher contrast ratio on `fill`.
QColor captionColourOn(const QColor& fill);

// The legend: `count` evenly spaced values from low to high with their colours.
struct LegendStep {
    double value = 0;
    QColor colour;
};
QList<LegendStep> legendSteps(double low, double high, int count);

} // namespace typing_stats::gui
