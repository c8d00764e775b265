#include "drill_engine/bubble_stg.h"

#include "drill_engine/dark_mode.h"
#include "drill_engine/win_color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <initializer_list>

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

// The outline of a cloud: round puffs on a flat base, one shape.
QPainterPath puffs(std::initializer_list<QRectF> rounds, const QRectF& base)
{
    QPainterPath shape;
    shape.addRoundedRect(base, base.height() / 2, base.height() / 2);
    for (const QRectF& round : rounds) {
        QPainterPath puff;
        puff.addEllipse(round);
        shape = shape.united(puff);
    }
    return shape;
}

// A cloud of overlapping puffs on a flat base, 103 x 41. Shaded from a
// lighter top to a deeper bottom with a soft rim; `flat` draws it in plain
// colours (a remote session sends those far more cheaply).
QImage cloudPicture(const QColor& body, const QColor& rim, bool flat, bool sun = false)
{
    QImage image(103, 41, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, !flat);
    if (sun) {
        // The sun peeks out behind the cloud's right shoulder.
        const QColor gold(0xFF, 0xC8, 0x2E);
        p.setPen(flat ? Qt::NoPen : QPen(gold.darker(115), 1));
        p.setBrush(gold);
        p.drawEllipse(QRectF(62, 0.5, 30, 30));
        p.setPen(QPen(gold, 2));
        for (int i = 0; i < 6; ++i) {
            const double a = -0.2 + i * 0.55;
            p.drawLine(QPointF(77 + 17 * std::cos(a), 15.5 - 17 * std::sin(a)),
                       QPointF(77 + 21 * std::cos(a), 15.5 - 21 * std::sin(a)));
        }
    }
    const QPainterPath shape = puffs({QRectF(4, 16, 30, 22), QRectF(18, 6, 32, 30), QRectF(40, 2, 34, 34),
                                      QRectF(64, 12, 32, 26)},
                                     QRectF(12, 24, 78, 15));
    p.setPen(QPen(rim, flat ? 1 : 1.3));
    if (flat) {
        p.setBrush(body);
    } else {
        QLinearGradient shade(0, 2, 0, 39);
        shade.setColorAt(0, body.lighter(112));
        shade.setColorAt(0.6, body);
        shade.setColorAt(1, body.darker(118));
        p.setBrush(shade);
    }
    p.drawPath(shape);
    return image;
}

// A lamp of missed clouds: a small cloud outline, off; a dark cloud with a
// lightning bolt, on.
QImage cloudLamp(bool on, bool dark)
{
    QImage image(21, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        puffs({QRectF(1.5, 7, 9, 8), QRectF(5, 3, 10, 10), QRectF(10.5, 6, 9, 9)}, QRectF(3, 10, 15, 6));
    const QColor rim = dark ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x60, 0x60, 0x60);
    const QColor off = dark ? QColor(0x3A, 0x3A, 0x3A) : QColor(0xF4, 0xF4, 0xF4);
    p.setPen(QPen(rim, 1.1));
    p.setBrush(on ? QColor(0x4A, 0x4E, 0x5E) : off);
    p.drawPath(shape);
    if (on) {
        QPolygonF bolt;
        bolt << QPointF(11, 9) << QPointF(7.5, 14.5) << QPointF(10, 14.5) << QPointF(8.5, 19.5) << QPointF(13.5, 13)
             << QPointF(11, 13) << QPointF(12.5, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xD2, 0x1F));
        p.drawPolygon(bolt);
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
    // On the dark page the clouds dim a little, as the bubbles do.
    const auto tone = [dark](const QColor& c) { return dark ? c.darker(118) : c; };
    // The thunder cloud keeps its grey and gets a light rim in the night
    // sky, where a dark rim would vanish.
    const QColor white = tone(QColor(0xFB, 0xFC, 0xFF)), grey = tone(QColor(0x80, 0x86, 0x94)),
                 darkGrey = dark ? QColor(0x5A, 0x5F, 0x70) : QColor(0x4C, 0x50, 0x5E);
    const QColor rim = dark ? QColor(0xB8, 0xBE, 0xCC) : QColor(0x44, 0x4A, 0x5A);
    const QColor greyRim = dark ? rim : rim.darker(120);
    const QColor darkRim = dark ? rim : QColor(0x2A, 0x2C, 0x34);
    WhiteCloud = cloudPicture(white, rim, false);
    GrayCloud = cloudPicture(grey, greyRim, false);
    DarkCloud = cloudPicture(darkGrey, darkRim, false);
    BonusCloud = cloudPicture(white, rim, false, true);
    WhiteCloudLowColor = cloudPicture(white, rim, true);
    GrayCloudLowColor = cloudPicture(grey, greyRim, true);
    DarkCloudLowColor = cloudPicture(darkGrey, darkRim, true);
    BonusCloudLowColor = cloudPicture(white, rim, true, true);
    CloudOff = cloudLamp(false, dark);
    CloudOn = cloudLamp(true, dark);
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
