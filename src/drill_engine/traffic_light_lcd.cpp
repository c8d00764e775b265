/*
 * Paints a three-lamp light whose lit lamp follows the stored state. setState and setCaptions only
 * store their values and schedule a repaint. paintEvent then draws every lamp and caption from
 * those fields, placing each lamp with lampRect.
 */
#include "drill_engine/traffic_light_lcd.h"

#include "drill_engine/win_color.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace drill_engine {

namespace {

// $BBGGRR values.
constexpr quint32 kBackColor = 0xB14F35;
constexpr quint32 kLitGreen = 0xADCEA5;
constexpr quint32 kLitYellow = 0x32DAF8;
constexpr quint32 kLitRed = 0x8000FF;
constexpr quint32 kLitCaption = 0x840000;
constexpr quint32 kUnlit = 0xFFE7EA;

constexpr int kLampSize = 30;
constexpr int kLampLeft = 5;
constexpr int kFirstRow = 5;
constexpr int kRowStep = 35;
constexpr int kCaptionLeft = 40;

// Any state other than green or yellow gives the red colour, but paintEvent only asks for states 1
// to 3.
quint32 litColor(int state)
{
    switch (state) {
    case TTrafficLightLcd::StateGreen: return kLitGreen;
    case TTrafficLightLcd::StateYellow: return kLitYellow;
    default: return kLitRed;
    }
}

} // namespace

TTrafficLightLcd::TTrafficLightLcd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TrafficLight"));
    resize(50, 110);
}

QRect TTrafficLightLcd::lampRect(int state)
{
    // Red on top, green at the bottom.
    const int row = TTrafficLightLcd::StateRed - state;
    // The row is 3 minus the state: red (3) sits at y 5, yellow (2) at y 40 and green (1) at y 75,
    // each a 30-pixel square at x 5.
    return QRect(kLampLeft, kFirstRow + row * kRowStep, kLampSize, kLampSize);
}

void TTrafficLightLcd::setState(int state)
{
    if (state == state_)
        return;
    state_ = state;
    // repaints() reports this count, so repeated equal states leave it unchanged.
    ++repaints_;
    update();
}

void TTrafficLightLcd::setCaptions(const QString& green, const QString& yellow, const QString& red)
{
    GreenCaption = green;
    YellowCaption = yellow;
    RedCaption = red;
    update();
}

void TTrafficLightLcd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), winColor(kBackColor));
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    // 10 points, grown with the screen's pixels per inch like the rest of the book.
    const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    font.setPointSizeF(10.0 * dpi / 96.0);
    painter.setFont(font);
    // Indexed by state minus 1, in the same green-to-red order as the loop below.
    const QString captions[] = {GreenCaption, YellowCaption, RedCaption};
    for (int lamp = StateGreen; lamp <= StateRed; ++lamp) {
        const QRect circle = lampRect(lamp);
        // With state none, no lamp matches, so all three lamps are drawn as outlines with unlit
        // captions.
        const bool lit = lamp == state_;
        if (lit) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(winColor(litColor(lamp)));
        } else {
            painter.setPen(winColor(kUnlit));
            painter.setBrush(Qt::NoBrush);
        }
        // Shrunk by one pixel on the right and bottom so the drawn circle stays inside the
        // 30-pixel square.
        painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
        painter.setPen(winColor(lit ? kLitCaption : kUnlit));
        // The caption box starts at x 40, right of the lamps, and has the lamp's height; its width
        // is clamped to zero on a widget narrower than 40 pixels.
        const QRect caption(kCaptionLeft, circle.top(), qMax(0, width() - kCaptionLeft), circle.height());
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, captions[lamp - 1]);
    }
}

} // namespace drill_engine
