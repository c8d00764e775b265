// What the writer puts into its objects: image samples and colour spaces,
// Info strings, the page size at the end, the cap on images, and the
// document's life cycle.
#include "pdf_file_reader.h"
#include "pdf_fixtures.h"

#include "pdf/pdf_print.h"
#include "pdf/pdf_string.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using pdf::TPDFPrint;
using pdftest::inflate;
using pdftest::PdfFile;
using pdftest::readPdf;

namespace {

// A document of one page holding `image`.
PdfFile oneImage(const QImage& image)
{
    // A failing EndDoc is reported with its error text, but the bytes are still parsed, so the
    // later checks show what was written.
    TPDFPrint writer;
    pdftest::prepare(writer);
    writer.BeginDoc();
    writer.ImageOut(0, 0, image);
    EXPECT_TRUE(writer.EndDoc()) << writer.errorString().toStdString();
    return readPdf(writer.document());
}

} // namespace

TEST(PdfImages, SamplesAreRgbRowsFromTheTop)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0xFF, 0x00, 0x00));
    image.setPixel(1, 0, qRgb(0x00, 0xFF, 0x00));
    image.setPixel(0, 1, qRgb(0x00, 0x00, 0xFF));
    image.setPixel(1, 1, qRgb(0x12, 0x34, 0x56));
    const PdfFile f = oneImage(image);
    bool ok = false;
    // In a one-page document the single image is object 13. Its samples are three bytes per pixel,
    // top row first and left to right within a row.
    EXPECT_EQ(inflate(f.streamData(13), &ok), QByteArray::fromHex("FF0000" "00FF00" "0000FF" "123456"));
    EXPECT_TRUE(ok);
}

TEST(PdfImages, RowsCarryNoPadding)
{
    // 3 px wide: 9 bytes a row, where a QImage row of RGB888 has 12.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    image.setPixel(2, 1, qRgb(7, 8, 9));
    // The 9-byte rows follow one another directly, with no fill between them.
    EXPECT_EQ(inflate(oneImage(image).streamData(13)), QByteArray::fromHex("010203010203010203" "010203010203070809"));
}

TEST(PdfImages, TransparentPartsAreWhite)
{
    // Transparent, half-transparent black (0x80 alpha over white:
    // 255 - 255 * 128 / 255 = 127, within rounding), opaque red.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0x80));
    image.setPixel(2, 0, qRgba(0xFF, 0, 0, 0xFF));
    const QByteArray samples = inflate(oneImage(image).streamData(13));
    // Three pixels at three bytes each make 9; no alpha bytes are written.
    ASSERT_EQ(samples.size(), 9);
    EXPECT_EQ(samples.left(3), QByteArray::fromHex("FFFFFF"));
    for (int i = 3; i < 6; ++i)
        EXPECT_NEAR(quint8(samples.at(i)), 127, 1) << i;
    EXPECT_EQ(samples.mid(6), QByteArray::fromHex("FF0000"));
}

struct ColourCase {
    const char* name;
    QSize size;
    bool gray;
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class PdfColourSpace : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PdfColourSpace, ImagesAboveNineHundredNinetyNineThousandNineHundredNinetyNinePixelsAreGray)
{
    const ColourCase& c = GetParam();
    const PdfFile f = oneImage(pdftest::solidImage(c.size, QColor(0x80, 0x80, 0x80)));
    const QByteArray dict = f.dictionary(13);
    // Including the CRLF in the match makes sure the value is exactly that name and not a longer
    // one.
    EXPECT_TRUE(dict.contains(c.gray ? "/ColorSpace /DeviceGray\r\n" : "/ColorSpace /DeviceRGB\r\n")) << dict.toStdString();
    // The product is taken in qint64 so that width times height cannot overflow an int.
    const qint64 pixels = qint64(c.size.width()) * c.size.height();
    // One gray byte or three colour bytes per pixel, all 0x80.
    EXPECT_EQ(inflate(f.streamData(13)), QByteArray(pixels * (c.gray ? 1 : 3), char(0x80)));
}

