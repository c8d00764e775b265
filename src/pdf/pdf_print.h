#pragma once
// TPDFPrint: a small PDF 1.4 writer. Every page holds raster images placed
// by ImageOut; the six standard Type 1 fonts are carried as resources. The
// object layout is fixed because other programs compare our files byte for
// byte with the tutor's own:
//   1 Info, page p's content stream 2p and its length 2p + 1, Outlines, the
//   six fonts, Pages P (Kids P + m + 2 + i), Resources R = P + 1, the images
//   R + 1 .. R + m, the Page objects, the Catalog; then the xref table of
//   20-byte lines, the trailer, startxref and %%EOF. Every line ends in CR LF.
//   The layout holds any number of pages and images: a long report is
//   written whole.
//
// Needs QtGui (QImage) and zlib, no widgets, so that command-line tools write
// PDFs too.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace pdf {

enum class TPDFFontName {
    poHelvetica, poHelveticaBold, poHelveticaOblique, poHelveticaBoldOblique,
    poCourier, poCourierBold, poCourierOblique, poCourierBoldOblique,
    poTimesRoman, poTimesBold, poTimesItalic, poTimesBoldItalic,
    poSymbol, poZapfDingbats,
};

struct TPDFFont {
    TPDFFontName Name = TPDFFontName::poCourier;
    int Size = 12;
};

// A printer's page as BeginPrint takes it over (PDF units).
struct PrinterPage {
    int width = 0;
    int height = 0;
};

class TPDFPrint {
public:
    TPDFPrint();
    ~TPDFPrint();
    TPDFPrint(const TPDFPrint&) = delete;
    TPDFPrint& operator=(const TPDFPrint&) = delete;

    // Where EndDoc saves the document; nothing is saved when empty.
    QString FileName;
    QString TITLE;
    QString Author = QStringLiteral("Application");
    QString Creator = QStringLiteral("Coursewright");   // a generic application label
    QString Keywords = QStringLiteral("PDF, Report");
    QString Subject = QStringLiteral("Report");
    QString Producer = QStringLiteral("Modern PDF Creator");
    int LineWidth = 1;
    bool FFileCompress = true;
    bool DisablePrinter = false;
    bool DisablePDF = false;
    TPDFFont Font;

    int PageNumber() const;
    int ImageCount() const;
    // Whether BeginPrint found a printer (the page size is then the printer's).
    bool UsePrinter() const;
    // Whether a document is begun and not yet ended or abandoned.
    bool Printing() const;
    int PageWidth() const;
    int PageHeight() const;
    // Values of 0 or less are ignored: they would give pages without area.
    void SetPageWidth(int width);
    void SetPageHeight(int height);

    void BeginDoc();
    void BeginPreview();
    // Takes the printer's page size when there is a printer.
    void BeginPrint(std::optional<PrinterPage> printer);
    void NewPage();
    // Places the image with its top-left corner at X, Y (PDF units from the
    // page's top-left), scaled as a 96-ppi screen picture. A null image is
    // ignored.
    void ImageOut(int X, int Y, const QImage& bitmap);
    void DrawBitmap(int X, int Y, const QImage& bitmap) { ImageOut(X, Y, bitmap); }
    // Finishes the document. With FileName set, writes it through a temporary
    // file and a rename; false (and errorString) when that fails or when the
    // document could not be completed, and an existing file is left as it was.
    bool EndDoc();
    void AbortDoc();

    // The bytes of the last document EndDoc finished.
    const QByteArray& document() const;
    QString errorString() const;

    // The creation time written to the Info dictionary (tests fix it).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

private:
    struct State;
    State* d;
};

} // namespace pdf
