/*
 * Draws the programs' icons with QPainter on a 64-unit grid, so one drawing serves pixmaps of any
 * size, a multi-size QIcon and an SVG document. draw dispatches on the enum to one of two
 * routines. Each routine paints a shaded key cap through drawKeycap, then places its picture on
 * the face rectangle that drawKeycap returns. The pixmap path scales the painter by size/64; the
 * SVG path paints into a generator whose view box is the same 64-unit grid.
 */
#include "toolbox/gui/program_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QBuffer>
#include <QSvgGenerator>

#include <cmath>

namespace toolbox {

namespace {

// Both pictures are laid out on a 64 x 64 grid.

// A key cap seen slightly from above: a darker skirt, a lighter dished top.
// Returns the top face, where the caller draws the cap's picture.
QRectF drawKeycap(QPainter& p, const QRectF& cap, const QColor& colour)
{
    // A vertical gradient from darker(115) at the top to darker(175) at the bottom, so the skirt
    // darkens downward.
    QLinearGradient skirt(cap.topLeft(), cap.bottomLeft());
    skirt.setColorAt(0, colour.darker(115));
    skirt.setColorAt(1, colour.darker(175));
    p.setPen(QPen(colour.darker(230), 1.5));
    p.setBrush(skirt);
    p.drawRoundedRect(cap, 7, 7);
    // The face is inset 12% on each side, 8% at the top and 20% at the bottom, leaving a thicker
    // skirt below. For the 32-unit cap this makes a face about 24.3 by 23.0.
    const QRectF top = cap.adjusted(cap.width() * 0.12, cap.height() * 0.08, -cap.width() * 0.12, -cap.height() * 0.2);
    QLinearGradient face(top.topLeft(), top.bottomLeft());
    face.setColorAt(0, colour.lighter(135));
    face.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(face);
    p.drawRoundedRect(top, 5, 5);
    return top;
}

void drawCoursewright(QPainter& p)
{
    // The course page, behind and to the right.
    const QRectF page(22, 3, 36, 44);
    // A sheet with its top-right corner cut off 9 units along each edge; the polygon below fills
    // that cut as the folded flap.
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - 9, page.top());
    sheet.lineTo(page.right(), page.top() + 9);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(QColor(120, 128, 140), 1.5));
    p.setBrush(QColor(252, 252, 248));
    p.drawPath(sheet);
    p.setBrush(QColor(222, 226, 232));
    p.drawPolygon(QPolygonF({QPointF(page.right() - 9, page.top()), QPointF(page.right() - 9, page.top() + 9),
                             QPointF(page.right(), page.top() + 9)}));
    p.setPen(QPen(QColor(110, 150, 205), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        const double y = page.top() + 15 + i * 6;
        p.drawLine(QPointF(page.left() + 5, y), QPointF(page.right() - (i % 2 ? 10 : 5), y));
    }

    // The key cap in front, lower left, with an "A" on it.
    const QRectF top = drawKeycap(p, QRectF(2, 30, 32, 32), QColor(52, 96, 168));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // 72% of the face height: about 16 pixels for the 23-unit face.
    font.setPixelSize(int(top.height() * 0.72));
    p.setFont(font);
    p.setPen(QColor(250, 250, 250));
    p.drawText(top, Qt::AlignCenter, QStringLiteral("A"));

    // The pen, across the page's corner: body, ferrule and nib.
    p.save();
    // Saved and restored around this block so the translation and the 45° clockwise turn (y grows
    // downward) do not reach later drawing. The pen is drawn along +y: body from -20 to 4, ferrule
    // from 4 to 8, nib tip at 17.
    p.translate(46, 26);
    p.rotate(45);
    p.setPen(QPen(QColor(120, 60, 10), 1.2));
    p.setBrush(QColor(240, 170, 40));
    p.drawRoundedRect(QRectF(-4, -20, 8, 24), 2, 2);
    p.setBrush(QColor(190, 195, 205));
    p.drawRect(QRectF(-4, 4, 8, 4));
    QPainterPath nib;
    nib.moveTo(-4, 8);
    nib.lineTo(4, 8);
    nib.lineTo(0, 17);
    nib.closeSubpath();
    p.setBrush(QColor(60, 60, 70));
    p.drawPath(nib);
    p.restore();
}

void drawTallyhawk(QPainter& p)
{
    const QRectF top = drawKeycap(p, QRectF(3, 4, 58, 56), QColor(34, 128, 112));

    // The gauge: a half ring in three colours, a needle towards the fast end.
    const QPointF centre(top.center().x(), top.top() + top.height() * 0.52);
    // The cap's face is about 44 units wide, so the radius comes out near 15.
    const double radius = top.width() * 0.34;
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const QColor bands[] = {QColor(230, 80, 70), QColor(245, 200, 60), QColor(120, 215, 110)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(bands[i], 5, Qt::SolidLine, Qt::FlatCap));
        // Angles are in sixteenths of a degree, and a negative span runs clockwise. i 0 draws red
        // from 180° to 120°, yellow follows, and i 2 draws green from 60° to 0°, the right end.
        p.drawArc(ring, int((180 - i * 60) * 16), -60 * 16);
    }
    const double angle = 35 * M_PI / 180.0;   // from the right end of the dial
    p.setPen(QPen(QColor(250, 250, 250), 3, Qt::SolidLine, Qt::RoundCap));
    // The y offset is subtracted because screen y grows downward, so the needle points up and to
    // the right, into the green band.
    p.drawLine(centre, QPointF(centre.x() + radius * 0.9 * std::cos(angle), centre.y() - radius * 0.9 * std::sin(angle)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(centre, 3.2, 3.2);

    // Four tally marks and the fifth across them.
    p.setPen(QPen(QColor(250, 250, 250), 2.4, Qt::SolidLine, Qt::RoundCap));
    const double base = top.bottom() - 3.5;
    const double left = centre.x() - 10;
    // Marks at left, left+6, left+12 and left+18; the stroke below runs from left-3 to left+21,
    // rising 6 units.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(left + i * 6, base - 9), QPointF(left + i * 6, base));
    p.drawLine(QPointF(left - 3, base - 1.5), QPointF(left + 21, base - 7.5));
}

void draw(QPainter& p, ProgramIcon which)
{
    if (which == ProgramIcon::Coursewright)
        drawCoursewright(p);
    else
        drawTallyhawk(p);
}

} // namespace

QPixmap programPixmap(ProgramIcon which, int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap's contents are undefined; filling it first keeps everything outside the
    // drawing transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 64.0, size / 64.0);
    draw(p, which);
    return pixmap;
}

QByteArray programIconSvg(ProgramIcon which)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(64, 64));
    svg.setViewBox(QRectF(0, 0, 64, 64));
    svg.setTitle(which == ProgramIcon::Coursewright ? QStringLiteral("Coursewright") : QStringLiteral("Strikewise"));
    QPainter p(&svg);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, which);
    // The painter is ended before the buffer is read so that the generator has written the whole
    // document.
    p.end();
    return out.data();
}

QIcon programIcon(ProgramIcon which)
{
    QIcon icon;
    // Each size is drawn afresh rather than scaled from one, and QIcon picks the best match for a
    // requested size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(programPixmap(which, size));
    return icon;
}

} // namespace toolbox
