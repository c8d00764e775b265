#include "pdf_print.h"

#include "deflate.h"
#include "image_samples.h"
#include "pdf_string.h"

#include <QSaveFile>

namespace pdf {

namespace {

// Images are placed as screen pictures of this many pixels per inch, whatever
// the screen, so that a page image covers the same part of every PDF page.
constexpr qint64 kImagePixelsPerInch = 96;
// Above this many pixels an image is stored as one gray byte per pixel.
constexpr qint64 kMaxColourPixels = 999'999;

const char* const kFontNames[] = {"Helvetica", "Helvetica-Bold", "Times-Roman",
                                  "Times-Bold", "Courier",        "Courier-Bold"};

struct StoredImage {
    int width = 0;
    int height = 0;
    bool gray = false;
    QByteArray samples;   // deflated
};

} // namespace

struct TPDFPrint::State {
    int pageWidth = 612;
    int pageHeight = 792;
    int pageNumber = 0;
    bool open = false;
    bool usePrinter = false;

    QByteArray file;                  // the document so far
    QList<qint64> objectOffsets;      // start of object k at index k - 1
    QList<int> pageContentNumbers;    // content object of each page
    QByteArray pageOperators;         // the current page's drawing operators
    QList<StoredImage> images;
    QString failure;                  // the first thing that went wrong in this document

    QByteArray document;
    QString errorString;

    int nextObjectNumber() const { return int(objectOffsets.size()) + 1; }

    // Drops the document being written (not the last finished one).
    void forgetDocument()
    {
        file.clear();
        objectOffsets.clear();
        pageContentNumbers.clear();
        pageOperators.clear();
        images.clear();
        failure.clear();
    }

    void line(const QByteArray& text)
    {
        file += text;
        file += "\r\n";
    }

    int beginObject()
    {
        const int number = nextObjectNumber();
        objectOffsets.append(file.size());
        line(QByteArray::number(number) + " 0 obj");
        return number;
    }

    void fail(const QString& text)
    {
        if (failure.isEmpty())
            failure = text;
    }

    void openContentStream(bool compress)
    {
        const int number = beginObject();
        pageContentNumbers.append(number);
        line("<< /Length " + QByteArray::number(number + 1) + " 0 R");
        if (compress)
            line("/Filter [/FlateDecode]");
        line(" >>");
        line("stream");
    }

