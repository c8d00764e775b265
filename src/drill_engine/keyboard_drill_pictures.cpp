#include "drill_engine/keyboard_drill_pictures.h"

#include <QPainter>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>
#include <array>

namespace drill_engine {

namespace {

constexpr int kHandWidth = 440;
constexpr int kHandHeight = 156;

// The left hand, palm down, fingers up; the right hand is its mirror image
// about the picture's middle. A finger is a rounded bar whose lower end lies
// inside the palm, so the hand's outline runs round palm and fingers as one.
struct FingerShape {
    double centreX, top, width;
};
// Little, ring, middle and index finger of the left hand.
constexpr std::array<FingerShape, 4> kLeftFingers{{{46, 40, 26}, {79, 16, 29}, {112, 6, 30}, {145, 20, 29}}};
constexpr double kFingerBottom = 104;
const QRectF kLeftPalm(30, 74, 144, 78);
constexpr double kPalmRadius = 28;
// The left thumb: a bar from its root in the palm, tilted in towards the
// middle of the picture.
constexpr double kThumbRootX = 150, kThumbRootY = 132, kThumbLength = 78, kThumbWidth = 30, kThumbAngle = -50;
// Where the nail spot sits below a finger's top.
constexpr double kTipDrop = 14;

QPointF mirrored(QPointF point, bool left) { return left ? point : QPointF(kHandWidth - point.x(), point.y()); }

QTransform mirrorFor(bool left)
{
    return left ? QTransform() : QTransform(-1, 0, 0, 1, kHandWidth, 0);
}

QPainterPath palmPath(bool left)
{
    QPainterPath palm;
    palm.addRoundedRect(kLeftPalm, kPalmRadius, kPalmRadius);
    return mirrorFor(left).map(palm);
}

QPainterPath thumbBar(bool left)
{
    QPainterPath bar;
    bar.addRoundedRect(QRectF(-kThumbWidth / 2, -kThumbLength, kThumbWidth, kThumbLength), kThumbWidth / 2,
                       kThumbWidth / 2);
    QTransform place;
    place.translate(kThumbRootX, kThumbRootY);
    place.rotate(-kThumbAngle);
    return mirrorFor(left).map(place.map(bar));
}

// A finger's whole bar, its lower end hidden in the palm.
QPainterPath fingerBar(int finger)
{
    if (finger == 9 || finger == 10)
        return thumbBar(finger == 9);
    const bool left = finger <= 4;
    const FingerShape& f = kLeftFingers[size_t(left ? finger - 1 : 8 - finger)];
    QPainterPath bar;
    bar.addRoundedRect(QRectF(f.centreX - f.width / 2, f.top, f.width, kFingerBottom - f.top), f.width / 2,
                       f.width / 2);
    return mirrorFor(left).map(bar);
}

// One hand's outline: palm, fingers and thumb united, so no line crosses
// the palm where a finger joins it.
QPainterPath handOutline(bool left)
{
    QPainterPath hand = palmPath(left);
    const int first = left ? 1 : 5;
    for (int finger = first; finger < first + 4; ++finger)
        hand = hand.united(fingerBar(finger));
    return hand.united(thumbBar(left)).simplified();
}

struct HandColors {
    QColor skin, skinShade, outline;
};

HandColors colorsFor(HandStyle style)
{
    switch (style) {
    case HandStyle::Dark:
        // A dim hand on a dark page: the finger colours stand out from it.
        return {QColor(0x6B, 0x5E, 0x57), QColor(0x55, 0x4A, 0x45), QColor(0xC9, 0xB8, 0xAE)};
    case HandStyle::LowColor:
        // Flat colours only: a remote-desktop link sends them cheaply.
        return {QColor(0xF0, 0xE0, 0xD0), QColor(0xF0, 0xE0, 0xD0), QColor(Qt::black)};
    case HandStyle::Normal:
        break;
    }
    return {QColor(0xF8, 0xE1, 0xCF), QColor(0xEB, 0xC6, 0xAC), QColor(0x9A, 0x6E, 0x55)};
}

void drawHand(QPainter& p, bool left, const HandColors& c, bool shaded)
{
    const QPainterPath hand = handOutline(left);
    if (shaded) {
        // Lit from above: the finger tips lighter than the wrist.
        QLinearGradient light(0, 0, 0, kHandHeight);
        light.setColorAt(0, c.skin);
        light.setColorAt(1, c.skinShade);
        p.setBrush(light);
    } else {
        p.setBrush(c.skin);
    }
    p.setPen(QPen(c.outline, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hand);
}

} // namespace

QImage handPicture(HandStyle style)
{
    const HandColors c = colorsFor(style);
    QImage image(kHandWidth, kHandHeight, QImage::Format_ARGB32_Premultiplied);
    // Round the hands the page shows through: a ground of the picture's own
    // would stand out as a box on any page colour but the one it was made for.
    image.fill(Qt::transparent);
    QPainter p(&image);
    const bool smooth = style != HandStyle::LowColor;
    p.setRenderHint(QPainter::Antialiasing, smooth);
    drawHand(p, true, c, smooth);
    drawHand(p, false, c, smooth);
    return image;
}

QPainterPath fingerShape(int finger)
{
    if (finger < 1 || finger > 10)
        return {};
    // Only the part outside the palm: a marked finger is coloured where it
    // shows, not in a stripe across the palm.
    const bool left = finger <= 4 || finger == 9;
    return fingerBar(finger).subtracted(palmPath(left));
}

QPoint fingerTip(int finger)
{
    if (finger < 1 || finger > 10)
        return {};
    if (finger == 9 || finger == 10) {
        const bool left = finger == 9;
        QTransform place;
        place.translate(kThumbRootX, kThumbRootY);
        place.rotate(-kThumbAngle);
        return mirrored(place.map(QPointF(0, -kThumbLength + kTipDrop)), left).toPoint();
    }
    const bool left = finger <= 4;
    const FingerShape& f = kLeftFingers[size_t(left ? finger - 1 : 8 - finger)];
    return mirrored(QPointF(f.centreX, f.top + kTipDrop), left).toPoint();
}

QImage lampPicture(bool lit)
{
    QImage image(26, 26, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    p.setBrush(lit ? QColor(0x3C, 0xC8, 0x4A) : QColor(0xD8, 0xD8, 0xD8));
    p.drawEllipse(QRectF(3, 3, 20, 20));
    if (lit) {
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8, 13), QPointF(12, 17), QPointF(18, 9)}));
    }
    return image;
}

QImage groupMarkPicture(bool ok)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ok ? QColor(0x2E, 0xA0, 0x3C) : QColor(0xD0, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    if (ok) {
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
    } else {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return image;
}

} // namespace drill_engine

namespace drill_engine {

QImage indicatorPicture(bool ok)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 2));
    p.setBrush(ok ? QColor(0x2E, 0xA0, 0x3C) : QColor(0xD0, 0x20, 0x20));
    p.drawEllipse(QRectF(2, 2, 36, 36));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (ok) {
        p.drawPolyline(QPolygonF({QPointF(11, 20), QPointF(17, 27), QPointF(29, 13)}));
    } else {
        p.drawLine(QPointF(13, 13), QPointF(27, 27));
        p.drawLine(QPointF(27, 13), QPointF(13, 27));
    }
    return image;
}

} // namespace drill_engine
