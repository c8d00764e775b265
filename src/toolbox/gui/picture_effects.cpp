/*
 * Dark-mode effects that rewrite a picture's colour bytes in place, walking scan lines. Each
 * effect first forces one pixel format, so that its byte stepping matches the layout, and sends
 * every scaled channel through roundedByte. DimPicture wraps the dimming for pixmaps and puts the
 * original alpha back. DarkButtonDrawing runs border darkening and then dimming on each button
 * state, and recolours the glyph.
 */
#include "toolbox/gui/picture_effects.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace toolbox {

namespace {

// To nearest, halves to even, limited to a byte.
uchar roundedByte(double value)
{
    // Example: 127.5 becomes 128, but 126.5 becomes 126.
    const double r = std::nearbyint(value);   // default rounding mode: halves to even
    // Negative values, and a NaN (every comparison with it is false), give 0.
    if (!(r > 0))
        return 0;
    return r >= 255 ? 255 : uchar(r);
}

void toFormat(QImage& image, QImage::Format format)
{
    // Converting only when the format differs skips a needless copy of pixels that already fit.
    if (image.format() != format)
        image.convertTo(format);
}

bool isEmpty(const QImage& image) { return image.isNull() || image.width() <= 0 || image.height() <= 0; }

} // namespace

void DimBitmap(QImage& bitmap, double factor)
{
    if (isEmpty(bitmap))
        return;
    // With this format every pixel is exactly three bytes, so the `p += 3` and `w * 3` stepping
    // below is correct; any alpha is dropped.
    toFormat(bitmap, QImage::Format_RGB888);
    const int w = bitmap.width();
    const int h = bitmap.height();

    double luminance = 0;
    qint64 counted = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* p = bitmap.constScanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const int r = p[0], g = p[1], b = p[2];
            // Pure black and pure magenta do not count toward the mean, but the second pass still
            // scales them.
            const bool black = r == 0 && g == 0 && b == 0;
            const bool magenta = r == 255 && g == 0 && b == 255;
            if (black || magenta)
                continue;
            // The weights add up to 1, so the mean stays within 0..255.
            luminance += 0.299 * r + 0.587 * g + 0.114 * b;
            ++counted;
        }
    }
    // Every pixel is black or magenta: the picture stays as converted and is not scaled.
    if (counted == 0)
        return;
    const double mean = luminance / double(counted);
    // Example: mean 200 gives 0.33, so a 200 byte becomes 66; mean 150 gives 0.6 (150 becomes 90);
    // a mean of exactly 180 still takes 0.6.
    double scale = mean > 180 ? 0.33 : mean > 120 ? 0.6 : 1.0;
    scale *= factor;

    for (int y = 0; y < h; ++y) {
        uchar* p = bitmap.scanLine(y);
        // Only w * 3 bytes are touched, so any padding at the end of a scan line stays as it was.
        for (int i = 0; i < w * 3; ++i)
            p[i] = roundedByte(p[i] * scale);
    }
}

void DimPicture(QPixmap& picture, double factor)
{
    if (picture.isNull())
        return;
    // The untouched original is kept because DimBitmap converts to a format without alpha; its
    // alpha is copied back below.
    const QImage original = picture.toImage();
    QImage image = original;
    DimBitmap(image, factor);
    // The effect works on colours alone: a picture drawn on a transparent
    // ground keeps its ground (and its pixel density) instead of turning black.
    if (original.hasAlphaChannel()) {
        // Back to one QRgb per pixel, so the loop can treat each line as an array of QRgb.
        image = image.convertToFormat(QImage::Format_ARGB32);
        // DimBitmap never resizes, so the same x and y address the matching pixel in both images.
        const QImage alpha = original.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const QRgb* from = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(from[x]));
        }
    }
    image.setDevicePixelRatio(original.devicePixelRatio());
    picture = QPixmap::fromImage(image);
}

void RecolorGlyph(QImage& bitmap)
{
    if (isEmpty(bitmap))
        return;
    // Keep an alpha channel where there is one; the effect changes colours only.
    toFormat(bitmap, bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Read after the conversion, so it is the top-left pixel in the 32-bit format.
    const QRgb background = bitmap.pixel(0, 0);
    const int br = qRed(background), bg = qGreen(background), bb = qBlue(background);
    for (int y = 0; y < bitmap.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb pixel = line[x];
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            const int alpha = qAlpha(pixel);
            // Sum of channel differences below 40. Example: background (240,240,240) and pixel
            // (225,245,238) differ by 22, so the pixel is snapped to the background.
            if (std::abs(r - br) + std::abs(g - bg) + std::abs(b - bb) < 40) {
                line[x] = qRgba(br, bg, bb, alpha);
                continue;
            }
            // Example: (200,100,180) has mean 160 and scale 0.3, giving (60,30,54); alpha is kept
            // either way.
            const double scale = (r + g + b) / 3.0 > 150 ? 0.3 : 0.55;
            line[x] = qRgba(roundedByte(r * scale), roundedByte(g * scale), roundedByte(b * scale), alpha);
        }
    }
}

