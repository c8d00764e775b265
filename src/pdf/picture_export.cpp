#include "picture_export.h"

#include "pdf_print.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>

namespace pdf {

namespace {

// The page image of a PDF when a printer was used, and the PDF page it is
// placed on (in PDF units).
constexpr QSize kPrinterPageImage{768, 1014};
constexpr int kPdfPageWidth = 788;
constexpr int kPdfPageHeight = 1044;

// The page drawn stretched onto a white image of `imageSize`.
QImage renderPage(const QPicture& page, QSize pageSize, QSize imageSize)
{
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(imageSize.width()) / pageSize.width(), double(imageSize.height()) / pageSize.height());
    painter.drawPicture(0, 0, page);
    painter.end();
    return image;
}

ExportOutcome failure(const QString& text) { return ExportOutcome{false, text}; }

} // namespace

bool isBitmapName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
}

ExportOutcome SavePicturesAsPdf(const QList<QPicture>& pages, QSize pageSize, bool printerUsed,
                                const QString& title, const QString& fileName)
{
    if (pageSize.isEmpty())
        return failure(QStringLiteral("The pages have no size; nothing was saved."));
    if (pages.isEmpty())
        return failure(QStringLiteral("There are no pages to save."));
    const QSize imageSize = printerUsed ? kPrinterPageImage : pageSize;

    TPDFPrint writer;
    writer.FFileCompress = true;
    writer.TITLE = title;
    writer.FileName = fileName;
    writer.SetPageWidth(kPdfPageWidth);
    writer.SetPageHeight(kPdfPageHeight);
    writer.BeginDoc();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.NewPage();
        writer.ImageOut(0, 0, renderPage(pages.at(i), pageSize, imageSize));
    }
    if (!writer.EndDoc())
        return failure(writer.errorString());
    return ExportOutcome{true, {}};
}

ExportOutcome SavePictureAsBmp(const QPicture& page, QSize pageSize, const QString& fileName)
{
    if (pageSize.isEmpty())
        return failure(QStringLiteral("The page has no size; nothing was saved."));
    // RGB32 is what Qt's BMP writer stores as 24 bits per pixel.
    const QImage image = renderPage(page, pageSize, pageSize);
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        return failure(QStringLiteral("The bitmap \"%1\" could not be created: %2").arg(fileName, out.errorString()));
    if (!image.save(&out, "BMP")) {
        out.cancelWriting();
        return failure(QStringLiteral("The bitmap \"%1\" could not be written: %2").arg(fileName, out.errorString()));
    }
    if (!out.commit())
        return failure(QStringLiteral("The bitmap \"%1\" could not be saved: %2").arg(fileName, out.errorString()));
    return ExportOutcome{true, {}};
}

ExportOutcome SavePictures(const QList<QPicture>& pages, QSize pageSize, bool printerUsed, const QString& title,
                           const QString& fileName)
{
    if (!isBitmapName(fileName))
        return SavePicturesAsPdf(pages, pageSize, printerUsed, title, fileName);
    if (pages.isEmpty())
        return failure(QStringLiteral("There are no pages to save."));
    return SavePictureAsBmp(pages.first(), pageSize, fileName);
}

} // namespace pdf
