#include "drill_engine/bubble_stg.h"

#include "drill_engine/dark_mode.h"
#include "drill_engine/win_color.h"

#include <QPainter>
#include <QRadialGradient>

namespace drill_engine {

namespace {

// $BBGGRR colours of the styles.
constexpr quint32 kNormal = 0x07B970, kFast = 0xFF3F35, kFastest = 0x4F01FF;

// A glossy sphere: the colour deepens towards the rim, a soft light spot
// up left, a thin darker outline.
QImage bubblePicture(const QColor& colour)
{
    QImage image(42, 42, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball(1, 1, 40, 40);
    QRadialGradient body(QPointF(16, 14), 28);
    body.setColorAt(0, colour.lighter(135));
    body.setColorAt(0.7, colour);
    body.setColorAt(1, colour.darker(140));
    p.setBrush(body);
    p.setPen(QPen(colour.darker(170), 1.2));
    p.drawEllipse(ball);
    QRadialGradient shine(QPointF(14, 11), 9);
    shine.setColorAt(0, QColor(255, 255, 255, 170));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QRectF(5, 3, 18, 15));
    return image;
}

QImage lampPicture(bool on, bool dark)
{
    QImage image(21, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rim = dark ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x60, 0x60, 0x60);
    const QColor off = dark ? QColor(0x3A, 0x3A, 0x3A) : QColor(0xF4, 0xF4, 0xF4);
    p.setPen(QPen(rim, 1.2));
    p.setBrush(on ? QColor(0xE8, 0x3A, 0x2E) : off);
    p.drawEllipse(QRectF(2.5, 2, 16, 16));
    // An escaped bubble: a small ring on the lit lamp.
    if (on) {
        p.setPen(QPen(Qt::white, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(7, 6.5, 7, 7));
    }
    return image;
}

QColor styleColour(quint32 bgr, bool dark)
{
    // The dark page dims the bright styles a little, so that the white
    // letters keep their contrast.
    const QColor colour = winColor(bgr);
    return dark ? colour.darker(115) : colour;
}

} // namespace

TBubbleStg::TBubbleStg(bool dark) : dark_(dark)
{
    Bubble1 = bubblePicture(styleColour(kNormal, dark));
    Bubble2 = bubblePicture(styleColour(kFast, dark));
    Bubble3 = bubblePicture(styleColour(kFastest, dark));
    BubbleOff = lampPicture(false, dark);
    BubbleOn = lampPicture(true, dark);
}

const QImage& TBubbleStg::Bubble(int style) const
{
    switch (style) {
    case 2:
        return Bubble2;
    case 3:
        return Bubble3;
    default:
        return Bubble1;
    }
}

} // namespace drill_engine