namespace {

// The gradient's scale at one pixel. A picture too small for a middle row or
// column (h2 or w2 of 0) is all middle: fully light (4, 5) or fully dark (6, 7).
double shadeScale(int direction, int x, int y, int w, int h)
{
    const int h2 = h / 2;
    const int w2 = w / 2;
    switch (direction) {
    // x never reaches w, so the far edge is not fully dark: with w 4, x 3 gives 0.25.
    case 0: return 1.0 - double(x) / w;
    case 1: return 1.0 - double(y) / h;
    case 2: return double(x) / w;
    case 3: return double(y) / h;
    // Example with h 10 (h2 5): y 0 gives 0, y 5 gives 1, y 9 gives 0.2.
    case 4: return h2 == 0 ? 1.0 : 1.0 - std::abs(y - h2) / double(h2);
    case 5: return w2 == 0 ? 1.0 : 1.0 - std::abs(x - w2) / double(w2);
    case 6: return h2 == 0 ? 0.0 : std::abs(y - h2) / double(h2);
    case 7: return w2 == 0 ? 0.0 : std::abs(x - w2) / double(w2);
    default: return 1.0;
    }
}

} // namespace

void ShadeBitmap(QImage& bitmap, int direction, bool keepPicture)
{
    if (isEmpty(bitmap))
        return;
    const int w = bitmap.width();
    const int h = bitmap.height();
    // The result is always a new 24-bit image the size of the old one, whatever the input's format
    // was.
    QImage shaded(w, h, QImage::Format_RGB888);
    // Parts of the picture that are transparent show this grey when it is drawn over it.
    shaded.fill(QColor(0x44, 0x44, 0x44));
    if (keepPicture) {
        QPainter painter(&shaded);
        painter.drawImage(0, 0, bitmap);
    }
    for (int y = 0; y < h; ++y) {
        uchar* p = shaded.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const double scale = shadeScale(direction, x, y, w, h);
            // Example: the 0x44 (68) grey under scale 0.5 becomes 34.
            p[0] = roundedByte(p[0] * scale);
            p[1] = roundedByte(p[1] * scale);
            p[2] = roundedByte(p[2] * scale);
        }
    }
    bitmap = shaded;
}

void ShadeImage(QImage& image, int direction)
{
    if (!isEmpty(image))
        ShadeBitmap(image, direction, false);
}

void DarkenBorder(QImage& bitmap, int threshold)
{
    if (isEmpty(bitmap))
        return;
    toFormat(bitmap, QImage::Format_RGB888);
    const int w = bitmap.width();
    const int h = bitmap.height();
    for (int y = 0; y < h; ++y) {
        uchar* p = bitmap.scanLine(y);
        // Rows 0..2 and h-3..h-1: with h 10, these are rows 0, 1, 2, 7, 8 and 9. Below 7 rows,
        // every row counts as an edge.
        const bool edgeRow = y < 3 || y > h - 4;
        for (int x = 0; x < w; ++x, p += 3) {
            if (!edgeRow && x >= 3 && x <= w - 4)
                continue;
            // Integer mean: (80,70,65) sums to 215, 215 / 3 is 71, and 71 > 70 turns the pixel
            // black.
            if ((p[0] + p[1] + p[2]) / 3 > threshold)
                p[0] = p[1] = p[2] = 0;
        }
    }
}

void DarkButtonDrawing(ButtonPictures& button, bool on)
{
    if (!on)
        return;
    // Saved before any picture changes, even when every state is null.
    button.storedFontColor = button.fontColor;
    for (QImage& state : button.states) {
        if (state.isNull())
            continue;
        // Done before dimming: the threshold sees undimmed bytes, and the pixels it blackens then
        // drop out of DimBitmap's mean.
        DarkenBorder(state, 70);
        DimBitmap(state, 1.0);
    }
    // The glyph is only recoloured, never dimmed.
    if (!button.glyph.isNull())
        RecolorGlyph(button.glyph);
}

} // namespace toolbox
