#include "typing_data/gui/key_painter.h"

#include "typing_data/gui/keyboard_palette.h"
#include "toolbox/gui/win_color.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace typing_data::gui {

namespace {

using toolbox::winColor;

constexpr quint32 kErrorColor = 0x4C00E6;
constexpr quint32 kWasOkColor = 0x00BC6F;
constexpr quint32 kBevelOutline = 0x808080;

// Rounding to the nearest integer, halves to even.
int roundEven(double value) { return int(std::nearbyint(value)); }

struct BodyColors {
    quint32 face, border, light, dark, gloss, font;
    bool bevel;
};

BodyColors bodyColors(const TKeyInfoExt& key, const TKeyColors& c)
{
    const bool active = key.Active || key.AlwaysActive;
    if (key.HighLight || (!key.Hint && key.Red))
        return {c.MarkClr, c.MarkBorderClr, c.MarkHiClr, c.MarkLoClr, c.MarkRefClr, c.MarkFontColor, active};
    if (key.Hint)
        return {c.HintClr, c.HintBorderClr, c.HintHiClr, c.HintLoClr, c.HintRefClr, c.HintFontColor, active};
    if (active)
        return {c.KeyClr, c.KeyBorderClr, c.KeyHiClr, c.KeyLoClr, c.KeyRefClr, c.KeyFontColor, true};
    return {c.DisabledClr, c.DisabledBorderClr, 0, 0, 0, c.DisabledFontClr, false};
}

void drawBody(QPainter& p, int w, int h, const BodyColors& b)
{
    // A 1-px border around the whole picture, the face inside it.
    p.fillRect(0, 0, w, h, winColor(b.border));
    p.fillRect(1, 1, w - 2, h - 2, winColor(b.face));
    if (!b.bevel)
        return;
    // Light left (5 px) and top (3 px) edges, a dark right and bottom edge,
    // and the gloss over the upper part of the face.
    p.fillRect(QRect(QPoint(1, 1), QPoint(4, h - 2)), winColor(b.light));
    p.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, 2)), winColor(b.light));
    const QPolygon edge({QPoint(w - 2, 1), QPoint(w - 5, 3), QPoint(w - 5, h - 7), QPoint(5, h - 7),
                         QPoint(1, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 1)});
    p.setPen(winColor(kBevelOutline));
    p.setBrush(winColor(b.dark));
    p.drawPolygon(edge);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(QPoint(5, 3), QPoint(w - 5, roundEven(0.45 * h) - 1)), winColor(b.gloss));
}

void drawNipple(QPainter& p, int w, int h)
{
    const int a = roundEven(0.15 * w);
    const int x = (w - a) / 2;
    const int y = roundEven(0.65 * h);
    p.setPen(QColor(Qt::white));
    p.drawLine(x, y, x + a - 1, y);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawLine(x + 1, y + 1, x + a, y + 1);
}

QFont captionFont(const QString& family, int pixelSize, bool bold = true)
{
    QFont font(family);
    font.setPixelSize(qMax(1, pixelSize));
    font.setBold(bold);
    return font;
}

// The serif face a lone "I" or "l" is drawn in, so it cannot be read as the
// other letter.
const QString& serifFamily()
{
    static const QString family = QStringLiteral("DejaVu Serif");
    return family;
}

void drawText(QPainter& p, const QFont& font, int x, int top, const QString& text)
{
    p.setFont(font);
    p.drawText(x, top + QFontMetrics(font).ascent(), text);
}

// The inked shape of a text drawn with its baseline origin at (0, 0).
QRect inkOf(const QFont& font, const QString& text)
{
    const QRect ink = QFontMetrics(font).tightBoundingRect(text);
    // A blank caption has no ink: it takes a dot's room so it still has a place.
    return ink.isEmpty() ? QRect(0, -1, 1, 1) : ink;
}

// The caption's baseline origin that puts its ink's corner at `corner`.
QPoint originFor(const QRect& ink, QPoint corner, bool right, bool bottom)
{
    const int x = right ? corner.x() - ink.right() : corner.x() - ink.left();
    const int y = bottom ? corner.y() - ink.bottom() : corner.y() - ink.top();
    return QPoint(x, y);
}

void drawCaptions(QPainter& p, const TKeyInfoExt& key, const KeyLook& look, int w, int h)
{
    const QString caption0 = key.getCaption(0);
    const QString caption1 = key.getCaption(1);
    const bool twoLevel = !caption0.isEmpty() && !caption1.isEmpty() && !look.keyBowl
                          && caption0.left(1).toUpper() != caption1;
    if (twoLevel) {
        const TwoLevelCaptions places = layoutTwoLevelCaptions(caption1, caption0, look, w, h);
        p.setFont(places.upperFont);
        p.drawText(places.upperOrigin, caption1);
        p.setFont(places.lowerFont);
        p.drawText(places.lowerOrigin, caption0);
        return;
    }
    if (caption0.isEmpty())
        return;
    int size = key.smallFont ? look.smallFontSize : look.normalFontSize;
    if (look.explicitSize != 0)
        size = look.explicitSize;
    QFont font = captionFont(look.fontFamily, size);
    if (QFontMetrics(font).horizontalAdvance(caption0) > w - 8)
        font = captionFont(QStringLiteral("DejaVu Sans"), 11, false);
    const bool oneChar = caption0.size() == 1;
    if (oneChar && !caption1.isEmpty()) {
        const QString upper = caption0.toUpper();
        if (upper == QLatin1String("I")) {
            font.setFamily(serifFamily());
            font.setPixelSize(font.pixelSize() + 1);
            drawText(p, font, 6, 2, upper);
        } else {
            drawText(p, font, 6, 3, upper);
        }
        return;
    }
    if (caption0 == QLatin1String("I")) {
        font.setFamily(serifFamily());
        font.setPixelSize(font.pixelSize() + 2);
        drawText(p, font, 6, 2, caption0);
        return;
    }
    if (caption0 == QLatin1String("l"))
        font.setFamily(serifFamily());
    drawText(p, font, 6, 3, caption0);
}

void drawFrame(QPainter& p, int w, int h, quint32 color)
{
    QPen pen(winColor(color));
    pen.setWidth(3);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
}

void drawErrorSlash(QPainter& p, int w, int h)
{
    QPen pen(winColor(kErrorColor));
    pen.setWidth(2);
    p.setPen(pen);
    p.drawLine(5, h - 7, w - 5, 3);
}

} // namespace

QRect keyFace(int w, int h)
{
    // Inside the light left and top edges and above the dark bottom edge.
    return QRect(QPoint(5, 3), QPoint(w - 5, h - 7));
}

TwoLevelCaptions layoutTwoLevelCaptions(const QString& upper, const QString& lower, const KeyLook& look, int w, int h)
{
    const QRect face = keyFace(w, h);
    const bool punctuation = lower == QLatin1String(",") || lower == QLatin1String(".");
    const int upperSize = look.indexFontSize;
    // A comma or full stop is a speck at the index size.
    const int lowerSize = punctuation ? look.normalFontSize : look.indexFontSize;
    constexpr int kSmallest = 6;
    TwoLevelCaptions out;
    // Printed keycaps put the Shift character above the plain one; a key too
    // low for two lines puts them in opposite corners; a key too small even
    // for that gets smaller type. Inked shapes are compared, not line boxes,
    // so "=" and "+" count as what they are.
    for (int shrink = 0;; ++shrink) {
        out.upperFont = captionFont(look.fontFamily, qMax(kSmallest, upperSize - shrink));
        out.lowerFont = captionFont(look.fontFamily, qMax(kSmallest, lowerSize - shrink));
        const QRect upperInk = inkOf(out.upperFont, upper);
        const QRect lowerInk = inkOf(out.lowerFont, lower);
        out.upperOrigin = originFor(upperInk, face.topLeft(), false, false);
        out.upperInk = upperInk.translated(out.upperOrigin);
        for (const bool corners : {false, true}) {
            out.lowerOrigin = originFor(lowerInk, corners ? face.bottomRight() : face.bottomLeft(), corners, true);
            out.lowerInk = lowerInk.translated(out.lowerOrigin);
            // One pixel of key between the two, and both on the face.
            const bool apart = !out.upperInk.adjusted(-1, -1, 1, 1).intersects(out.lowerInk);
            const bool onFace = face.contains(out.upperInk) && face.contains(out.lowerInk);
            if (apart && onFace)
                return out;
        }
        if (qMax(upperSize, lowerSize) - shrink <= kSmallest)
            return out;   // the smallest readable type: as good as it gets
    }
}

QImage drawKey(const TKeyInfoExt& key, const KeyLook& look)
{
    const int w = qMax(1, key.Width);
    const int h = qMax(1, key.Height);
    const QSize size = look.size.isValid() && !look.size.isEmpty() ? look.size : QSize(w, h);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Everything below is laid out on the key's own grid; a scaled key is
    // drawn through the painter so that its captions are set at the shown size.
    if (size != QSize(w, h)) {
        p.scale(double(size.width()) / w, double(size.height()) / h);
        p.setRenderHint(QPainter::TextAntialiasing);
    }

    const bool marked = key.HighLight || key.Hint;
    if (key.PictureKey) {
        const bool showMarked = marked || (key.Error && key.HighlightError);
        const QImage& picture = showMarked && !look.markedPicture.isNull() ? look.markedPicture : look.picture;
        p.drawImage(QRect(0, 0, w, h), picture);
        if (key.Error && !marked)
            drawErrorSlash(p, w, h);
        return image;
    }

    const TKeyColors colors = keyColors(key.Finger, look.dark, look.oneColor);
    const BodyColors body = bodyColors(key, colors);
    drawBody(p, w, h, body);
    if (key.Nipple)
        drawNipple(p, w, h);
    p.setPen(winColor(body.font));
    drawCaptions(p, key, look, w, h);
    if (key.Error && !marked)
        drawErrorSlash(p, w, h);
    if ((key.WasError && !marked) || key.Red)
        drawFrame(p, w, h, kErrorColor);
    if (key.WasOK && !marked)
        drawFrame(p, w, h, kWasOkColor);
    return image;
}

} // namespace typing_data::gui
