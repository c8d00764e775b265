#pragma once
// Picture effects of the dark mode. All work on the picture in place; the
// colour bytes are red, green and blue. "round" is to nearest, halves to even.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <array>

namespace toolbox {

// Darkens light pictures: scale 0.33 when the mean luminance of the pixels
// that are neither black nor magenta exceeds 180, 0.6 above 120, else 1;
// times `factor`. Every byte becomes round(byte × scale), at most 255.
// Converts the picture to 24-bit colour; an empty picture, or one with no
// counted pixel, is left alone.
void DimBitmap(QImage& bitmap, double factor);
// DimBitmap on a copy of the pixmap's picture, which then replaces it.
void DimPicture(QPixmap& picture, double factor);
// Pixels close to the background colour (the pixel at 0,0) become exactly
// that colour; the others are darkened (× 0.3 when their mean exceeds 150,
// else × 0.55). Converts to 32-bit colour.
void RecolorGlyph(QImage& bitmap);
// Replaces the picture by a 444444 grey (with keepPicture: the picture drawn
// over that grey) scaled by a gradient; direction 0..7 picks the gradient
// (0 light left, 1 light top, 2 light right, 3 light bottom, 4 light middle
// row, 5 light middle column, 6 dark middle row, 7 dark middle column).
void ShadeBitmap(QImage& bitmap, int direction, bool keepPicture);
// ShadeBitmap without keeping the picture, for frame images; nothing for an empty image.
void ShadeImage(QImage& image, int direction);
// Pixels within three pixels of an edge whose mean byte exceeds `threshold`
// become black. Converts to 24-bit colour.
void DarkenBorder(QImage& bitmap, int threshold);

// The pictures of a flat picture button that the dark mode changes.
struct ButtonPictures {
    std::array<QImage, 3> states;   // the state pictures; null ones are skipped
    QImage glyph;                   // null when the button has none
    QColor fontColor;
    QColor storedFontColor;         // set from fontColor when the dark drawing is applied
};
// With on: stores the font colour, darkens the border (threshold 70) and
// dims (factor 1) every state picture, and recolours the glyph.
void DarkButtonDrawing(ButtonPictures& button, bool on);

} // namespace toolbox
