#include "drill_engine/keyboard_drill_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace drill_engine {

namespace {

constexpr int kHandWidth = 440;
constexpr int kHandHeight = 156;

// Finger tips, left little to right little, then left and right thumb. The
// hands mirror each other about the picture's middle.
constexpr std::array<QPoint, 10> kTips{{{28, 52},
                                        {62, 24},
                                        {98, 14},
                                        {134, 26},
                                        {306, 26},
                                        {342, 14},
                                        {378, 24},
                                        {412, 52},
                                        {180, 92},
                                        {260, 92}}};

struct HandColors {
    QColor skin, outline, background;
};

HandColors colorsFor(HandStyle style)
{
    switch (style) {
    case HandStyle::Dark:
        return {QColor(0x5A, 0x5F, 0x66), QColor(0xC8, 0xCC, 0xD2), QColor(0x2B, 0x2B, 0x2B)};
    case HandStyle::LowColor:
        // Flat colours only: a remote-desktop link sends them cheaply.
        return {QColor(Qt::white), QColor(Qt::black), QColor(Qt::white)};
    case HandStyle::Normal:
        break;
    }
    return {QColor(0xF6, 0xDC, 0xC8), QColor(0x8C, 0x6A, 0x58), QColor(0xFF, 0xFF, 0xFF)};
}

void drawHand(QPainter& p, bool left)
{
    // One hand: a palm and four fingers reaching up to their tips, a thumb
    // reaching in towards the middle.
    const int first = left ? 0 : 4;
    QPainterPath hand;
    const QRectF palm = left ? QRectF(20, 70, 140, 80) : QRectF(280, 70, 140, 80);
    hand.addRoundedRect(palm, 24, 24);
    for (int i = 0; i < 4; ++i) {
        const QPoint tip = kTips[size_t(first + i)];
        hand.addRoundedRect(QRectF(tip.x() - 14, tip.y() - 12, 28, palm.top() - tip.y() + 30), 14, 14);
    }
    const QPoint thumb = kTips[left ? 8 : 9];
    hand.addRoundedRect(QRectF(left ? thumb.x() - 50 : thumb.x() - 14, thumb.y() - 14, 64, 28), 14, 14);
    p.drawPath(hand.simplified());
}

} // namespace

QImage handPicture(HandStyle style)
{
    const HandColors c = colorsFor(style);
    QImage image(kHandWidth, kHandHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(c.background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, style != HandStyle::LowColor);
    p.setPen(QPen(c.outline, 2));
    p.setBrush(c.skin);
    drawHand(p, true);
    drawHand(p, false);
    return image;
}

QPoint fingerTip(int finger)
{
    if (finger < 1 || finger > int(kTips.size()))
        return {};
    return kTips[size_t(finger - 1)];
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
