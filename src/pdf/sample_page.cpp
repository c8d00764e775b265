#include "sample_page.h"

#include <QPainter>

namespace pdf {

QRect SamplePageParts::redBlock(QSize size)
{
    return QRect(QPoint(size.width() / 4, size.height() * 20 / 100),
                 QPoint(size.width() * 3 / 4 - 1, size.height() * 35 / 100 - 1));
}

QRect SamplePageParts::blueBlock(QSize size)
{
    return QRect(QPoint(size.width() / 4, size.height() * 40 / 100),
                 QPoint(size.width() * 3 / 4 - 1, size.height() * 55 / 100 - 1));
}

QImage drawSamplePage(QSize size, int pageNumber)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int w = size.width();
    const int h = size.height();
    const int margin = qMax(1, w / 24);

    painter.setPen(QPen(Qt::black, qMax(1, w / 400)));
    painter.drawRect(QRect(margin, margin, w - 2 * margin, h - 2 * margin));
    painter.fillRect(QRect(margin, margin, w - 2 * margin, qMax(1, h / 20)), QColor(220, 220, 220));
    // The page number as that many small squares in the heading band.
    const int mark = qMax(2, h / 60);
    for (int i = 0; i < qMin(pageNumber, 40); ++i)
        painter.fillRect(QRect(margin + mark * (2 * i + 1), margin + mark / 2, mark, mark), Qt::black);

    painter.fillRect(SamplePageParts::redBlock(size), SamplePageParts::red);
    painter.fillRect(SamplePageParts::blueBlock(size), SamplePageParts::blue);

    // Rows of "words" below the blocks, their widths from a fixed sequence.
    quint32 seed = 12345u + quint32(pageNumber);
    const int rowHeight = qMax(3, h / 60);
    const int wordHeight = qMax(1, rowHeight * 2 / 3);
    for (int y = h * 60 / 100; y + rowHeight < h - margin * 2; y += rowHeight) {
        int x = margin * 2;
        while (true) {
            seed = seed * 1103515245u + 12345u;
            const int wordWidth = qMax(2, int((seed >> 16) % 60u) * w / 768 + 3);
            if (x + wordWidth >= w - margin * 2)
                break;
            painter.fillRect(QRect(x, y, wordWidth, wordHeight), QColor(40, 40, 40));
            x += wordWidth + qMax(1, w / 128);
        }
    }
    return image;
}

} // namespace pdf
