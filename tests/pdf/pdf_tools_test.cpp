// The writer's documents as other PDF programs see them (qpdf, pdfinfo,
// pdftoppm from poppler), written through coursewright-cli pdf sample.
#include "support/cli_runner.h"
#include "pdf_file_reader.h"
#include "support/temp_dir.h"

#include "pdf/picture_export.h"
#include "pdf/sample_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <unistd.h>

using testsupport::CliRun;
using testsupport::runCli;
using testsupport::runProgram;

namespace {

// A title with characters a PDF literal string must escape (an unbalanced parenthesis and a
// backslash) and one outside ASCII; the tests expect pdfinfo to report it back unchanged.
const QString kFaultTitle = QStringLiteral("Smith (Jr \\ \u00C4");

class PdfTools : public ::testing::Test {
protected:
    // Every PdfTools test is skipped, not failed, when the command-line program is not built or
    // any one of qpdf, pdfinfo and pdftoppm cannot be found on the PATH.
    void SetUp() override
    {
        if (!testsupport::cliBuilt())
            GTEST_SKIP() << "coursewright-cli is not built in this build folder";
        for (const char* tool : {"qpdf", "pdfinfo", "pdftoppm"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs qpdf and poppler-utils)";
    }

    // Looks the program up on the PATH again on each call; SetUp has already made sure all three
    // are there.
    CliRun tool(const char* name, const QStringList& args)
    {
        return runProgram(QStandardPaths::findExecutable(QLatin1String(name)), args);
    }

    // pdfinfo's value of a field, e.g. "Title".
    QString infoField(const QString& file, const QString& field)
    {
        // The first line starting with the field and a colon wins, its rest trimmed: "Pages:
        // 1" gives "1". Because the colon is part of the match, "Pages" does not match the line
        // "Page size: ...".
        const CliRun info = tool("pdfinfo", {file});
        EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
        for (const QString& line : info.out.split(QLatin1Char('\n')))
            if (line.startsWith(field + QLatin1Char(':')))
                return line.mid(field.size() + 1).trimmed();
        // A value no real field has, so a missing field shows up by name in the failed comparison.
        return QStringLiteral("<no %1>").arg(field);
    }

    void expectQpdfClean(const QString& file)
    {
        // Clean means all three hold: exit code 0, qpdf's no-errors sentence on stdout, and
        // nothing at all on stderr, so warnings count as failures too.
        const CliRun check = tool("qpdf", {QStringLiteral("--check"), file});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        EXPECT_TRUE(check.out.contains(QLatin1String("No syntax or stream encoding errors found")))
            << check.out.toStdString();
        EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();
    }

    // Each test gets its own fixture and so its own temporary folder.
    testsupport::TempDir dir;
};

// Each channel may be off by up to 24, so a rendered 240, 10, 10 still counts as pure red (255, 0,
// 0).
bool near(QRgb pixel, QColor expected)
{
    return qAbs(qRed(pixel) - expected.red()) <= 24 && qAbs(qGreen(pixel) - expected.green()) <= 24
           && qAbs(qBlue(pixel) - expected.blue()) <= 24;
}

} // namespace

TEST_F(PdfTools, OneSamplePageIsCleanTitledAndRendered)
{
    const QString out = dir.file(QStringLiteral("sample.pdf"));
    // The title goes to the program as one argument, so its characters reach the writer as they
    // are.
    const CliRun run = runCli({QStringLiteral("pdf"), QStringLiteral("sample"), QStringLiteral("--title"), kFaultTitle, out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    expectQpdfClean(out);
    EXPECT_EQ(infoField(out, QStringLiteral("Title")), kFaultTitle);
    EXPECT_EQ(infoField(out, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(infoField(out, QStringLiteral("Page size")), QStringLiteral("788 x 1044 pts"));

    // At 72 dpi one PDF unit is one pixel. The 768 x 1014 picture covers
    // 788 x 1037 units from the top. Its red block spans x 192..575,
    // y 202..353 (20 % to 35 % of 1014), centre 384, 278 -> page 384 * 788 / 768 = 394,
    // 278 * 1037 / 1014 = 284.3. The blue block spans y 405..556, centre 481 -> 491.9.
    // y = 160 on the page is 160 * 1014 / 1037 = 156 in the picture: between the
    // heading band (32..82) and the red block, so white.
    const QString prefix = dir.file(QStringLiteral("page"));
    // At -r 72 the rendered image has one pixel per PDF unit; pdftoppm names the page file after
    // the prefix, here "page-1.png".
    const CliRun render = tool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), out, prefix});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QImage page(prefix + QStringLiteral("-1.png"));
    ASSERT_FALSE(page.isNull());
    // 788 x 1044 pixels confirms the MediaBox the writer set.
    EXPECT_EQ(page.size(), QSize(788, 1044));
    EXPECT_TRUE(near(page.pixel(394, 284), pdf::SamplePageParts::red)) << std::hex << page.pixel(394, 284);
    EXPECT_TRUE(near(page.pixel(394, 492), pdf::SamplePageParts::blue)) << std::hex << page.pixel(394, 492);
    EXPECT_TRUE(near(page.pixel(394, 160), Qt::white)) << std::hex << page.pixel(394, 160);
}

TEST_F(PdfTools, ThreePagesAndAGrayImage)
{
    const QString three = dir.file(QStringLiteral("three.pdf"));
    // The three-page file must also match the object numbering of the layout tests.
    ASSERT_EQ(runCli({QStringLiteral("pdf"), QStringLiteral("sample"), QStringLiteral("--pages"), QStringLiteral("3"), three})
                  .exitCode,
              0);
    expectQpdfClean(three);
    EXPECT_EQ(infoField(three, QStringLiteral("Pages")), QStringLiteral("3"));
    const pdftest::PdfFile f = pdftest::readPdf(testsupport::readFile(three));
    // n = 3, m = 3: Pages object 15 with Kids 20, 21, 22.
    EXPECT_EQ(f.dictionary(15), QByteArray("<< /Type /Pages\r\n/Kids [\r\n20 0 R\r\n21 0 R\r\n22 0 R\r\n]\r\n"
                                           "/Count 3\r\n>>\r\n"));

    const QString gray = dir.file(QStringLiteral("gray.pdf"));
    // With a 1000 x 1000 image the file still has one page, so object 13 is again the image
    // XObject, and it must be gray; rendering at 20 dpi only checks that pdftoppm accepts it.
    ASSERT_EQ(runCli({QStringLiteral("pdf"), QStringLiteral("sample"), QStringLiteral("--image"), QStringLiteral("1000x1000"), gray})
                  .exitCode,
              0);
    expectQpdfClean(gray);
    EXPECT_TRUE(pdftest::readPdf(testsupport::readFile(gray)).dictionary(13).contains("/ColorSpace /DeviceGray\r\n"));
    const CliRun render = tool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), gray,
                                            dir.file(QStringLiteral("gray"))});
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
}

