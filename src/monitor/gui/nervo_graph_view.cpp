#include "monitor/gui/nervo_graph_view.h"

#include <QPainter>
#include <cmath>

namespace monitor::gui {

namespace {

// Black with a white curve; the scale's lines dark grey, its figures grey.
const QColor kBackground(Qt::black);
const QColor kGrid(68, 68, 68);
const QColor kCurve(Qt::white);
const QColor kCursor(Qt::white);
const QColor kLabel(136, 136, 136);
constexpr int kMarkStep = 200;

QFont labelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    return font;
}

} // namespace

NervoGraphView::NervoGraphView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kWidth, kHeight);
}

void NervoGraphView::setSpeedScale(const SpeedScale& scale)
{
    scale_ = scale;
    if (scale_.divisor < 1)
        scale_.divisor = 1;
    update();
}

QRect NervoGraphView::curveArea() const { return QRect(kScaleWidth, 0, qMax(1, width() - kScaleWidth), height()); }

int NervoGraphView::yOf(double value) const
{
    const int h = curveArea().height();
    const double clamped = std::isfinite(value) ? qBound(0.0, value, kTopValue) : 0.0;
    return (h - 1) - int(std::lround(clamped / kTopValue * (h - 1)));
}

QList<QPair<double, QString>> NervoGraphView::scaleMarks() const
{
    // Every 200 characters per minute: round numbers in characters and in
    // words (of five characters) per minute alike.
    QList<QPair<double, QString>> marks;
    for (int cpm = kMarkStep; cpm < kTopValue; cpm += kMarkStep)
        marks.append({double(cpm), QString::number(cpm / scale_.divisor)});
    return marks;
}

bool NervoGraphView::isMarkRow(int row) const
{
    for (int cpm = kMarkStep; cpm < kTopValue; cpm += kMarkStep)
        if (yOf(cpm) == row)
            return true;
    return false;
}

void NervoGraphView::clearColumn(int x)
{
    const QRgb background = kBackground.rgb();
    const QRgb grid = kGrid.rgb();
    for (int row = 0; row < curve_.height(); ++row)
        reinterpret_cast<QRgb*>(curve_.scanLine(row))[x] = isMarkRow(row) ? grid : background;
}

void NervoGraphView::clear()
{
    fitCurve();
    for (int x = 0; x < curve_.width(); ++x)
        clearColumn(x);
    x_ = 0;
    hasLast_ = false;
    update();
}

void NervoGraphView::advance(double value)
{
    fitCurve();
    if (!std::isfinite(value))
        value = 0;
    // One column, written directly: a painter set up for one pixel-wide line
    // at every refresh would cost more than the column. The column is cleared
    // first (the curve overwrites the one a width ago), then joined to the
    // last value by a vertical line, both ends included.
    const int y = yOf(value);
    const int from = hasLast_ && x_ > 0 ? yOf(last_) : y;
    clearColumn(x_);
    const QRgb curve = kCurve.rgb();
    for (int row = qMin(from, y); row <= qMax(from, y); ++row)
        reinterpret_cast<QRgb*>(curve_.scanLine(row))[x_] = curve;
    last_ = value;
    hasLast_ = true;
    const QRect dirty(kScaleWidth + x_, 0, 3, height());
    x_ = (x_ + 1) % curve_.width();
    update(dirty.united(QRect(kScaleWidth + x_, 0, 3, height())));
}

void NervoGraphView::resizeEvent(QResizeEvent*) { fitCurve(); }

void NervoGraphView::fitCurve()
{
    const QRect area = curveArea();
    if (curve_.size() == area.size())
        return;
    const QImage old = curve_;
    curve_ = QImage(area.size(), QImage::Format_RGB32);
    for (int x = 0; x < curve_.width(); ++x)
        clearColumn(x);
    if (!old.isNull()) {
        QPainter p(&curve_);
        p.drawImage(0, 0, old);
    }
    if (x_ >= curve_.width())
        x_ = 0;
}

void NervoGraphView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect area = curveArea();
    p.fillRect(QRect(0, 0, kScaleWidth, height()), kBackground);
    fitCurve();
    p.drawImage(area.topLeft(), curve_);
    // The marks' lines are part of the curve's picture, under the curve.
    p.setFont(labelFont());
    p.setPen(kLabel);
    for (const auto& [value, label] : scaleMarks())
        p.drawText(QRect(0, yOf(value) - 7, kScaleWidth - 4, 14), Qt::AlignRight | Qt::AlignVCenter, label);
    p.drawText(QRect(2, 1, width(), 12), Qt::AlignLeft | Qt::AlignTop, scale_.unitName);
    // The cursor: where the next step will be drawn.
    p.setPen(QPen(kCursor, 1, Qt::DotLine));
    p.drawLine(area.left() + x_, 0, area.left() + x_, height() - 1);
}

} // namespace monitor::gui
