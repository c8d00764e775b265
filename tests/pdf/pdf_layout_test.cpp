// The bytes of the writer's documents, read back with the tests' own small
// PDF reader: header, object order and numbers, the xref table, the
// trailer, the content operators and the image samples.
#include "pdf_file_reader.h"
#include "pdf_fixtures.h"

#include "pdf/pdf_print.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using pdf::TPDFPrint;
using pdftest::documentOfPages;
using pdftest::inflate;
using pdftest::PdfFile;
using pdftest::readPdf;

namespace {

// Everything a well-formed file of ours has, whatever its pages: the header,
// the end, the xref table's lines and offsets, and CR LF after every line
// outside the stream data.
void expectSoundFile(const PdfFile& f, int objects)
{
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    EXPECT_TRUE(f.bytes.startsWith("%PDF-1.4\r\n"));
    EXPECT_TRUE(f.bytes.endsWith("%%EOF\r\n"));
    EXPECT_EQ(f.firstObject, 0);
    EXPECT_EQ(f.entries, objects + 1);
    ASSERT_EQ(f.xrefLines.size(), objects + 1);
    EXPECT_EQ(f.xrefLines.at(0), QByteArray("0000000000 65535 f\r\n"));
    qint64 previous = 0;
    for (int k = 1; k <= objects; ++k) {
        const QByteArray& line = f.xrefLines.at(k);
        EXPECT_EQ(line.size(), 20) << "xref line of object " << k;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{10} 00000 n\r\n$")).match(QString::fromLatin1(line)).hasMatch())
            << line.toStdString();
        const qint64 offset = f.offsetOf(k);
        EXPECT_GT(offset, previous) << "objects in number order: object " << k;
        previous = offset;
        const QByteArray head = QByteArray::number(k) + " 0 obj\r\n";
        EXPECT_EQ(f.bytes.mid(offset, head.size()), head) << "the xref offset of object " << k;
    }
    const QByteArray trailerHead = "trailer\r\n<< /Size " + QByteArray::number(objects + 1) + "\r\n";
    EXPECT_TRUE(f.trailer.startsWith(trailerHead)) << f.trailer.toStdString();
    EXPECT_TRUE(f.trailer.endsWith("startxref\r\n" + QByteArray::number(f.startxref) + "\r\n%%EOF\r\n"));

    // Outside the stream data, every CR is followed by LF and every LF follows a CR.
    QByteArray text = f.bytes;
    const auto ranges = f.streamRanges();
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        text.remove(it->first, it->second - it->first);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text.at(i + 1) == '\n') << "lone CR at " << i;
        }
        if (text.at(i) == '\n') {
            ASSERT_TRUE(i > 0 && text.at(i - 1) == '\r') << "LF without CR at " << i;
        }
    }
}

QByteArray fontDictionary(int k, const char* name)
{
    return "<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F" + QByteArray::number(k) + "\r\n/BaseFont /" + name
           + "\r\n/Encoding /WinAnsiEncoding\r\n>>\r\n";
}

} // namespace

