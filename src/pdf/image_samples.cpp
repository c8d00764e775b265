#include "image_samples.h"

#include <cstring>

namespace pdf {

QByteArray imageSamples(const QImage& bitmap, bool gray)
{
    const QImage image = bitmap.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(image.width()) * (gray ? 1 : 3);
    QByteArray samples;
    samples.resize(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(samples.data() + rowBytes * y, image.constScanLine(y), size_t(rowBytes));
    return samples;
}

} // namespace pdf
