// The built program, run offscreen on a copy of the sample installation.
#include "editor_session/editor_fixture.h"
#include "support/cli_runner.h"

#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <ctime>

namespace {

using ProgramRun = testsupport::CliRun;

// Sets no keyboard layout variable, unlike the new-keys tests; only the offscreen platform and the
// installation root are set.
ProgramRun runCoursewright(const QString& root, const QStringList& args)
{
    testsupport::CliOptions options;
    options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"}, {"KORVALA_ROOT", root}};
    return testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"), args, options);
}

TEST(CoursewrightProgram, ScreenshotOfTheSampleInstallation)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString png = install.file("shot.png");
    const ProgramRun run = runCoursewright(install.path(), {"--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Screenshot: " + png)) << run.out.toStdString();
    // The lesson, exercise and drill counts vary with the sample data, so only the course count is
    // fixed.
    EXPECT_TRUE(run.out.contains(QRegularExpression("Loaded: 3 courses, \\d+ lessons, \\d+ exercises, \\d+ drills")))
        << run.out.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 1000);
    // Even a screenshot run creates the editor's user file.
    EXPECT_TRUE(QFile::exists(install.file("Coursewright.usr")));
}

TEST(CoursewrightProgram, NoCourseFileEndsTheProgram)
{
    editortest::Installation install;
    // With the course files removed, startup has nothing to load.
    install.removeCourses();
    const ProgramRun run = runCoursewright(install.path(), {"--screenshot", install.file("shot.png")});
    // Checks for a nonzero exit code other than -1.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, -1);
    EXPECT_TRUE(run.err.contains("Contents file(s) *.CNT not available, program halted")) << run.err.toStdString();
    // The program stops before any screenshot is taken and logs the error code.
    EXPECT_FALSE(QFile::exists(install.file("shot.png")));
    EXPECT_TRUE(QString::fromUtf8(install.errorLog()).contains("#-6123"));
}

TEST(CoursewrightProgram, SelectsTheNamedNodeBeforeTheGrab)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString png = install.file("lesson.png");
    const ProgramRun run = runCoursewright(install.path(), {"--select", "english.cnt:1.3", "--screenshot", png});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());

    const ProgramRun missing =
        runCoursewright(install.path(), {"--select", "english.cnt:99", "--screenshot", install.file("none.png")});
    // An unknown node path ends with code 2 and names the path, before any image is written.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("english.cnt:99")) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(install.file("none.png")));
}

TEST(CoursewrightProgram, DarkThemeDrawsThePagesDark)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // A point inside the drill's editing area (the pane's right half, below the fields).
    const QPoint inArea(1000, 450);
    const QString light = install.file("light.png");
    const QString dark = install.file("dark.png");
    ASSERT_EQ(runCoursewright(install.path(), {"--select", "english.cnt:1.2.2", "--screenshot", light}).exitCode, 0);
    const ProgramRun run = runCoursewright(install.path(), {"--dark", "--select", "english.cnt:1.2.2", "--screenshot", dark});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage lightImage(light);
    const QImage darkImage(dark);
    ASSERT_FALSE(lightImage.isNull());
    ASSERT_FALSE(darkImage.isNull());
    // QColor lightness runs from 0 to 255: above 200 means a light page, below 60 a dark one.
    EXPECT_GT(QColor(lightImage.pixel(inArea)).lightness(), 200);
    EXPECT_LT(QColor(darkImage.pixel(inArea)).lightness(), 60);
    // The window behind the pages too.
    EXPECT_LT(QColor(darkImage.pixel(QPoint(1095, 700))).lightness(), 80);
}