TEST(PdfLayout, OnePageHasObjectsOneToFifteenInTheirOrder)
{
    const PdfFile f = readPdf(documentOfPages(1));
    expectSoundFile(f, 15);

    EXPECT_EQ(f.dictionary(1), QByteArray("<<\r\n"
                                          "/Producer (Modern PDF Creator)\r\n"
                                          "/Author (Application)\r\n"
                                          "/CreationDate (D:20260304050607)\r\n"
                                          "/Creator (Coursewright)\r\n"
                                          "/Keywords (PDF, Report)\r\n"
                                          "/Subject (Report)\r\n"
                                          "/Title (Sample)\r\n"
                                          ">>\r\n"));
    EXPECT_EQ(f.dictionary(2), QByteArray("<< /Length 3 0 R\r\n/Filter [/FlateDecode]\r\n >>\r\n"));
    // The length is a bare number: the stream's data bytes.
    EXPECT_EQ(f.dictionary(3), QByteArray::number(f.streamData(2).size()) + "\r\n");
    EXPECT_EQ(f.dictionary(4), QByteArray("<< /Type /Outlines\r\n/Count 0\r\n>>\r\n"));
    const char* fonts[] = {"Helvetica", "Helvetica-Bold", "Times-Roman", "Times-Bold", "Courier", "Courier-Bold"};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(f.dictionary(4 + k), fontDictionary(k, fonts[k - 1])) << "font " << k;
    EXPECT_EQ(f.dictionary(11), QByteArray("<< /Type /Pages\r\n/Kids [\r\n14 0 R\r\n]\r\n/Count 1\r\n>>\r\n"));
    EXPECT_EQ(f.dictionary(12), QByteArray("<< /ProcSet [ /PDF /Text /ImageC]\r\n"
                                           "/XObject << \r\n/Im1 13 0 R\r\n>>\r\n"
                                           "/Font << \r\n/F1 5 0 R \r\n/F2 6 0 R \r\n/F3 7 0 R \r\n"
                                           "/F4 8 0 R \r\n/F5 9 0 R \r\n/F6 10 0 R \r\n>>\r\n>>\r\n"));
    EXPECT_EQ(f.dictionary(13), "<< /Type /XObject\r\n/Subtype /Image\r\n/Width 768\r\n/Height 1014\r\n"
                                "/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Length "
                                    + QByteArray::number(f.streamData(13).size())
                                    + "\r\n/Name /Im1\r\n/Filter [/FlateDecode]\r\n>>\r\n");
    EXPECT_EQ(f.dictionary(14), QByteArray("<< /Type /Page\r\n/Parent 11 0 R\r\n/MediaBox [ 0 0 788 1044]\r\n"
                                           "/Contents 2 0 R\r\n/Resources 12 0 R\r\n>>\r\n"));
    EXPECT_EQ(f.dictionary(15), QByteArray("<< /Type /Catalog\r\n/Pages 11 0 R\r\n/Outlines 4 0 R\r\n>>\r\n"));
    EXPECT_EQ(f.trailer, "trailer\r\n<< /Size 16\r\n/Root 15 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n"
                             + QByteArray::number(f.startxref) + "\r\n%%EOF\r\n");
    // Stream data is followed by a line break before "endstream".
    // "13 0 obj\r\n" is 10 bytes, "stream\r\n" 8.
    const qint64 imageEnd = f.offsetOf(13) + 10 + f.dictionary(13).size() + 8 + f.streamData(13).size();
    EXPECT_EQ(f.bytes.mid(imageEnd, 19), QByteArray("\r\nendstream\r\nendobj"));
}

