/*
 * Builds test documents from a writer whose clock always returns fixedTime, so the creation date
 * is the same on every run; documentOfPages places one white image at 0,0 per page, starting a new
 * page before all but the first, and yields empty bytes when EndDoc fails.
 */
#include "pdf_fixtures.h"

namespace pdftest {

QDateTime fixedTime() { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); }

void prepare(pdf::TPDFPrint& writer, QSize page)
{
    writer.now = [] { return fixedTime(); };
    writer.SetPageWidth(page.width());
    writer.SetPageHeight(page.height());
}

QImage solidImage(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray documentOfPages(int pages, QSize image, QSize page, const QString& title)
{
    pdf::TPDFPrint writer;
    prepare(writer, page);
    writer.TITLE = title;
    writer.BeginDoc();
    const QImage picture = solidImage(image);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.NewPage();
        writer.ImageOut(0, 0, picture);
    }
    if (!writer.EndDoc())
        return {};
    return writer.document();
}

} // namespace pdftest
