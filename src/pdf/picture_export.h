#pragma once
// Saving preview pages: every page as a PDF page image, or the first page as
// a 24-bit bitmap. Both write through a temporary file and a rename, so a
// failed save leaves an existing file untouched.
#include <QList>
#include <QPicture>
#include <QSize>
#include <QString>

namespace pdf {

struct ExportOutcome {
    bool ok = false;
    QString error;     // for the message box when !ok
};

// `pageSize` is the pages' size in pixels. With `printerUsed`, each page is
// drawn onto a white 768 x 1014 image, otherwise onto one of the page's own
// size; the PDF pages measure 788 x 1044.
ExportOutcome SavePicturesAsPdf(const QList<QPicture>& pages, QSize pageSize, bool printerUsed,
                                const QString& title, const QString& fileName);

// Page 1 only, at the page's own size on white.
ExportOutcome SavePictureAsBmp(const QPicture& page, QSize pageSize, const QString& fileName);

// True for a file name that SavePictures should write as a bitmap (".bmp" in any case).
bool isBitmapName(const QString& fileName);

// What the preview's Save does with the name the user chose: page 1 as a
// bitmap for a ".bmp" name, else every page as a PDF.
ExportOutcome SavePictures(const QList<QPicture>& pages, QSize pageSize, bool printerUsed, const QString& title,
                           const QString& fileName);

} // namespace pdf