    // Writes the page's operators into its content stream and the stream's
    // length as the next object.
    void closeContentStream(bool compress)
    {
        QByteArray data = pageOperators;
        pageOperators.clear();
        if (compress) {
            Deflated deflated = deflateBytes(data);
            if (!deflated.ok)
                fail(QStringLiteral("Page %1 could not be compressed: %2").arg(pageContentNumbers.size()).arg(deflated.error));
            data = deflated.bytes;
        }
        file += data;
        line("");
        line("endstream");
        line("endobj");
        beginObject();
        line(QByteArray::number(data.size()));
        line("endobj");
    }
};

TPDFPrint::TPDFPrint() : d(new State) {}

TPDFPrint::~TPDFPrint() { delete d; }

int TPDFPrint::PageNumber() const { return d->pageNumber; }
int TPDFPrint::ImageCount() const { return int(d->images.size()); }
bool TPDFPrint::UsePrinter() const { return d->usePrinter; }
bool TPDFPrint::Printing() const { return d->open; }
int TPDFPrint::PageWidth() const { return d->pageWidth; }
int TPDFPrint::PageHeight() const { return d->pageHeight; }

void TPDFPrint::SetPageWidth(int width)
{
    if (width > 0)
        d->pageWidth = width;
}

void TPDFPrint::SetPageHeight(int height)
{
    if (height > 0)
        d->pageHeight = height;
}

const QByteArray& TPDFPrint::document() const { return d->document; }
QString TPDFPrint::errorString() const { return d->errorString; }

void TPDFPrint::BeginDoc()
{
    d->forgetDocument();
    d->errorString.clear();
    d->pageNumber = 1;
    d->open = true;

    d->line("%PDF-1.4");
    d->beginObject();
    d->line("<<");
    d->line("/Producer " + pdfTextString(Producer));
    d->line("/Author " + pdfTextString(Author));
    d->line("/CreationDate (D:" + now().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")");
    d->line("/Creator " + pdfTextString(Creator));
    if (!Keywords.isEmpty())
        d->line("/Keywords " + pdfTextString(Keywords));
    d->line("/Subject " + pdfTextString(Subject));
    d->line("/Title " + pdfTextString(TITLE));
    d->line(">>");
    d->line("endobj");
    d->openContentStream(FFileCompress);
}

void TPDFPrint::BeginPreview()
{
    d->usePrinter = false;
    BeginDoc();
}

void TPDFPrint::BeginPrint(std::optional<PrinterPage> printer)
{
    d->usePrinter = printer.has_value() && !DisablePrinter;
    if (d->usePrinter) {
        SetPageWidth(printer->width);
        SetPageHeight(printer->height);
    }
    BeginDoc();
}

void TPDFPrint::NewPage()
{
    if (!d->open)
        return;
    d->closeContentStream(FFileCompress);
    d->openContentStream(FFileCompress);
    ++d->pageNumber;
}

void TPDFPrint::ImageOut(int X, int Y, const QImage& bitmap)
{
    if (!d->open || bitmap.isNull())
        return;
    StoredImage image;
    image.width = bitmap.width();
    image.height = bitmap.height();
    image.gray = qint64(image.width) * image.height > kMaxColourPixels;
    Deflated deflated = deflateBytes(imageSamples(bitmap, image.gray));
    if (!deflated.ok)
        d->fail(QStringLiteral("Image %1 could not be compressed: %2").arg(d->images.size() + 1).arg(deflated.error));
    image.samples = std::move(deflated.bytes);
    d->images.append(std::move(image));

    // A screen picture at 96 ppi: 8 and 10.625 are the page's width and
    // height in inches that the page units are scaled to.
    const qint64 w = qint64(bitmap.width()) * d->pageWidth / (kImagePixelsPerInch * 8);
    const qint64 h = qint64(bitmap.height()) * d->pageHeight * 8 / (kImagePixelsPerInch * 85);
    QByteArray& ops = d->pageOperators;
    ops += "q\r\n";
    ops += QByteArray::number(w) + " 0 0 " + QByteArray::number(h) + ' ' + QByteArray::number(X) + ' '
           + QByteArray::number(d->pageHeight - Y - h) + " cm\r\n";
    ops += "/Im" + QByteArray::number(d->images.size()) + " Do\r\n";
    ops += "Q\r\n";
}

bool TPDFPrint::EndDoc()
{
    if (!d->open) {
        d->errorString = QStringLiteral("No PDF document was begun.");
        return false;
    }
    d->closeContentStream(FFileCompress);
    d->open = false;
    if (!d->failure.isEmpty()) {
        d->errorString = d->failure;
        AbortDoc();
        return false;
    }

    const int pages = int(d->pageContentNumbers.size());
    const int imageCount = int(d->images.size());

    const int outlines = d->beginObject();
    d->line("<< /Type /Outlines");
    d->line("/Count 0");
    d->line(">>");
    d->line("endobj");

    QList<int> fonts;
    for (int k = 1; k <= 6; ++k) {
        fonts.append(d->beginObject());
        d->line("<< /Type /Font");
        d->line("/Subtype /Type1");
        d->line("/Name /F" + QByteArray::number(k));
        d->line(QByteArray("/BaseFont /") + kFontNames[k - 1]);
        d->line("/Encoding /WinAnsiEncoding");
        d->line(">>");
        d->line("endobj");
    }

    const int pagesObject = d->beginObject();
    const int resources = pagesObject + 1;
    d->line("<< /Type /Pages");
    d->line("/Kids [");
    for (int i = 0; i < pages; ++i)
        d->line(QByteArray::number(pagesObject + imageCount + 2 + i) + " 0 R");
    d->line("]");
    d->line("/Count " + QByteArray::number(pages));
    d->line(">>");
    d->line("endobj");

    d->beginObject();
    d->line("<< /ProcSet [ /PDF /Text /ImageC]");
    d->line("/XObject << ");
    for (int i = 1; i <= imageCount; ++i)
        d->line("/Im" + QByteArray::number(i) + ' ' + QByteArray::number(resources + i) + " 0 R");
    d->line(">>");
    d->line("/Font << ");
    for (int k = 1; k <= 6; ++k)
        d->line("/F" + QByteArray::number(k) + ' ' + QByteArray::number(fonts.at(k - 1)) + " 0 R ");
    d->line(">>");
    d->line(">>");
    d->line("endobj");

    for (int i = 0; i < imageCount; ++i) {
        StoredImage& image = d->images[i];
        d->beginObject();
        d->line("<< /Type /XObject");
        d->line("/Subtype /Image");
        d->line("/Width " + QByteArray::number(image.width));
        d->line("/Height " + QByteArray::number(image.height));
        d->line(image.gray ? "/ColorSpace /DeviceGray" : "/ColorSpace /DeviceRGB");
        d->line("/BitsPerComponent 8");
        d->line("/Length " + QByteArray::number(image.samples.size()));
        d->line("/Name /Im" + QByteArray::number(i + 1));
        d->line("/Filter [/FlateDecode]");
        d->line(">>");
        d->line("stream");
        d->file += image.samples;
        image.samples = QByteArray();
        d->line("");
        d->line("endstream");
        d->line("endobj");
    }

    const QByteArray mediaBox =
        "/MediaBox [ 0 0 " + QByteArray::number(d->pageWidth) + ' ' + QByteArray::number(d->pageHeight) + "]";
    for (int i = 0; i < pages; ++i) {
        d->beginObject();
        d->line("<< /Type /Page");
        d->line("/Parent " + QByteArray::number(pagesObject) + " 0 R");
        d->line(mediaBox);
        d->line("/Contents " + QByteArray::number(d->pageContentNumbers.at(i)) + " 0 R");
        d->line("/Resources " + QByteArray::number(resources) + " 0 R");
        d->line(">>");
        d->line("endobj");
    }

    const int catalog = d->beginObject();
    d->line("<< /Type /Catalog");
    d->line("/Pages " + QByteArray::number(pagesObject) + " 0 R");
    d->line("/Outlines " + QByteArray::number(outlines) + " 0 R");
    d->line(">>");
    d->line("endobj");

    const qint64 xref = d->file.size();
    const int size = int(d->objectOffsets.size()) + 1;
    d->line("xref");
    d->line("0 " + QByteArray::number(size));
    d->line("0000000000 65535 f");
    for (const qint64 offset : std::as_const(d->objectOffsets))
        d->line(QByteArray::number(offset).rightJustified(10, '0') + " 00000 n");
    d->line("trailer");
    d->line("<< /Size " + QByteArray::number(size));
    d->line("/Root " + QByteArray::number(catalog) + " 0 R");
    d->line("/Info 1 0 R");
    d->line(">>");
    d->line("startxref");
    d->line(QByteArray::number(xref));
    d->line("%%EOF");

    d->document = std::move(d->file);
    AbortDoc();
    if (FileName.isEmpty())
        return true;

    // Written next to the old file and renamed over it only when complete,
    // so that a failed save leaves the old document as it was.
    QSaveFile out(FileName);
    if (!out.open(QIODevice::WriteOnly)) {
        d->errorString = QStringLiteral("The PDF file \"%1\" could not be created: %2").arg(FileName, out.errorString());
        return false;
    }
    if (out.write(d->document) != d->document.size()) {
        d->errorString = QStringLiteral("The PDF file \"%1\" could not be written: %2").arg(FileName, out.errorString());
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        d->errorString = QStringLiteral("The PDF file \"%1\" could not be saved: %2").arg(FileName, out.errorString());
        return false;
    }
    return true;
}

void TPDFPrint::AbortDoc()
{
    d->open = false;
    d->forgetDocument();
}

} // namespace pdf
