/*
 * Draws the heatmap's legend as a widget: a horizontal gradient bar with evenly spaced figures
 * under it, and to its right a neutral-key swatch with its caption. setScale and clearScale only
 * store the range and measure and ask for a repaint. labels turns that state into texts, and
 * paintEvent draws the bar's fill, ticks and figures from that same list, so the look and the
 * numbers agree. setNeutralKey supplies the swatch's picture; without one a plain button-coloured
 * box is drawn.
 */
#include "typing_stats/gui/heat_legend.h"

#include "typing_stats/gui/heat_scale.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace typing_stats::gui {

namespace {

// How many figures go under the bar when the range is not empty.
constexpr int kSteps = 5;
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 14;
constexpr int kSwatch = 14;

} // namespace

HeatLegend::HeatLegend(const QString& noFigures, QWidget* parent) : QWidget(parent), noFigures_(noFigures)
{
    // Horizontally the hint is a minimum and the widget may grow; vertically it keeps the hint's
    // height, so a layout never stretches it.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

// The setters only store state and call update(); nothing is computed until the next paint.
void HeatLegend::setScale(double low, double high, HeatMeasure measure)
{
    scaled_ = true;
    low_ = low;
    high_ = high;
    measure_ = measure;
    update();
}

void HeatLegend::clearScale()
{
    scaled_ = false;
    update();
}

void HeatLegend::setNeutralKey(const QImage& key)
{
    neutralKey_ = key;
    update();
}

QStringList HeatLegend::labels() const
{
    QStringList texts;
    if (!scaled_)
        return texts;
    // Error rates are mostly small and keep their decimal; times are whole milliseconds.
    const bool decimal = measure_ == HeatMeasure::ErrorRate;
    // An empty or inverted range gives one figure: low 3.0 and high 3.0 under error rate yield
    // just "3.0 %".
    const int steps = high_ > low_ ? kSteps : 1;
    for (int i = 0; i < steps; ++i) {
        // With several steps the values come from legendSteps over the same range, so they sit
        // where the gradient shows them: low 0 and high 20 give 0, 5, 10, 15, 20.
        const double value = steps == 1 ? low_ : legendSteps(low_, high_, kSteps)[i].value;
        // Times are rounded to the nearest whole number, so 187.6 becomes "188".
        texts << (decimal ? QString::number(value, 'f', 1) : QString::number(std::lround(value)));
    }
    // Only the last, highest figure carries the unit; the list is never empty here because there
    // is at least one step.
    texts.last() += u' ' + heatUnit(measure_);
    return texts;
}

QSize HeatLegend::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Adds up the bar, the space before the swatch, the swatch and the caption's measured width,
    // with margins; the height is the bar plus one line for the figures.
    return QSize(kBarWidth + 40 + kSwatch + 8 + metrics.horizontalAdvance(noFigures_) + 40,
                 kBarHeight + metrics.height() + 10);
}

void HeatLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int left = 20;
    QLinearGradient gradient(left, 0, left + kBarWidth, 0);
    // Eleven stops sampled from heatColour make the bar follow the same green, amber, red scale
    // the keys are coloured with.
    for (int i = 0; i <= 10; ++i)
        gradient.setColorAt(i / 10.0, heatColour(i / 10.0));
    const QRect bar(left, 2, kBarWidth, kBarHeight);
    const QStringList texts = labels();
    // One figure for every key: all of them at the good end.
    if (texts.size() > 1)
        painter.fillRect(bar, gradient);
    else if (texts.size() == 1)
        painter.fillRect(bar, heatColour(0));
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < texts.size(); ++i) {
        // Ticks are spread evenly over the bar: five labels at left 20 and width 300 sit at x 20,
        // 95, 170, 245 and 320.
        const int x = texts.size() > 1 ? left + kBarWidth * i / (texts.size() - 1) : left;
        painter.drawLine(x, bar.bottom() + 1, x, bar.bottom() + 3);
        const int width = metrics.horizontalAdvance(texts[i]);
        // Centred under its tick; the bar starts far enough in for the first.
        painter.drawText(std::max(0, x - width / 2), bar.bottom() + 4 + metrics.ascent(), texts[i]);
    }
    const int swatchLeft = left + kBarWidth + 40;
    const QRect swatch(swatchLeft, 0, kSwatch + 4, kSwatch + 4);
    if (!neutralKey_.isNull()) {
        // drawImage scales the key picture into the swatch rectangle.
        painter.drawImage(swatch, neutralKey_);
    } else {
        painter.fillRect(swatch, palette().color(QPalette::Button));
        painter.drawRect(swatch);
    }
    // The baseline centres the caption's text vertically against the swatch.
    painter.drawText(swatchLeft + kSwatch + 12, 2 + (kSwatch + metrics.ascent() - metrics.descent()) / 2, noFigures_);
}

} // namespace typing_stats::gui