TEST(CoursewrightProgram, RejectsUnknownArguments)
{
    editortest::Installation install;
    const ProgramRun run = runCoursewright(install.path(), {"--bogus"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("usage"));
    // A --select with no value, a repeated --select, an empty screenshot path and a repeated
    // --dark are each rejected with the usage exit code 2.
    for (const QStringList& args : {QStringList{"--select"}, QStringList{"--select", "a.cnt", "--select", "b.cnt"},
                                    QStringList{"--screenshot", ""}, QStringList{"--dark", "--dark"}}) {
        const ProgramRun bad = runCoursewright(install.path(), args);
        EXPECT_EQ(bad.exitCode, 2) << args.join(' ').toStdString();
    }
}

// The measured start: the plain window, ended at its first frame with the
// moment of that frame on CLOCK_MONOTONIC and the process's CPU time so far.
TEST(CoursewrightProgram, ExitAfterFirstPaintSaysWhenTheWindowWasPainted)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // Taking the monotonic clock before and after the run brackets the moment the program reports,
    // so that moment has to fall between the two readings.
    timespec before{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    const ProgramRun run = runCoursewright(install.path(), {"--exit-after-first-paint"});
    timespec after{};
    clock_gettime(CLOCK_MONOTONIC, &after);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // MultilineOption lets ^ and $ match at any line of the output; both numbers need exactly
    // three decimals.
    const QRegularExpression line(QStringLiteral("^first paint: monotonic_ms=([0-9]+\\.[0-9]{3}) cpu_ms=([0-9]+\\.[0-9]{3})$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = line.match(run.out);
    ASSERT_TRUE(found.hasMatch()) << run.out.toStdString();
    const double painted = found.captured(1).toDouble();
    const double cpu = found.captured(2).toDouble();
    // A timespec converts to milliseconds as seconds × 1000 plus nanoseconds / 10^6: 12 s and
    // 500000000 ns give 12500 ms.
    EXPECT_GT(painted, before.tv_sec * 1e3 + before.tv_nsec / 1e6);
    EXPECT_LT(painted, after.tv_sec * 1e3 + after.tv_nsec / 1e6);
    EXPECT_GT(cpu, 0.0);
    // The first start made the editor's user, as a start in the window does.
    EXPECT_TRUE(QFile::exists(install.file("Coursewright.usr")));

    // Only the plain window is measured.
    for (const QStringList& args : {QStringList{"--exit-after-first-paint", "--screenshot", install.file("s.png")},
                                    QStringList{"--exit-after-first-paint", "--verify-all"},
                                    QStringList{"--exit-after-first-paint", "--exit-after-first-paint"}}) {
        const ProgramRun bad = runCoursewright(install.path(), args);
        EXPECT_EQ(bad.exitCode, 2) << args.join(' ').toStdString();
        // A rejected combination exits before painting, so no timing line is printed.
        EXPECT_FALSE(bad.out.contains("first paint")) << args.join(' ').toStdString();
    }
}

// Without a display a rendering run goes offscreen by itself, the window
// ends with a message instead of Qt's abort, and --help needs nothing.
TEST(CoursewrightProgram, WithoutADisplay)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    testsupport::CliOptions options;
    // With no display variable and no platform set, the program has to choose the offscreen
    // platform itself for a rendering run.
    options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    options.setEnv = {{"KORVALA_ROOT", install.path()}};
    const QString program = QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright");

    const QString png = install.file("shot.png");
    const ProgramRun shot = testsupport::runProgram(program, {"--screenshot", png}, options);
    EXPECT_EQ(shot.exitCode, 0) << shot.err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());

    const ProgramRun measured = testsupport::runProgram(program, {"--exit-after-first-paint"}, options);
    EXPECT_EQ(measured.exitCode, 0) << measured.err.toStdString();
    EXPECT_TRUE(measured.out.startsWith("first paint: ")) << measured.out.toStdString();

    // With no arguments the program would open a plain window, which has no display to use, so it
    // ends with code 2 and a message.
    const ProgramRun window = testsupport::runProgram(program, {}, options);
    EXPECT_EQ(window.exitCode, 2);
    EXPECT_TRUE(window.err.contains("no display")) << window.err.toStdString();

    const ProgramRun help = testsupport::runProgram(program, {"--help"}, options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--screenshot") && help.out.contains("--drill")) << help.out.toStdString();
}

} // namespace
