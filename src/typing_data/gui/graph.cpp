#include "typing_data/gui/graph.h"

#include "toolbox/gui/win_color.h"
#include "toolbox/format.h"

#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace typing_data::gui {

namespace {

const QString kBold = QStringLiteral("Bold");
using toolbox::winColor;

constexpr quint32 kLineColor = 0x54AF84;
// The dark grey the pages write their texts in.
constexpr quint32 kTextColor = 0x202020;

// Point sizes at the 96 dpi the pages are laid out for.
constexpr int pixelsOfPoints(int points) { return (points * 96 + 36) / 72; }

int roundHalfEven(double v)
{
    return int(std::nearbyint(v));   // the default rounding mode rounds halves to even
}

// The point size a pixel size stands for at 96 dpi, rounded.
constexpr int pointsOfPixels(int pixels) { return (pixels * 72 + 48) / 96; }

QFont graphFont()
{
    // The program font at size 10, never a substitute the machine prefers.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelsOfPoints(10));
    font.setStyleHint(QFont::SansSerif, QFont::PreferMatch);
    return font;
}

// A y label right-aligned to `widest`, its digits (not its line box, whose
// leading would reach well above them) centred on the tick at y. The top
// tick sits only a few pixels below the control's edge, so a label that would
// still reach beyond the control is moved inside it, the top edge first.
void drawYLabel(QPainter& painter, const QFontMetrics& metrics, const QString& label, int widest, int y, int height)
{
    const QRect ink = metrics.tightBoundingRect(label);   // relative to the baseline
    int baseline = y - (ink.top() + ink.bottom()) / 2;
    baseline = std::min(baseline, height - 1 - ink.bottom());
    baseline = std::max(baseline, -ink.top());
    painter.drawText(widest - metrics.horizontalAdvance(label), baseline, label);
}

} // namespace

TGraph::TGraph(QWidget* parent) : QWidget(parent)
{
    resize(400, 250);
    setFont(graphFont());
    // Captions and labels take the control's font colour, which the dark
    // mode changes with every other control's.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    VGraphBrush = QBrush(winColor(0x840000), Qt::NoBrush);
    VGroundBrush = QBrush(winColor(0xFFF6F3));
    VFramePen = QPen(Qt::black, 1);
    VLinePen = QPen(winColor(kLineColor), 1, Qt::SolidLine);
    VGraphPen = QPen(winColor(kTextColor), 1);
    VLineFont = graphFont();
    VLineFont.setBold(true);
    lineFontColor = winColor(kLineColor);
}

void TGraph::setGraphType(TGraphType type)
{
    VGraphType = type;
    update();
}

void TGraph::AddValue(const QString& AText, bool ABold, double AValue)
{
    TextList << AText;
    ValueList << toolbox::FormatFixedReal(AValue);
    StyleList << (ABold ? kBold : QString());
}

void TGraph::AddLine(const QString& AText, quint32 AColor, double AValue)
{
    qsizetype at = LineList.size();
    for (qsizetype i = 0; i < LineList.size(); ++i) {
        if (toolbox::ParseFixedReal(LineList.at(i)) >= float(AValue)) {
            at = i;
            break;
        }
    }
    LineList.insert(at, toolbox::FormatFixedReal(AValue));
    LineColorList.insert(at, QString::number(AColor));
    LineTextList.insert(at, AText);
}

int TGraph::xOfSection(int i) const
{
    if (i < 0 || i > Sections)
        return -1;
    return left_ + i * SectionWidth;
}

int TGraph::yOfValue(double v) const
{
    if (v < VMinValue)
        return -1;
    if (v > VMaxValue)
        v = VMaxValue;
    // An empty range has no height to spread the values over: they sit on the floor.
    const double range = double(VMaxValue) - double(VMinValue);
    if (range <= 0)
        return bottom_;
    return bottom_ - roundHalfEven((bottom_ - top_) * (v - VMinValue) / range);
}

