/*
 * Draws the widget's button pictures on 20-pixel transparent canvases in one light ink. The tray
 * icon is a dial drawn at five sizes, each on a 32-unit grid scaled to the pixmap.
 */
#include "monitor/gui/button_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace monitor::gui {

namespace {

constexpr int kButtonPicture = 20;
const QColor kInk(0xe8, 0xee, 0xf4);

QPixmap canvas(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon buttonIcon(ButtonPicture picture)
{
    QPixmap pixmap = canvas(kButtonPicture);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    switch (picture) {
    case ButtonPicture::Pause:
        // Pause and play side by side: the button toggles.
        p.drawRect(QRectF(3, 4, 3, 12));
        p.drawRect(QRectF(8, 4, 3, 12));
        p.drawPolygon(QPolygonF({QPointF(13, 4), QPointF(19, 10), QPointF(13, 16)}));
        break;
    // Three rising bars, 6, 10 and 14 pixels high, all standing on the same baseline at y 17.
    case ButtonPicture::Training:
        p.drawRect(QRectF(3, 11, 3, 6));
        p.drawRect(QRectF(8.5, 7, 3, 10));
        p.drawRect(QRectF(14, 3, 3, 14));
        break;
    case ButtonPicture::Settings:
        p.drawEllipse(QPointF(4, 10), 2, 2);
        p.drawEllipse(QPointF(10, 10), 2, 2);
        p.drawEllipse(QPointF(16, 10), 2, 2);
        break;
    case ButtonPicture::Minimise:
        p.drawRect(QRectF(4, 14, 12, 2.5));
        break;
    }
    return QIcon(pixmap);
}

QIcon trayStateIcon(int state)
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48}) {
        QPixmap pixmap = canvas(size);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaling by size / 32 lets one set of coordinates serve every size: at 16 pixels the
        // 28-unit face is drawn 14 pixels wide.
        p.scale(size / 32.0, size / 32.0);
        // A small dial: blue when normal, green while typing, grey with a
        // bar across when disabled; paused, an amber face with the two bars
        // of a pause sign instead of the needle.
        const QColor face = state == 2   ? QColor(0x2e, 0xa0, 0x4f)
                            : state == 3 ? QColor(0x80, 0x80, 0x80)
                            : state == 4 ? QColor(0xd9, 0x8a, 0x00)
                                         : QColor(0x2f, 0x6f, 0xc0);
        // Any state other than 2, 3 or 4 draws the normal blue face with the needle to the upper
        // left.
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(face);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        if (state == 4) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(10.5, 9, 4, 14));
            p.drawRect(QRectF(17.5, 9, 4, 14));
            // Painting ends before the pixmap goes into the icon, and continue skips the needle
            // for the paused face.
            p.end();
            icon.addPixmap(pixmap);
            continue;
        }
        p.setPen(QPen(state == 3 ? QColor(0xd0, 0xd0, 0xd0) : QColor(Qt::white), 3, Qt::SolidLine, Qt::RoundCap));
        // The needle pivots at (16, 17): toward the upper right while typing, toward the upper
        // left otherwise.
        p.drawLine(QPointF(16, 17), state == 2 ? QPointF(24, 9) : QPointF(10, 9));
        if (state == 3) {
            // The red slash runs corner to corner across the grey face, drawn over the needle.
            p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(7, 25), QPointF(25, 7));
        }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace monitor::gui
