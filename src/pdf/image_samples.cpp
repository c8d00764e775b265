#include "image_samples.h"

#include <QPainter>

#include <cstring>

namespace pdf {

namespace {

// A PDF image has no transparency: transparent parts show the white page,
// not whatever colour the transparent pixels happen to hold (mostly black).
QImage onWhite(const QImage& bitmap)
{
    if (!bitmap.hasAlphaChannel())
        return bitmap;
    QImage flat(bitmap.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, bitmap);
    return flat;
}

} // namespace

QByteArray imageSamples(const QImage& bitmap, bool gray)
{
    const QImage image = onWhite(bitmap).convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(image.width()) * (gray ? 1 : 3);
    QByteArray samples;
    samples.resize(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(samples.data() + rowBytes * y, image.constScanLine(y), size_t(rowBytes));
    return samples;
}

} // namespace pdf
