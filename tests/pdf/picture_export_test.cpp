// Saving preview pages: PDF pages of the right image size, page 1 as a
// 24-bit bitmap, and saves that fail without touching an existing file.
#include "pdf_file_reader.h"

#include "pdf/picture_export.h"
#include "pdf/sample_page.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

using pdftest::inflate;
using pdftest::PdfFile;
using pdftest::readPdf;

namespace {

// The preview page size in pixels; in the own-size case it is also the size of each page image.
constexpr QSize kPage{400, 300};

// Page 1: white with a red rectangle over its top-left quarter; page 2: all blue.
QList<QPicture> twoPages()
{
    // Each painter is ended by its scope before its picture is added to the list.
    QList<QPicture> pages;
    QPicture first;
    {
        QPainter p(&first);
        p.fillRect(QRect(0, 0, 400, 300), Qt::white);
        p.fillRect(QRect(0, 0, 200, 150), QColor(255, 0, 0));
    }
    QPicture second;
    {
        QPainter p(&second);
        p.fillRect(QRect(0, 0, 400, 300), QColor(0, 0, 255));
    }
    pages << first << second;
    return pages;
}

// The RGB bytes of pixel x, y in rows of `width` pixels.
QByteArray pixelOf(const QByteArray& samples, int width, int x, int y)
{
    // Rows are taken as packed three bytes a pixel, so the offset is (y * width + x) * 3: width
    // 400, x 1, y 2 gives 2403. The qsizetype cast keeps the product from overflowing int on large
    // images.
    return samples.mid((qsizetype(y) * width + x) * 3, 3);
}

quint32 littleEndian(const QByteArray& bytes, int at, int size)
{
    // Builds the value from the highest byte down: bytes 90 01 00 00 give 0x190 = 400.
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

QStringList entriesOf(const QString& folder)
{
    // Files including hidden ones, without "." and "..", so any temporary file left beside the
    // output shows up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SaveBitmap, ABmpNameInAnyCaseGetsPageOneAs24Bits)
{
    for (const char* name : {"out.BMP", "out.bmp", "Out.Bmp"}) {
        testsupport::TempDir dir;
        const QString path = dir.file(QString::fromLatin1(name));
        const pdf::ExportOutcome r = pdf::SavePictures(twoPages(), kPage, false, QStringLiteral("T"), path);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QByteArray bytes = testsupport::readFile(path);
        // 54 bytes are the 14-byte file header and the 40-byte info header whose width, height and
        // bit-count fields are read below.
        ASSERT_GT(bytes.size(), 54);
        EXPECT_EQ(bytes.left(2), QByteArray("BM")) << name;
        EXPECT_EQ(littleEndian(bytes, 18, 4), 400u);   // width
        // Read as unsigned, a negative (top-down) height would not equal 300.
        EXPECT_EQ(littleEndian(bytes, 22, 4), 300u);   // height
        EXPECT_EQ(littleEndian(bytes, 28, 2), 24u);    // bits per pixel
        const QImage image = QImage::fromData(bytes, "BMP");
        ASSERT_FALSE(image.isNull());
        // Page 1, not the blue page 2: red top left, white elsewhere.
        EXPECT_EQ(image.pixel(50, 50), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(300, 250), qRgb(255, 255, 255));
        // The save leaves only the named file in the folder.
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QString::fromLatin1(name)});
    }
}

TEST(SaveBitmap, OnlyADotBmpEndingIsABitmapName)
{
    // The ending ".bmp" must be the whole end of the name in any mix of case; a bare "bmp", an
    // empty name, ".bmp" inside the name, or a longer ending are not bitmap names.
    const std::pair<const char*, bool> cases[] = {{"a.bmp", true},      {"a.BMP", true},  {"a.bMp", true},
                                                  {"a.pdf", false},     {"bmp", false},   {"a.bmp.pdf", false},
                                                  {"a.bmpx", false},    {"", false}};
    for (const auto& [name, bitmap] : cases)
        EXPECT_EQ(pdf::isBitmapName(QString::fromLatin1(name)), bitmap) << name;
}

struct PdfExportCase {
    const char* name;
    bool printerUsed;
    QSize image;
    const char* cm;
    friend void PrintTo(const PdfExportCase& c, std::ostream* os) { *os << c.name; }
};

class SavePdf : public ::testing::TestWithParam<PdfExportCase> {};

// printerUsed picks the image size: the 768 x 1014 virtual page when set, the 400 x 300 page size
// otherwise; the PDF page is 788 x 1044 either way.
TEST_P(SavePdf, EachPageIsAStretchedImageOnA788By1044Page)
{
    const PdfExportCase& c = GetParam();
    testsupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("report.pdf"));
    const pdf::ExportOutcome r = pdf::SavePictures(twoPages(), kPage, c.printerUsed, QStringLiteral("Smith (Jr"), path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const PdfFile f = readPdf(testsupport::readFile(path));
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    // Two pages, two images: P = 13, images 15, 16, pages 17, 18, Catalog 19.
    ASSERT_EQ(f.entries, 20);
    // The unbalanced parenthesis in the title is written escaped with a backslash.
    EXPECT_TRUE(f.dictionary(1).contains("/Title (Smith \\(Jr)\r\n"));
    EXPECT_TRUE(f.dictionary(2).contains("/Filter [/FlateDecode]"));
    for (int page = 0; page < 2; ++page) {
        // Page p's content is object 2 + 2p, its image 15 + p and its Page object 17 + p.
        EXPECT_TRUE(f.dictionary(17 + page).contains("/MediaBox [ 0 0 788 1044]\r\n"));
        const QByteArray image = f.dictionary(15 + page);
        EXPECT_TRUE(image.contains("/Width " + QByteArray::number(c.image.width()) + "\r\n/Height "
                                   + QByteArray::number(c.image.height()) + "\r\n"))
            << image.toStdString();
        EXPECT_EQ(inflate(f.streamData(2 + 2 * page)),
                  "q\r\n" + QByteArray(c.cm) + "\r\n/Im" + QByteArray::number(page + 1) + " Do\r\nQ\r\n");
    }
    // Stretched: the red quarter of page 1 is the top-left quarter of its image.
    const QByteArray first = inflate(f.streamData(15));
    const int w = c.image.width();
    const int h = c.image.height();
    // The red rectangle covers half the width and height of page 1, so after stretching the
    // quarter point lies inside it and the three-quarter point in the white; for 768 x 1014 that
    // is pixels 192, 253 and 576, 760.
    EXPECT_EQ(pixelOf(first, w, w / 4, h / 4), QByteArray::fromHex("FF0000"));
    EXPECT_EQ(pixelOf(first, w, w * 3 / 4, h * 3 / 4), QByteArray::fromHex("FFFFFF"));
    EXPECT_EQ(pixelOf(inflate(f.streamData(16)), w, w / 2, h / 2), QByteArray::fromHex("0000FF"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavePdf,
    ::testing::Values(
        // 768 x 1014 on 788 x 1044: 788 x 1037 at y = 7 (see the layout test)
        PdfExportCase{"printer", true, {768, 1014}, "788 0 0 1037 0 7 cm"},
        // 400 x 300: w = 400 * 788 / 768 = 410.4 -> 410, h = 300 * 1044 / 1020 = 307.1 -> 307,
        // y = 1044 - 307 = 737
        PdfExportCase{"own_size", false, {400, 300}, "410 0 0 307 0 737 cm"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty page list and an empty size both fail with a message, and neither the PDF nor the
// bitmap name is created.
TEST(SavePdf, NothingToSaveIsAFailureWithAMessage)
{
    testsupport::TempDir dir;
    const pdf::ExportOutcome none = pdf::SavePictures({}, kPage, false, {}, dir.file(QStringLiteral("a.pdf")));
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.error.isEmpty());
    const pdf::ExportOutcome noSize = pdf::SavePictures(twoPages(), QSize(), false, {}, dir.file(QStringLiteral("a.bmp")));
    EXPECT_FALSE(noSize.ok);
    EXPECT_FALSE(noSize.error.isEmpty());
    EXPECT_TRUE(entriesOf(dir.path()).isEmpty());
}

class SaveFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveFailure, IntoAMissingFolderFailsWithAMessage)
{
    testsupport::TempDir dir;
    // The subfolder "missing" does not exist, so the save cannot open its file; the error must
    // name the full path.
    const QString path = dir.file(QStringLiteral("missing/")) + QString::fromLatin1(GetParam());
    const pdf::ExportOutcome r = pdf::SavePictures(twoPages(), kPage, true, QStringLiteral("T"), path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(SaveFailure, IntoAReadOnlyFolderFailsAndWritesNoFile)
{
    testsupport::TempDir dir;
    const QString folder = dir.file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // No write bit for anyone, so only root could still create a file here.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Root writes into read-only folders anyway. For the save, root's file
    // accesses are then checked as those of "nobody" (the file-system user
    // id; this also drops root's right to override permissions), who may
    // pass through the test's folder but not write into "locked".
    struct AccessAsNobody {
        bool changed = false;
        explicit AccessAsNobody(const QString& outer)
        {
            if (::geteuid() != 0)
                return;
            QFile::setPermissions(outer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
            ::setfsuid(65534);
            changed = true;
        }
        ~AccessAsNobody()
        {
            if (changed)
                ::setfsuid(0);
        }
    };
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(GetParam());
    pdf::ExportOutcome r;
    {
        AccessAsNobody nobody(dir.path());
        // Proves the folder really refuses new files under the current ids before the save is
        // tried.
        QFile probe(folder + QStringLiteral("/probe"));
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder should be read-only";
        r = pdf::SavePictures(twoPages(), kPage, true, QStringLiteral("T"), path);
    }
    // Owner write access is restored so the folder can be removed afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    EXPECT_TRUE(entriesOf(folder).isEmpty());
}

TEST_P(SaveFailure, AWriteThatFailsMidwayLeavesTheOldFile)
{
    testsupport::TempDir dir;
    // An existing output file whose content must survive the failed save.
    const QString path = dir.write(QString::fromLatin1(GetParam()), "the old file");
    // Files may grow to 4 KiB only, for root too: the page image is larger
    // (a bitmap of 400 x 300 x 3 bytes, a PDF page of the sample picture).
    struct FileSizeLimit {
        // Lowers the soft file-size limit to 4096 bytes and ignores SIGXFSZ, so a write past the
        // limit fails with an error instead of ending the process; the destructor puts back the
        // old limit and handler before the checks read any file.
        rlimit before{};
        void (*handler)(int) = nullptr;
        FileSizeLimit()
        {
            getrlimit(RLIMIT_FSIZE, &before);
            handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = before;
            small.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        ~FileSizeLimit()
        {
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, handler);
        }
    };
    QPicture sample;
    {
        QPainter p(&sample);
        // The drawn sample page, so the PDF page image is too large to fit within the limit.
        p.drawImage(0, 0, pdf::drawSamplePage(kPage, 1));
    }
    pdf::ExportOutcome r;
    {
        FileSizeLimit limit;
        r = pdf::SavePictures({sample}, kPage, true, QStringLiteral("T"), path);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    // The old content is still there byte for byte.
    EXPECT_EQ(testsupport::readFile(path), QByteArray("the old file"));
    // No temporary file is left behind.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QString::fromLatin1(GetParam())});
}

// Names the cases by the first letter of the file name: "report.pdf" becomes "pdf", "page.BMP"
// becomes "bmp".
INSTANTIATE_TEST_SUITE_P(Cases, SaveFailure, ::testing::Values("report.pdf", "page.BMP"),
                         [](const auto& info) { return std::string(info.param[0] == 'r' ? "pdf" : "bmp"); });