TEST(PdfLayout, APageImageOfTheVirtualPageCoversThePdfPage)
{
    // 768 x 1014 px at 96 ppi on 788 x 1044: w = 768 * 788 / (96 * 8) = 788,
    // h = 1014 * 1044 / (96 * 10.625) = 1058616 / 1020 = 1037.8 -> 1037,
    // y = 1044 - 0 - 1037 = 7.
    const PdfFile f = readPdf(documentOfPages(1));
    bool ok = false;
    EXPECT_EQ(inflate(f.streamData(2), &ok), QByteArray("q\r\n788 0 0 1037 0 7 cm\r\n/Im1 Do\r\nQ\r\n"));
    EXPECT_TRUE(ok);
    // The samples: 768 * 1014 pixels of three white bytes.
    const QByteArray samples = inflate(f.streamData(13), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(samples, QByteArray(768 * 1014 * 3, char(0xFF)));
}

struct PlacementCase {
    const char* name;
    QSize image;
    QSize page;
    QPoint at;
    const char* cm;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PdfPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PdfPlacement, ImageOutScalesAs96PpiAndMeasuresYFromTheTop)
{
    const PlacementCase& c = GetParam();
    TPDFPrint writer;
    pdftest::prepare(writer, c.page);
    writer.FFileCompress = false;
    writer.BeginDoc();
    writer.ImageOut(c.at.x(), c.at.y(), pdftest::solidImage(c.image));
    ASSERT_TRUE(writer.EndDoc()) << writer.errorString().toStdString();
    const PdfFile f = readPdf(writer.document());
    expectSoundFile(f, 15);
    // Uncompressed: no filter, the operators as they are.
    EXPECT_EQ(f.dictionary(2), QByteArray("<< /Length 3 0 R\r\n >>\r\n"));
    EXPECT_EQ(f.streamData(2), "q\r\n" + QByteArray(c.cm) + "\r\n/Im1 Do\r\nQ\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfPlacement,
    ::testing::Values(
        // w = 768 * 788 / 768 = 788; h = 1014 * 1044 / 1020 = 1037.8 -> 1037; y = 1044 - 1037 = 7
        PlacementCase{"virtual_page", {768, 1014}, {788, 1044}, {0, 0}, "788 0 0 1037 0 7 cm"},
        // the default page: w = 768 * 612 / 768 = 612; h = 1014 * 792 / 1020 = 787.3 -> 787; y = 792 - 787 = 5
        PlacementCase{"default_page", {768, 1014}, {612, 792}, {0, 0}, "612 0 0 787 0 5 cm"},
        // w = 96 * 612 / 768 = 76.5 -> 76; h = 96 * 792 / 1020 = 74.5 -> 74; y = 792 - 20 - 74 = 698
        PlacementCase{"offset", {96, 96}, {612, 792}, {10, 20}, "76 0 0 74 10 698 cm"},
        // w = 788 / 768 = 1.03 -> 1; h = 1044 / 1020 = 1.02 -> 1; y = 1044 - 5 - 1 = 1038
        PlacementCase{"one_pixel", {1, 1}, {788, 1044}, {5, 5}, "1 0 0 1 5 1038 cm"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PagesCase {
    const char* name;
    QList<int> imagesPerPage;
    int objects;
    int pagesObject;
    QByteArray kids;      // the lines between "/Kids [" and "]"
    QList<int> contents;  // each page's content object, in page order
    friend void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.name; }
};

class PdfPages : public ::testing::TestWithParam<PagesCase> {};

TEST_P(PdfPages, KidsFollowThePagesAndImagesObjects)
{
    const PagesCase& c = GetParam();
    TPDFPrint writer;
    pdftest::prepare(writer);
    writer.BeginDoc();
    int image = 0;
    for (qsizetype p = 0; p < c.imagesPerPage.size(); ++p) {
        if (p > 0)
            writer.NewPage();
        for (int i = 0; i < c.imagesPerPage.at(p); ++i)
            writer.ImageOut(0, 0, pdftest::solidImage({8, 8}, QColor::fromHsv(++image * 40 % 360, 200, 200)));
    }
    EXPECT_EQ(writer.PageNumber(), c.imagesPerPage.size());
    ASSERT_TRUE(writer.EndDoc()) << writer.errorString().toStdString();
    const PdfFile f = readPdf(writer.document());
    expectSoundFile(f, c.objects);
    EXPECT_EQ(f.dictionary(c.pagesObject), "<< /Type /Pages\r\n/Kids [\r\n" + c.kids + "]\r\n/Count "
                                               + QByteArray::number(c.imagesPerPage.size()) + "\r\n>>\r\n");
    // Page p's content is object 2p, its length 2p + 1; each names the page's images.
    image = 0;
    for (qsizetype p = 0; p < c.imagesPerPage.size(); ++p) {
        const int content = c.contents.at(p);
        EXPECT_EQ(content, 2 * (p + 1));
        EXPECT_EQ(f.dictionary(content + 1), QByteArray::number(f.streamData(content).size()) + "\r\n");
        QByteArray expected;
        for (int i = 0; i < c.imagesPerPage.at(p); ++i)
            expected += "q\r\n8 0 0 8 0 1036 cm\r\n/Im" + QByteArray::number(++image) + " Do\r\nQ\r\n";
        EXPECT_EQ(inflate(f.streamData(content)), expected) << "page " << p + 1;
        const int pageObject = f.entries - 1 - int(c.imagesPerPage.size()) + int(p);   // just before the Catalog
        EXPECT_TRUE(f.dictionary(pageObject).contains("/Contents " + QByteArray::number(content) + " 0 R\r\n"));
    }
}

// n pages and m images: content 2..2n+1, Outlines 2n+2, fonts 2n+3..2n+8,
// Pages P = 2n+9, Resources P+1, images P+2..P+m+1, Page objects P+m+2+i,
// Catalog P+m+n+2 = the last object. Each image is 8 x 8 px on 788 x 1044:
// w = 8 * 788 / 768 = 8.2 -> 8, h = 8 * 1044 / 1020 = 8.2 -> 8, y = 1044 - 8 = 1036.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfPages,
    ::testing::Values(
        // n = 3, m = 3: P = 15, Kids 15 + 3 + 2 + i = 20, 21, 22; Catalog 23
        PagesCase{"three_pages", {1, 1, 1}, 23, 15, "20 0 R\r\n21 0 R\r\n22 0 R\r\n", {2, 4, 6}},
        // n = 2, m = 3: P = 13, Kids 13 + 3 + 2 + i = 18, 19; Catalog 20
        PagesCase{"two_images_on_page_one", {2, 1}, 20, 13, "18 0 R\r\n19 0 R\r\n", {2, 4}},
        // n = 2, m = 1: P = 13, Kids 13 + 1 + 2 + i = 16, 17; Catalog 18
        PagesCase{"page_without_image", {1, 0}, 18, 13, "16 0 R\r\n17 0 R\r\n", {2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });
