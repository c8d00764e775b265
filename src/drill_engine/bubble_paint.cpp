/*
 * Draws bubble-game frames with QPainter. PaintBubbleScene clears the image to the background,
 * then draws the living bobs and, over them, the living bubbles, each through DrawBubble.
 * DrawBubble uses a prebuilt picture where one fits and a flat circle otherwise.
 */
#include "drill_engine/bubble_paint.h"

#include "drill_engine/bubble_stg.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "drill_run/wordtris_rules.h"

#include <QPainter>

namespace drill_engine {

namespace {

// $BBGGRR colours.
constexpr quint32 kBigBob = 0xFFEEEE, kSmallBob = 0xFFDDDD;
constexpr quint32 kStyle2 = 0xFF3F35, kStyle3 = 0x4F01FF, kStyle4 = 0xCC8866, kStyleOther = 0x07B970;
constexpr quint32 kOuterRing = 0x00FFFF, kInnerRing = 0x0088FF;

QColor circleColour(int style)
{
    // Styles 2, 3 and 4 have their own colours. Any other style, including 1, takes kStyleOther.
    switch (style) {
    case 3:
        return winColor(kStyle3);
    case 2:
        return winColor(kStyle2);
    case 4:
        return winColor(kStyle4);
    default:
        return winColor(kStyleOther);
    }
}

QFont clusterFont(const QString& cluster)
{
    const int pixels = look::pixelsOfPoints(16);
    // Digit clusters get the bold interface font. Other clusters get the game word font, chosen by
    // whether they are Devanagari. Both are 16 points converted to pixels.
    if (drill_run::bubbles::isDigits(cluster)) {
        QFont font = look::interfaceFont();
        font.setPixelSize(pixels);
        font.setBold(true);
        return font;
    }
    return look::gameWordFont(drill_run::wordtris::isDevanagari(cluster), pixels);
}

} // namespace

void DrawBubble(QPainter& painter, const drill_run::Tbubble& bubble, const TBubbleStg& pictures)
{
    const QRectF box(bubble.x, bubble.y, bubble.Size, bubble.Size);
    painter.setRenderHint(QPainter::Antialiasing);
    // Bobs are plain circles with no cluster or highlight. Sizes above 5 take kBigBob, the rest
    // kSmallBob.
    if (bubble.Little) {
        QColor colour = winColor(bubble.Size > 5 ? kBigBob : kSmallBob);
        if (pictures.dark())
            colour.setAlpha(70);   // faint on the dark page, like on the light one
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(box);
        return;
    }
    // The pictures are drawn at their own size, so only bubbles of the standard size with styles 1
    // to 3 use them. All others become flat circles.
    if (bubble.Size == drill_run::bubbles::kBubbleSize && bubble.Style >= 1 && bubble.Style <= 3) {
        painter.drawImage(QPointF(bubble.x, bubble.y), pictures.Bubble(bubble.Style));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(circleColour(bubble.Style));
        painter.drawEllipse(box);
    }
    if (bubble.Highlighted) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(winColor(kOuterRing), 4));
        // The highlight is two rings outside the bubble: a 4-pixel ring 8 pixels out and a 2-pixel
        // ring 3 pixels out.
        painter.drawEllipse(box.adjusted(-8, -8, 8, 8));
        painter.setPen(QPen(winColor(kInnerRing), 2));
        painter.drawEllipse(box.adjusted(-3, -3, 3, 3));
    }
    painter.setFont(clusterFont(bubble.vCluster));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, bubble.vCluster);
}

void PaintBubbleScene(QImage& back, const QColor& background, const QList<drill_run::Tbubble>& bobs,
                      const QList<drill_run::Tbubble>& bubbles, const TBubbleStg& pictures)
{
    back.fill(background);
    QPainter painter(&back);
    for (const drill_run::Tbubble& bob : bobs)
        if (bob.vAlive)
            DrawBubble(painter, bob, pictures);
    for (const drill_run::Tbubble& bubble : bubbles)
        if (bubble.vAlive)
            DrawBubble(painter, bubble, pictures);
}

} // namespace drill_engine
