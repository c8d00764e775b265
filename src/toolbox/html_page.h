#pragma once
// The HTML of a course page made safe for the viewer before it gets it.
//
// Qt's HTML import and layout take time out of all proportion on some pages:
// a picture or table cell of absurd width or height keeps the layout busy for
// minutes, deep nesting costs time with the square of its depth, and a very
// long page takes half a minute. So a page is cut to kMaxPageChars (with a
// note saying so), loses its NUL characters, has every width, height and
// spacing held to the viewer's size, and keeps no more than kMaxNesting open
// elements; everything else is left as the author wrote it.
#include <QSize>
#include <QString>

namespace toolbox {

struct HtmlPageLimits {
    static constexpr qsizetype kMaxPageChars = 256 * 1024;
    static constexpr int kMaxNesting = 500;
    // Column and row spans beyond this are held to it.
    static constexpr int kMaxSpan = 100;
};

// The note that ends a page cut to kMaxPageChars.
QString pageCutNote();

// `html` as the viewer of `viewerSize` may be given it. Idempotent: a
// prepared page comes back unchanged.
QString prepareHtmlPage(const QString& html, QSize viewerSize);

} // namespace toolbox
