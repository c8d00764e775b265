#pragma once
// A made-up report page for trying the PDF writer without a report: a frame,
// a heading band, colour blocks and rows of "words" (dark bars of varying
// width, as text looks to a compressor). Needs no fonts, so it is drawn
// without a GUI application too. The same page number always gives the same
// picture.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

namespace pdf {

struct SamplePageParts {
    // Solid blocks, as fractions of the page: a red one and a blue one, each
    // the quarter to three quarters of the width, the red one from 20 % to
    // 35 % of the height and the blue one from 40 % to 55 %.
    static QRect redBlock(QSize size);
    static QRect blueBlock(QSize size);
    static constexpr QColor red{200, 30, 30};
    static constexpr QColor blue{30, 60, 200};
};

// Page `pageNumber` (from 1) of the sample, `size` pixels, on white.
// `size` must not be empty.
QImage drawSamplePage(QSize size, int pageNumber);

} // namespace pdf
