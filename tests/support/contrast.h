#pragma once
// How well something drawn stands out from what is behind it, measured as
// the WCAG contrast ratio: (L1 + 0.05) / (L2 + 0.05) of the two relative
// luminances, 1 for equal colours, 21 for black on white. Text wants 4.5,
// the parts of a control 3.
#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace testsupport {

inline double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

inline double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A pixel of a picture with transparency laid over `background`.
inline QColor over(const QColor& pixel, const QColor& background)
{
    const double a = pixel.alphaF();
    return QColor::fromRgbF(float(pixel.redF() * a + background.redF() * (1 - a)),
                            float(pixel.greenF() * a + background.greenF() * (1 - a)),
                            float(pixel.blueF() * a + background.blueF() * (1 - a)));
}

// The mean contrast of a picture's ink (its pixels at least half opaque)
// against `background`; 1 for a picture with no ink.
inline double inkContrast(const QImage& picture, const QColor& background)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 128)
                continue;
            sum += contrastRatio(over(pixel, background), background);
            ++count;
        }
    return count ? sum / count : 1.0;
}

// The strongest contrast any pixel of `area` (an opaque picture) has against `background`.
inline double strongestContrast(const QImage& picture, const QRect& area, const QColor& background)
{
    double best = 1.0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, contrastRatio(picture.pixelColor(x, y), background));
    return best;
}

} // namespace testsupport
