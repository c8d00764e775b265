// "coursewright --preview-sample N --shot FILE": the preview window offscreen,
// without a printer, grabbed as it opens.
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

testsupport::CliRun previewSample(const QStringList& args)
{
    testsupport::CliOptions options;
    options.unsetEnv = {QStringLiteral("DISPLAY")};
    options.setEnv = {{QStringLiteral("KORVALA_ROOT"), QStringLiteral(KORVALA_SOURCE_DIR "/data/install")}};
    options.timeoutMs = 20000;
    return testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"),
                                   QStringList{QStringLiteral("--preview-sample")} + args, options);
}

// Pixels darker than mid-grey inside `area`.
int darkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

} // namespace

TEST(PreviewHarness, ShowsTheFirstOfTheSamplePagesOnTheVirtualPage)
{
    testsupport::TempDir dir;
    for (const bool dark : {false, true}) {
        const QString shot = dir.file(dark ? QStringLiteral("dark.png") : QStringLiteral("light.png"));
        QStringList args{QStringLiteral("2"), QStringLiteral("--shot"), shot};
        if (dark)
            args << QStringLiteral("--dark");
        const testsupport::CliRun run = previewSample(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Status: Page 1 / 2\n"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Scale: Fit to width\n"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Page: 768x1014 at 96 ppi, panel 40,40 "))) << run.out.toStdString();
        QImage image;
        ASSERT_TRUE(image.load(shot));
        // The page's heading and text lines (black on the white page), light and dark alike;
        // the window's own texts are above row 100 and the scroll box's edge is left of 40.
        EXPECT_GT(darkPixels(image, QRect(60, 100, image.width() - 120, 300)), 500) << (dark ? "dark" : "light");
    }
}

TEST(PreviewHarness, BadOptionsSayWhy)
{
    const testsupport::CliRun noShot = previewSample({QStringLiteral("2")});
    EXPECT_EQ(noShot.exitCode, 2);
    EXPECT_TRUE(noShot.err.contains(QStringLiteral("--shot FILE is missing"))) << noShot.err.toStdString();
    const testsupport::CliRun zero = previewSample({QStringLiteral("0"), QStringLiteral("--shot"), QStringLiteral("x.png")});
    EXPECT_EQ(zero.exitCode, 2);
}
