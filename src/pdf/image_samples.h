#pragma once
// The sample bytes of a PDF image: rows from top to bottom without padding,
// three bytes per pixel (red, green, blue), or one gray byte per pixel.
// Transparent parts are taken as lying on white.
#include <QByteArray>
#include <QImage>

namespace pdf {

QByteArray imageSamples(const QImage& image, bool gray);

} // namespace pdf