void TGraph::paintGraph(QPainter& painter)
{
    const QFont plain = font();
    const QFontMetrics metrics(plain);
    const int fontPixels = plain.pixelSize() > 0 ? plain.pixelSize() : pixelsOfPoints(plain.pointSize());
    // The plot's top margin is half the font's size in points, as the
    // charts have always been laid out (5 pixels for the usual 10 points).
    const int fontPoints = plain.pixelSize() > 0 ? pointsOfPixels(plain.pixelSize()) : plain.pointSize();

    // 1. The y labels. A step of zero or less has no labels (it would never
    // reach the maximum), and a tiny one stops where labels only overlap.
    YValueList.clear();
    if (VValueInterval > 0) {
        for (int k = 0; k < kMaxYLabels; ++k) {
            const float value = VMinValue + float(k) * VValueInterval;
            YValueList << toolbox::FormatFixedReal(value);
            if (value >= VMaxValue)
                break;
        }
    }

    // 2. The plot area; it is never narrower or lower than nothing.
    int widest = 0;
    for (const QString& label : YValueList)
        widest = qMax(widest, metrics.horizontalAdvance(label));
    Sections = int(ValueList.size());
    left_ = ShowYValues ? widest + 7 : 1;
    top_ = ShowYValues ? fontPoints / 2 : 0;
    right_ = width();
    if (Sections > 0 && ShowXValues) {
        QFont last = plain;
        last.setBold(StyleList.value(Sections - 1) == kBold);
        right_ -= QFontMetrics(last).horizontalAdvance(TextList.value(Sections - 1)) / 2;
    }
    right_ = qMax(right_, left_);
    SectionWidth = Sections > 0 ? (right_ - left_) / Sections : 0;
    if (Sections > 1)
        right_ = xOfSection(Sections) + 1;
    bottom_ = height() - 8;
    const int captionLine = std::abs(roundHalfEven(1.5 * fontPixels));
    if (ShowXValues)
        bottom_ -= captionLine;
    bottom_ = qMax(bottom_, top_);
    GraphRect = QRect(left_, top_, right_ - left_, bottom_ - top_);

    // 3. The ground.
    painter.fillRect(GraphRect, VGroundBrush);

    // 4. The y ticks and labels.
    const QColor textColour = palette().color(QPalette::WindowText);
    painter.setFont(plain);
    for (int k = ShowZeroOnY ? 0 : 1; k < YValueList.size(); ++k) {
        const int y = yOfValue(toolbox::ParseFixedReal(YValueList.at(k)));
        if (y < 0)
            continue;
        if (ShowMarks) {
            painter.setPen(VFramePen);
            painter.drawLine(left_ - 5, y, left_, y);
        }
        if (ShowYValues) {
            painter.setPen(textColour);
            drawYLabel(painter, metrics, YValueList.at(k), widest, y, height());
        }
    }

    // 5. The x ticks and captions.
    for (int i = 0; i < Sections; ++i) {
        const int centre = xOfSection(i) + SectionWidth / 2;
        if (ShowMarks) {
            painter.setPen(VFramePen);
            painter.drawLine(centre, bottom_, centre, bottom_ + 5);
        }
        if (ShowXValues) {
            QFont caption = plain;
            caption.setBold(StyleList.value(i) == kBold);
            painter.setFont(caption);
            painter.setPen(textColour);
            const int span = qMax(width(), 1);
            painter.drawText(QRect(centre - span, bottom_ + 8, 2 * span, captionLine),
                             Qt::AlignHCenter | Qt::AlignTop, TextList.value(i));
        }
    }

    // 6. The mark lines, each caption centred between its line and the one below.
    QFontMetrics lineMetrics(VLineFont);
    int below = bottom_;
    for (int i = 0; i < LineList.size(); ++i) {
        const int y = yOfValue(toolbox::ParseFixedReal(LineList.at(i)));
        if (y < 0)
            continue;
        painter.setPen(VLinePen);
        painter.drawLine(left_ + 1, y, right_, y);
        painter.setFont(VLineFont);
        painter.setPen(lineFontColor);
        const QString text = LineTextList.value(i) + u' ';
        const int middle = (y + below) / 2;
        painter.drawText(QRect(left_, middle - lineMetrics.height() / 2, right_ - left_, lineMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        below = y;
    }

    // 7. The values.
    if (VGraphType == gtLine) {
        QPolygon points;
        for (int i = 0; i < Sections; ++i) {
            const int x = xOfSection(i) + SectionWidth / 2;
            const int y = yOfValue(toolbox::ParseFixedReal(ValueList.at(i)));
            if (x >= 0 && y >= 0)
                points << QPoint(x, y);
        }
        painter.setPen(VGraphPen);
        painter.drawPolyline(points);
        if (ShowMarks) {
            painter.setPen(QPen(winColor(MarkColor), 2));
            for (const QPoint& p : points) {
                painter.drawLine(p.x() - 3, p.y() - 3, p.x() + 3, p.y() + 3);
                painter.drawLine(p.x() - 4, p.y() + 4, p.x() + 3, p.y() - 3);
            }
        }
    } else {
        const int barWidth = roundHalfEven(0.8 * SectionWidth);
        QBrush fill = VGraphBrush;   // a bar above every line keeps the fill of the bar before it
        painter.setPen(VGraphPen);
        for (int i = 0; i < Sections && barWidth > 0; ++i) {
            const double value = toolbox::ParseFixedReal(ValueList.at(i));
            const int y = yOfValue(value);
            const int x = xOfSection(i) + (SectionWidth - barWidth) / 2;
            if (UseLineColors) {
                for (int l = 0; l < LineList.size(); ++l) {
                    if (toolbox::ParseFixedReal(LineList.at(l)) >= value) {
                        fill = QBrush(winColor(LineColorList.at(l).toUInt()));
                        break;
                    }
                }
            }
            if (x < 0 || y < 0)
                continue;
            painter.setBrush(fill);
            painter.drawRect(QRect(QPoint(x, y), QPoint(x + barWidth - 1, bottom_)));
        }
    }

    // 8. The frame.
    painter.setPen(VFramePen);
    painter.setBrush(Qt::NoBrush);
    if (right_ > left_ && bottom_ > top_)
        painter.drawRect(QRect(QPoint(left_, top_), QPoint(right_ - 1, bottom_ - 1)));
}

QImage TGraph::render()
{
    QImage image(qMax(width(), 1), qMax(height(), 1), QImage::Format_RGB32);
    image.fill(Color);
    QPainter painter(&image);
    paintGraph(painter);
    return image;
}

void TGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGraph(painter);
}

} // namespace typing_data::gui