TEST_F(PdfTools, SavedPreviewPagesPassQpdfWithTheirTitle)
{
    // The inner scope ends the painter, finishing the recording, before the picture is copied into
    // the list.
    QPicture page;
    {
        QPainter p(&page);
        p.drawImage(0, 0, pdf::drawSamplePage({768, 1014}, 1));
    }
    const QString out = dir.file(QStringLiteral("report.pdf"));
    // The same picture saved twice at the sample's size, with printerUsed false.
    const pdf::ExportOutcome r = pdf::SavePictures({page, page}, {768, 1014}, false, kFaultTitle, out);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    expectQpdfClean(out);
    EXPECT_EQ(infoField(out, QStringLiteral("Title")), kFaultTitle);
    EXPECT_EQ(infoField(out, QStringLiteral("Pages")), QStringLiteral("2"));
}

// One rejected command line: the words after "pdf sample", whether the output file is added, and a
// piece of text that stderr must contain.
struct BadArguments {
    const char* name;
    QStringList args;   // after "pdf sample"; OUT is appended when `withOut`
    bool withOut;
    const char* message;
    friend void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }
};

class PdfSampleArguments : public ::testing::TestWithParam<BadArguments> {};

// Bad arguments must end with exit code 2, a message naming the problem, and no output file
// created.
TEST_P(PdfSampleArguments, AreRefusedWithExitCodeTwoAndNoFile)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    const BadArguments& c = GetParam();
    testsupport::TempDir dir;
    const QString out = dir.file(QStringLiteral("out.pdf"));
    QStringList args = QStringList{QStringLiteral("pdf"), QStringLiteral("sample")} + c.args;
    if (c.withOut)
        args << out;
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// The zero, word and 1001 cases show --pages refuses 0 and 1001 (the six-hundred-page test shows
// 600 passes); --image needs a height and refuses a zero or negative width and a height of 99999.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfSampleArguments,
    ::testing::Values(
        BadArguments{"no_file", {}, false, "usage: coursewright-cli pdf sample"},
        BadArguments{"two_files", {QStringLiteral("a.pdf")}, true, "usage: coursewright-cli pdf sample"},
        BadArguments{"unknown_option", {QStringLiteral("--colour")}, true, "usage: coursewright-cli pdf sample"},
        BadArguments{"zero_pages", {QStringLiteral("--pages"), QStringLiteral("0")}, true, "--pages takes a number"},
        BadArguments{"word_pages", {QStringLiteral("--pages"), QStringLiteral("two")}, true, "--pages takes a number"},
        BadArguments{"too_many_pages", {QStringLiteral("--pages"), QStringLiteral("1001")}, true, "--pages takes a number"},
        BadArguments{"no_height", {QStringLiteral("--image"), QStringLiteral("768")}, true, "--image takes"},
        BadArguments{"zero_width", {QStringLiteral("--image"), QStringLiteral("0x10")}, true, "--image takes"},
        BadArguments{"negative", {QStringLiteral("--image"), QStringLiteral("-5x10")}, true, "--image takes"},
        BadArguments{"huge", {QStringLiteral("--image"), QStringLiteral("10x99999")}, true, "--image takes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save into a folder that cannot be written must exit with 1, name the file in its message, and
// leave the folder empty.
TEST(PdfSampleFailures, IntoAReadOnlyFolderFailsAndWritesNoFile)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    testsupport::TempDir dir;
    const QString folder = dir.file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = folder + QStringLiteral("/sample.pdf");
    // Root writes into read-only folders anyway; the program then runs as
    // "nobody", who may pass through the test's folder but not write into it.
    QString program = testsupport::cliProgram();
    QStringList args = {QStringLiteral("pdf"), QStringLiteral("sample"), out};
    // As root, the program is run through setpriv as user and group 65534 with no extra groups,
    // since root ignores the folder's missing write bit.
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            GTEST_SKIP() << "running as root without setpriv to run as another user";
        args = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                           QStringLiteral("--clear-groups"), program} + args;
        program = setpriv;
        // The test's folder keeps full access for its owner but gives others only execute, so the
        // other user can reach "locked" through it.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ExeGroup | QFile::ExeOther));
    }
    // "locked" is readable and enterable by everyone and writable by no one.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const CliRun run = runProgram(program, args);
    // Owner write access is given back so the folder can be cleaned up with the test's folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(out)) << run.err.toStdString();
    // Hidden files are counted too, so a temporary file left behind would also fail the test.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(PdfSampleFailures, AnUnwritableFileExitsWithOneAndAMessage)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    testsupport::TempDir dir;
    // The parent folder "missing" is never created, so the file cannot be opened.
    const QString missing = dir.file(QStringLiteral("missing/out.pdf"));
    const CliRun unwritable = runCli({QStringLiteral("pdf"), QStringLiteral("sample"), missing});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains(missing)) << unwritable.err.toStdString();
}

TEST_F(PdfTools, SixHundredPagesAreWrittenWholeAndClean)
{
    // One image a page: more than 500 pictures once made the whole save fail.
    const QString out = dir.write(QStringLiteral("many.pdf"), "old");
    const CliRun many = runCli({QStringLiteral("pdf"), QStringLiteral("sample"), QStringLiteral("--pages"),
                                QStringLiteral("600"), QStringLiteral("--image"), QStringLiteral("8x8"), out});
    ASSERT_EQ(many.exitCode, 0) << many.err.toStdString();
    // The program's stdout reports the number of pages it wrote.
    EXPECT_TRUE(many.out.contains(QLatin1String("600 pages"))) << many.out.toStdString();
    expectQpdfClean(out);
    EXPECT_EQ(infoField(out, QStringLiteral("Pages")), QStringLiteral("600"));
    // A second count of pages, from qpdf rather than pdfinfo.
    const CliRun pages = tool("qpdf", {QStringLiteral("--show-npages"), out});
    EXPECT_EQ(pages.out.trimmed(), QStringLiteral("600")) << pages.err.toStdString();
}
