#include "monitor/gui/nervo_graph_view.h"

#include <QPainter>
#include <cmath>

namespace monitor::gui {

namespace {

const QColor kBackground(0x10, 0x14, 0x1c);
const QColor kGrid(0x33, 0x3d, 0x4a);
const QColor kCurve(0x4c, 0xd9, 0x64);
const QColor kCursor(0xff, 0xd8, 0x4a);
const QColor kLabel(0xc8, 0xd2, 0xdc);

} // namespace

NervoGraphView::NervoGraphView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(280, 120);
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
    // Every 100 characters per minute: round numbers in characters and in
    // words (of five characters) per minute alike.
    QList<QPair<double, QString>> marks;
    for (int cpm = 100; cpm < kTopValue; cpm += 100)
        marks.append({double(cpm), QString::number(cpm / scale_.divisor)});
    return marks;
}

void NervoGraphView::clear()
{
    fitCurve();
    curve_.fill(kBackground);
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
    const QRgb background = kBackground.rgb();
    const QRgb curve = kCurve.rgb();
    for (int row = 0; row < curve_.height(); ++row)
        reinterpret_cast<QRgb*>(curve_.scanLine(row))[x_] = row >= qMin(from, y) && row <= qMax(from, y) ? curve
                                                                                                      : background;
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
    QImage fresh(area.size(), QImage::Format_RGB32);
    fresh.fill(kBackground);
    if (!curve_.isNull()) {
        QPainter p(&fresh);
        p.drawImage(0, 0, curve_);
    }
    curve_ = fresh;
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
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    for (const auto& [value, label] : scaleMarks()) {
        const int y = yOf(value);
        p.setPen(QPen(kGrid, 1, Qt::DotLine));
        p.drawLine(area.left(), y, area.right(), y);
        p.setPen(kLabel);
        p.drawText(QRect(0, y - 7, kScaleWidth - 4, 14), Qt::AlignRight | Qt::AlignVCenter, label);
    }
    p.setPen(kLabel);
    p.drawText(QRect(2, 2, width(), 12), Qt::AlignLeft | Qt::AlignTop, scale_.unitName);
    // The cursor: where the next step will be drawn.
    p.setPen(QPen(kCursor, 1, Qt::DotLine));
    p.drawLine(area.left() + x_, 0, area.left() + x_, height() - 1);
}

} // namespace monitor::gui