// Each case's name becomes its test name through the lambda.
INSTANTIATE_TEST_SUITE_P(Cases, PdfColourSpace,
                         ::testing::Values(
                             // 1000 * 1000 = 1,000,000 > 999,999
                             ColourCase{"million", {1000, 1000}, true},
                             // 999 * 1001 = 999,999: not above
                             ColourCase{"limit", {999, 1001}, false},
                             // the page image of a report: 778,752 pixels
                             ColourCase{"virtual_page", {768, 1014}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    QString text;
    QByteArray written;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class PdfInfoString : public ::testing::TestWithParam<TextCase> {};

TEST_P(PdfInfoString, IsEscapedOrHex)
{
    const TextCase& c = GetParam();
    // The string built by pdfTextString alone must match what the writer puts into the Info
    // dictionary, object 1.
    EXPECT_EQ(pdf::pdfTextString(c.text), c.written);

    TPDFPrint writer;
    pdftest::prepare(writer);
    writer.TITLE = c.text;
    writer.Author = c.text;
    writer.BeginDoc();
    ASSERT_TRUE(writer.EndDoc());
    const QByteArray info = readPdf(writer.document()).dictionary(1);
    // Title and Author get the same text, and each must stand on its own CRLF-delimited line.
    EXPECT_TRUE(info.contains("\r\n/Title " + c.written + "\r\n")) << info.toStdString();
    EXPECT_TRUE(info.contains("\r\n/Author " + c.written + "\r\n")) << info.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfInfoString,
    ::testing::Values(TextCase{"plain", QStringLiteral("Report"), "(Report)"},
                      TextCase{"empty", QString(), "()"},
                      TextCase{"open_parenthesis", QStringLiteral("Smith (Jr"), "(Smith \\(Jr)"},
                      TextCase{"backslash_and_close", QStringLiteral("a\\b)"), "(a\\\\b\\))"},
                      // tab is octal 011, CR 015, LF 012
                      TextCase{"control", QStringLiteral("a\tb\r\nc"), "(a\\011b\\015\\012c)"},
                      TextCase{"umlaut", QStringLiteral("\u00C4"), "<FEFF00C4>"},
                      // S m i t h ␠ ( J r ␠ \ ␠ Ä: no escapes needed inside hex
                      TextCase{"title_of_the_fault", QStringLiteral("Smith (Jr \\ \u00C4"),
                               "<FEFF0053006D00690074006800200028004A00720020005C002000C4>"},
                      // U+1F600 is the surrogate pair D83D DE00
                      TextCase{"astral", QString::fromUtf8("\xF0\x9F\x98\x80"), "<FEFFD83DDE00>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfInfo, KeywordsOnlyWhenNotEmpty)
{
    TPDFPrint writer;
    pdftest::prepare(writer);
    writer.Keywords.clear();
    writer.Creator = QStringLiteral("Tool");
    writer.BeginDoc();
    ASSERT_TRUE(writer.EndDoc());
    // With Keywords cleared, no /Keywords line appears at all; the other values come from the
    // fixtures.
    EXPECT_EQ(readPdf(writer.document()).dictionary(1),
              QByteArray("<<\r\n/Producer (Modern PDF Creator)\r\n/Author (Application)\r\n"
                         "/CreationDate (D:20260304050607)\r\n/Creator (Tool)\r\n/Subject (Report)\r\n"
                         "/Title ()\r\n>>\r\n"));
}

TEST(PdfPageSize, DefaultsAndTheSizeAtEndDocGiveTheMediaBox)
{
    TPDFPrint writer;
    // The defaults are the US Letter size in points, 8.5 by 11 inches at 72 points per inch.
    EXPECT_EQ(writer.PageWidth(), 612);
    EXPECT_EQ(writer.PageHeight(), 792);
    EXPECT_EQ(writer.Font.Name, pdf::TPDFFontName::poCourier);
    EXPECT_EQ(writer.Font.Size, 12);
    EXPECT_TRUE(writer.FFileCompress);
    // A fixed time and no compression leave the content streams readable as plain text.
    writer.now = pdftest::fixedTime;
    writer.FFileCompress = false;
    writer.BeginDoc();
    writer.ImageOut(0, 0, pdftest::solidImage({768, 1014}));
    writer.NewPage();
    writer.SetPageWidth(500);
    writer.SetPageHeight(0);    // ignored: a page needs an area
    // Negative heights are ignored too, so the height stays 792 until 700 is set.
    writer.SetPageHeight(-3);
    writer.SetPageHeight(700);
    ASSERT_TRUE(writer.EndDoc());
    const PdfFile f = readPdf(writer.document());
    // Placed while the page was 612 x 792 (see the default_page placement) ...
    EXPECT_EQ(f.streamData(2), QByteArray("q\r\n612 0 0 787 0 5 cm\r\n/Im1 Do\r\nQ\r\n"));
    // ... but both pages take the size that held at the end.
    EXPECT_TRUE(f.dictionary(f.entries - 3).contains("/MediaBox [ 0 0 500 700]\r\n"));
    EXPECT_TRUE(f.dictionary(f.entries - 2).contains("/MediaBox [ 0 0 500 700]\r\n"));
}

TEST(PdfPageSize, BeginPrintTakesThePrinterPageWhenThereIsAPrinter)
{
    TPDFPrint writer;
    // A given printer page sets the page size and turns on UsePrinter. Passing nullopt, or setting
    // DisablePrinter, keeps 612 by 792.
    writer.BeginPrint(pdf::PrinterPage{595, 842});
    EXPECT_TRUE(writer.UsePrinter());
    EXPECT_EQ(writer.PageWidth(), 595);
    EXPECT_EQ(writer.PageHeight(), 842);
    writer.AbortDoc();

    TPDFPrint none;
    none.BeginPrint(std::nullopt);
    EXPECT_FALSE(none.UsePrinter());
    EXPECT_EQ(none.PageWidth(), 612);

    TPDFPrint disabled;
    disabled.DisablePrinter = true;
    disabled.BeginPrint(pdf::PrinterPage{595, 842});
    EXPECT_FALSE(disabled.UsePrinter());
    EXPECT_EQ(disabled.PageHeight(), 792);
}

TEST(PdfImageCap, FiveHundredImagesAreWrittenAndEveryDoNamesOne)
{
    TPDFPrint writer;
    pdftest::prepare(writer);
    writer.FFileCompress = false;
    writer.BeginDoc();
    const QImage dot = pdftest::solidImage({1, 1}, Qt::black);
    for (int i = 0; i < 500; ++i)
        writer.ImageOut(0, 0, dot);
    ASSERT_TRUE(writer.EndDoc()) << writer.errorString().toStdString();
    // n = 1, m = 500: P = 11, Resources 12, images 13..512, page 513, Catalog 514.
    const PdfFile f = readPdf(writer.document());
    // The xref table also counts the free object 0, so objects 0 to 514 make 515 entries.
    ASSERT_EQ(f.entries, 515);
    const QByteArray content = f.streamData(2);
    EXPECT_EQ(content.count(" Do\r\n"), 500);
    EXPECT_TRUE(content.contains("/Im500 Do"));
    // Resources, object 12, maps each image name to its object; Im500 is the 500th image, 13 + 499
    // = 512.
    EXPECT_TRUE(f.dictionary(12).contains("/Im500 512 0 R\r\n"));
    EXPECT_TRUE(f.dictionary(512).contains("/Name /Im500\r\n"));
}

TEST(PdfImageCap, AReportOfMoreThanFiveHundredPagesIsWrittenWhole)
{
    // Such a report once failed to save at all; now every page is written.
    testsupport::TempDir dir;
    // The file already exists with other content, and the saved bytes must equal document(), so
    // EndDoc replaces it entirely.
    const QString path = dir.write(QStringLiteral("report.pdf"), "old report");
    TPDFPrint writer;
    pdftest::prepare(writer);
    writer.FFileCompress = false;
    writer.FileName = path;
    writer.BeginDoc();
    const QImage dot = pdftest::solidImage({1, 1}, Qt::black);
    constexpr int kPages = 601;
    for (int i = 0; i < kPages; ++i) {
        if (i > 0)
            writer.NewPage();
        writer.ImageOut(0, 0, dot);
    }
    // ImageCount keeps counting past 500 images.
    EXPECT_EQ(writer.ImageCount(), kPages);
    ASSERT_TRUE(writer.EndDoc()) << writer.errorString().toStdString();
    EXPECT_FALSE(writer.Printing());
    const QByteArray saved = testsupport::readFile(path);
    ASSERT_EQ(saved, writer.document());
    // n = 601 pages, m = 601 images: contents 2..1203 (with their lengths),
    // Outlines 1204, fonts 1205..1210, Pages 1211, Resources 1212, images
    // 1213..1813, pages 1814..2414, Catalog 2415.
    const PdfFile f = readPdf(saved);
    ASSERT_EQ(f.entries, 2416);
    EXPECT_TRUE(f.dictionary(1211).contains("/Count 601\r\n"));
    EXPECT_TRUE(f.dictionary(1212).contains("/Im601 1813 0 R\r\n"));
    EXPECT_TRUE(f.dictionary(1813).contains("/Name /Im601\r\n"));
    // Each page has two objects, a stream and its length, starting at object 2, so page k's stream
    // is 2k. The last page, 601, points at 1202.
    EXPECT_TRUE(f.dictionary(2414).contains("/Contents 1202 0 R\r\n"));
    EXPECT_TRUE(f.streamData(1202).contains("/Im601 Do"));
}

TEST(PdfLifeCycle, EndWithoutBeginFailsAndAbortWritesNothing)
{
    testsupport::TempDir dir;
    TPDFPrint writer;
    // EndDoc without a preceding BeginDoc returns false and leaves an error text.
    EXPECT_FALSE(writer.EndDoc());
    EXPECT_FALSE(writer.errorString().isEmpty());

    writer.FileName = dir.file(QStringLiteral("aborted.pdf"));
    // BeginPreview also starts printing, at page 1.
    writer.BeginPreview();
    EXPECT_TRUE(writer.Printing());
    EXPECT_EQ(writer.PageNumber(), 1);
    writer.NewPage();
    EXPECT_EQ(writer.PageNumber(), 2);
    writer.AbortDoc();
    EXPECT_FALSE(writer.Printing());
    // AbortDoc leaves no file at FileName, and a later EndDoc fails again.
    EXPECT_FALSE(dir.exists(QStringLiteral("aborted.pdf")));
    EXPECT_FALSE(writer.EndDoc());

    // Begun again, the writer starts a fresh document.
    pdftest::prepare(writer);
    writer.BeginDoc();
    writer.ImageOut(0, 0, QImage());   // a null image is no image
    ASSERT_TRUE(writer.EndDoc()) << writer.errorString().toStdString();
    const PdfFile f = readPdf(testsupport::readFile(dir.file(QStringLiteral("aborted.pdf"))));
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    // One page, no image: 14 objects, the Page object 11 + 0 + 2 = 13.
    EXPECT_EQ(f.entries, 15);
    EXPECT_TRUE(f.dictionary(11).contains("/Kids [\r\n13 0 R\r\n]\r\n/Count 1\r\n"));
    // The empty content stream inflates to no bytes.
    EXPECT_EQ(inflate(f.streamData(2)), QByteArray());
}
