/*
 * Turns figures into heat colours and picks readable caption colours, all as free functions
 * without state. heatFraction places a value between the scale's ends as 0..1, heatColour turns
 * that fraction into a colour by straight blends between three fixed stops, and legendSteps
 * samples the same mapping at evenly spaced points for the legend. captionColourOn compares the
 * contrast of black and white text on a fill through its relative luminance.
 */
#include "typing_stats/gui/heat_scale.h"

#include <algorithm>
#include <cmath>

namespace typing_stats::gui {

namespace {

const QColor kGood(46, 160, 67);
const QColor kMiddle(240, 190, 40);
const QColor kBad(200, 40, 40);

// Rounds to the nearest integer: a 46, b 240 and t 0.5 give 143.
int between(int a, int b, double t) { return int(std::lround(a + (b - a) * t)); }

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor(between(a.red(), b.red(), t), between(a.green(), b.green(), t), between(a.blue(), b.blue(), t));
}

// The relative luminance of a colour as the contrast rules define it.
double luminance(const QColor& colour)
{
    // Converts a 0..1 sRGB channel to linear light before the channels are weighted.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double heatFraction(double value, double low, double high)
{
    // Written as a negation so that a NaN end also gives 0, not only equal or inverted ends.
    if (!(high > low))
        return 0;
    return std::clamp((value - low) / (high - low), 0.0, 1.0);
}

QColor heatColour(double fraction)
{
    // NaN counts as 0, the good end. For 0.75 the second half applies: mix(amber, red, 0.5) gives
    // red 220, green 115, blue 40.
    const double t = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    return t <= 0.5 ? mix(kGood, kMiddle, t * 2) : mix(kMiddle, kBad, (t - 0.5) * 2);
}

QColor captionColourOn(const QColor& fill)
{
    const double l = luminance(fill);
    // Contrast with black is (l + 0.05) / 0.05, with white 1.05 / (l + 0.05).
    const double onBlack = (l + 0.05) / 0.05;
    const double onWhite = 1.05 / (l + 0.05);
    // On a tie black is chosen.
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

QList<LegendStep> legendSteps(double low, double high, int count)
{
    QList<LegendStep> steps;
    // Fewer than two steps become two, so the division by count - 1 below never divides by zero.
    if (count < 2)
        count = 2;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / (count - 1);
        steps.append({low + (high - low) * t, heatColour(t)});
    }
    return steps;
}

} // namespace typing_stats::gui
