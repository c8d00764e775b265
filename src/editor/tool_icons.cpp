/*
 * Draws the command pictures with QPainter on a 16 x 16 grid and hands them out as QIcons whose
 * engine renders them lazily. toolIcon builds two Inks from a palette: the normal one, and a faded
 * disabled one that shares the same button face. ToolIconEngine asks render for a pixmap of one
 * side length. render scales the grid to that side, and drawPicture picks the drawing function.
 * Each finished pixmap is cached per mode and side, so each picture is drawn at most once for a
 * given size and mode.
 */
#include "editor/tool_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <map>

namespace editor {

namespace {

// The colours one picture is drawn in.
struct Ink {
    QColor line;      // outlines and the picture's body
    QColor face;      // the button face behind it
    // Only the disabled ink is faded, so only disabled pictures blend their accents into the face.
    bool faded = false;

    // A touch of colour: as it is, or faded towards the face when disabled.
    QColor accent(const QColor& colour) const
    {
        if (!faded)
            return colour;
        // The mix keeps 45% of the accent and takes 55% of the face. Against a white face, kGreen
        // (46,163,76) becomes about (161,214,174).
        const double keep = 0.45;
        return QColor::fromRgbF(float(colour.redF() * keep + face.redF() * (1 - keep)),
                                float(colour.greenF() * keep + face.greenF() * (1 - keep)),
                                float(colour.blueF() * keep + face.blueF() * (1 - keep)));
    }
    // Round caps and joins keep short strokes soft at the 16-unit scale.
    QPen pen(double width = 1.5) const { return QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
};

const QColor kGreen(46, 163, 76);
const QColor kBlue(58, 128, 214);
const QColor kRed(214, 64, 64);
const QColor kAmber(226, 166, 40);

// Every picture is laid out on a 16 x 16 grid.
void drawNew(QPainter& p, const Ink& ink)
{
    QPainterPath page;
    // The outline runs along the page and cuts the top-right corner diagonally from (9.5,1.5) to
    // (13,5).
    page.moveTo(3, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(13, 5);
    page.lineTo(13, 14.5);
    page.lineTo(3, 14.5);
    page.closeSubpath();
    p.setPen(ink.pen(1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(page);
    // The fold line closes the dog-ear that the cut corner leaves.
    p.drawPolyline(QPolygonF({QPointF(9.5, 1.5), QPointF(9.5, 5), QPointF(13, 5)}));
    // A green plus sign sits on the page.
    p.setPen(QPen(ink.accent(kGreen), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 13));
    p.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 10.5));
}

void drawSave(QPainter& p, const Ink& ink)
{
    p.setPen(ink.pen(1.2));
    // The disk body is filled in the blue accent; the shapes drawn after it sit on top.
    p.setBrush(ink.accent(kBlue));
    p.drawRoundedRect(QRectF(2, 2, 12, 12), 1.5, 1.5);
    // The label and the shutter of a disk.
    p.setBrush(ink.face);
    p.drawRect(QRectF(4.5, 2, 7, 4.5));
    // The shutter slot is filled in the line colour and drawn without an outline.
    p.setBrush(ink.line);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(9, 2.8, 1.6, 3));
    p.setPen(ink.pen(1.2));
    p.setBrush(ink.face);
    // The lower face-coloured rectangle is the disk's label.
    p.drawRect(QRectF(4.5, 9, 7, 5));
}

void drawReload(QPainter& p, const Ink& ink)
{
    p.setPen(ink.pen(1.8));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(2.5, 2.5, 11, 11);
    // Qt measures arc angles in sixteenths of a degree. The arc starts at 100 degrees and sweeps
    // 290 degrees counter-clockwise, leaving a 70-degree gap.
    p.drawArc(circle, 100 * 16, 290 * 16);
    // The arrow head at the arc's open end, pointing along it.
    p.setPen(Qt::NoPen);
    p.setBrush(ink.accent(kGreen));
    p.drawPolygon(QPolygonF({QPointF(8.2, 0.4), QPointF(12.2, 3.0), QPointF(8.2, 5.8)}));
}

void drawPreview(QPainter& p, const Ink& ink)
{
    p.setPen(ink.pen(1.2));
    p.setBrush(ink.accent(kGreen));
    // The play triangle points right.
    p.drawPolygon(QPolygonF({QPointF(3.5, 2), QPointF(13.5, 8), QPointF(3.5, 14)}));
}

void drawArrow(QPainter& p, const Ink& ink, bool up)
{
    QPolygonF arrow({QPointF(8, 1.5), QPointF(14, 8), QPointF(10.3, 8), QPointF(10.3, 14.5), QPointF(5.7, 14.5),
                     QPointF(5.7, 8), QPointF(2, 8)});
    // The down arrow mirrors the up arrow around y = 8 using y → 16 − y, so the tip at (8,1.5)
    // moves to (8,14.5).
    if (!up)
        for (QPointF& point : arrow)
            point.setY(16 - point.y());
    p.setPen(ink.pen(1.2));
    p.setBrush(ink.accent(kBlue));
    p.drawPolygon(arrow);
}

void drawKeycap(QPainter& p, const Ink& ink, const QRectF& cap)
{
    p.setPen(ink.pen(1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(cap, 2, 2);
    // The inner cap is inset more at the bottom (3.2) than at the top (1.4), which leaves a lip
    // under the key top.
    p.drawRoundedRect(cap.adjusted(1.8, 1.4, -1.8, -3.2), 1.2, 1.2);
}

void drawRunTutor(QPainter& p, const Ink& ink)
{
    // The key cap takes the left part of the grid, and the play triangle overlaps its lower right.
    drawKeycap(p, ink, QRectF(1.5, 3, 10, 10));
    p.setPen(ink.pen(1.0));
    p.setBrush(ink.accent(kGreen));
    p.drawPolygon(QPolygonF({QPointF(9, 7), QPointF(15, 10.5), QPointF(9, 14)}));
}

void drawKeyboard(QPainter& p, const Ink& ink)
{
    p.setPen(ink.pen(1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 3.5, 14, 9.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.line);
    // Two rows of five keys are placed 2.2 units apart, so the last key of the second row starts
    // at (11.7,7.7).
    for (int row = 0; row < 2; ++row)
        for (int key = 0; key < 5; ++key)
            p.drawRect(QRectF(2.9 + key * 2.2, 5.5 + row * 2.2, 1.4, 1.4));
    // The amber bar below the key rows is the space bar.
    p.setBrush(ink.accent(kAmber));
    p.drawRect(QRectF(4.8, 10, 6.4, 1.5));
}

void drawSettings(QPainter& p, const Ink& ink)
{
    // A cog: eight square-cut teeth round a ring with a hole.
    QPainterPath cog;
    const QPointF centre(8, 8);
    // The helper converts a radius and angle to a point around the centre. Because y grows
    // downward, larger angles turn clockwise on screen.
    const auto at = [&centre](double radius, double degrees) {
        const double a = degrees * M_PI / 180.0;
        return QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    };
    // Each tooth runs from its root at −17 degrees (radius 5) up to tips at ±9 degrees (radius
    // 7.2) and back down to the root at +17 degrees. Tooth 1, centred at 45 degrees, uses 28, 36,
    // 54 and 62 degrees. Straight lines join the neighbouring roots.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double middle = tooth * 45.0;
        if (tooth == 0)
            cog.moveTo(at(5.0, middle - 17));
        else
            cog.lineTo(at(5.0, middle - 17));
        cog.lineTo(at(7.2, middle - 9));
        cog.lineTo(at(7.2, middle + 9));
        cog.lineTo(at(5.0, middle + 17));
    }
    cog.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 2.3, 2.3);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.line);
    // Subtracting the circle leaves a ring with a real hole, filled without a pen so the edges
    // stay sharp.
    p.drawPath(cog.subtracted(hole));
}

void drawDelete(QPainter& p, const Ink& ink)
{
    // The cross is drawn in faded red when the icon is disabled.
    p.setPen(QPen(ink.accent(kRed), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void drawFind(QPainter& p, const Ink& ink)
{
    p.setPen(ink.pen(1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
    // The handle is thicker than the lens ring and has a round end.
    p.setPen(QPen(ink.line, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

void drawPicture(ToolIcon which, QPainter& p, const Ink& ink)
{
    // A value not listed below draws nothing and leaves a transparent pixmap.
    switch (which) {
    case ToolIcon::New: drawNew(p, ink); return;
    case ToolIcon::Save: drawSave(p, ink); return;
    case ToolIcon::Reload: drawReload(p, ink); return;
    case ToolIcon::Preview: drawPreview(p, ink); return;
    case ToolIcon::MoveUp: drawArrow(p, ink, true); return;
    case ToolIcon::MoveDown: drawArrow(p, ink, false); return;
    case ToolIcon::RunTutor: drawRunTutor(p, ink); return;
    case ToolIcon::Keyboard: drawKeyboard(p, ink); return;
    case ToolIcon::Settings: drawSettings(p, ink); return;
    case ToolIcon::Delete: drawDelete(p, ink); return;
    case ToolIcon::Find: drawFind(p, ink); return;
    }
}

QPixmap render(ToolIcon which, const Ink& ink, int size)
{
    // The transparent fill lets only the picture cover the tool bar or menu behind it.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 16-unit grid onto the pixmap; at 24 pixels one unit is 1.5 pixels.
    p.scale(size / 16.0, size / 16.0);
    drawPicture(which, p, ink);
    return pixmap;
}

// The sizes tool bars and menus ask for; larger requests get the largest.
constexpr int kSizes[] = {16, 22, 24, 32, 48};
// This is the cap on every side that pixmap and actualSize give out, equal to the largest entry of
// kSizes.
constexpr int kLargest = 48;

// Draws a picture only when it is first asked for, at that size and in that
// mode, and keeps it: a window built with twenty commands shows a handful of
// their pictures at one size, and the rest would only delay its first frame.
class ToolIconEngine : public QIconEngine {
public:
    ToolIconEngine(ToolIcon which, const Ink& normal, const Ink& disabled)
        : which_(which), normal_(normal), disabled_(disabled)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // A 64x64 request is drawn at 48, and a 32x24 request at 24.
        const int side = std::min({size.width(), size.height(), kLargest});
        if (side <= 0)
            return QPixmap();
        const bool dim = mode == QIcon::Disabled;
        // Indexing the map creates a null entry the first time, which is rendered just below.
        // Every mode except Disabled shares the normal cache.
        QPixmap& drawn = (dim ? disabledPixmaps_ : normalPixmaps_)[side];
        if (drawn.isNull())
            drawn = render(which_, dim ? disabled_ : normal_, side);
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is scaled to fit the rect, keeping its aspect ratio, and centred. In a 32x24
        // rect, a 24x24 picture is drawn with an offset of (4,0).
        const QPixmap drawn = pixmap(rect.size(), mode, state);
        const QSize shown = drawn.size().scaled(rect.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            drawn);
    }

    // This reports the same side length that pixmap would render for the request.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({size.width(), size.height(), kLargest});
        return QSize(side, side);
    }

    // Only these sizes are advertised, although pixmap renders any side up to 48.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kSizes)
            sizes << QSize(side, side);
        return sizes;
    }

    // The copy carries the cached pixmaps along with the inks.
    QIconEngine* clone() const override { return new ToolIconEngine(*this); }
    QString key() const override { return QStringLiteral("KorvalaToolIcon"); }

private:
    ToolIcon which_;
    Ink normal_;
    Ink disabled_;
    std::map<int, QPixmap> normalPixmaps_;
    std::map<int, QPixmap> disabledPixmaps_;
};

} // namespace

QIcon toolIcon(ToolIcon which, const QPalette& palette)
{
    // Both inks use the active button face, so the disabled accents fade towards the colour the
    // picture actually sits on.
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const Ink normal{palette.color(QPalette::Active, QPalette::ButtonText), face, false};
    const Ink disabled{palette.color(QPalette::Disabled, QPalette::ButtonText), face, true};
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new ToolIconEngine(which, normal, disabled));
}

} // namespace editor
