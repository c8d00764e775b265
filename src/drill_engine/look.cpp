/*
 * Every font comes from one helper that sets family, pixel size, weight and a PreferMatch
 * sans-serif hint. The colour getters pass the look constants through winColor.
 */
#include "drill_engine/look.h"

#include "drill_engine/win_color.h"

namespace drill_engine::look {

namespace {

QFont dejaVu(const char* family, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // No fallback to whatever the machine prefers: the named family or its
    // fontconfig substitute.
    font.setStyleHint(QFont::SansSerif, QFont::PreferMatch);
    return font;
}

} // namespace

QFont interfaceFont()
{
    return dejaVu("DejaVu Sans", 13);
}

QFont buttonFont()
{
    return dejaVu("DejaVu Sans", 13, QFont::Bold);
}

QFont titleFont(int pointSize)
{
    // The default 20 points become (20*96+36)/72 = 27 pixels.
    return dejaVu("DejaVu Sans", pixelsOfPoints(pointSize), QFont::DemiBold);
}

QFont menuFont()
{
    // 10 points give 13 pixels, the same size as interfaceFont.
    return dejaVu("DejaVu Sans", pixelsOfPoints(10));
}

QFont textFont(int pixelSize)
{
    return dejaVu("DejaVu Sans Mono", pixelSize);
}

QFont canvasFont()
{
    // 13 points become (1248+36)/72 = 17 pixels, rounded down by integer division.
    return dejaVu("DejaVu Sans", pixelsOfPoints(13), QFont::Bold);
}

QFont gameWordFont(bool devanagari, int pixelSize, bool bold)
{
    return dejaVu(devanagari ? "Noto Sans Devanagari" : "DejaVu Serif", pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QColor textColor()
{
    return winColor(kTextColor);
}

QColor drillBackColor()
{
    return winColor(kDrillBackColor);
}

QColor cardColor()
{
    return winColor(kCardColor);
}

} // namespace drill_engine::look
