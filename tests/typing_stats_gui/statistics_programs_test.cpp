// The statistics window as the three programs show it, on a user the
// monitor really stored: a key script replayed through tallyhawk's analysis
// into a copy of the sample installation, then the window grabbed on every
// tab, light and dark, by tallyhawk and coursewright, and the heatmap drawn
// by coursewright-cli.
#include "support/cli_runner.h"
#include "support/copy_tree.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The three programs run here, found under the build tree whose folder KORVALA_BINARY_DIR supplies
// through string-literal joining.
const QString kTallyhawk = QStringLiteral(KORVALA_BINARY_DIR "/src/apps/tallyhawk/tallyhawk");
const QString kCoursewright = QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright");
const QString kCli = QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright-cli/coursewright-cli");

// Each test gets its own copy of the sample installation, with user alice already stored by a
// replayed key script, so no test sees files written by another.
class StatisticsProgramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The replay writes into this copy under root, never into the installation in the source
        // tree.
        ASSERT_TRUE(testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), root.path()));
        QFile script(work.file(QStringLiteral("keys.txt")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script gives a start time and an interval, then two typed lines; the second repeats
        // "the" so that word is met several times in the stored figures.
        script.write("time 2026-12-09T09:00:00\ninterval 200\ntype the quick brown fox jumps over the lazy dog \n"
                     "type the harbour the quay the the \n");
        script.close();
        // If the replay fails, SetUp stops here and the test body does not run; its output and
        // errors are printed to show why.
        const testsupport::CliRun replay =
            run(kTallyhawk, {"--replay", work.file("keys.txt"), "--root", root.path(), "--user", "alice"});
        ASSERT_EQ(replay.exitCode, 0) << replay.out.toStdString() << replay.err.toStdString();
    }

    testsupport::CliRun run(const QString& program, const QStringList& args) const
    {
        // With no display variables a program cannot reach a real screen, and an inherited
        // KORVALA_ROOT cannot point it at another installation.
        testsupport::CliOptions options;
        options.unsetEnv = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("KORVALA_ROOT")};
        // Offscreen drawing, a fixed keyboard layout, and runtime and config folders in temporary
        // folders keep every run alike and away from the user's own settings.
        options.setEnv = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                          {QStringLiteral("KORVALA_XKB_LAYOUT"), QStringLiteral("us")},
                          {QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()},
                          {QStringLiteral("XDG_CONFIG_HOME"), config.path()}};
        // Tallyhawk is always given --root on its command line here; coursewright is not, so it
        // finds the copy only through this variable.
        if (program != kTallyhawk)
            options.setEnv.insert(QStringLiteral("KORVALA_ROOT"), root.path());
        options.workingDirectory = work.path();
        options.timeoutMs = 60000;
        return testsupport::runProgram(program, args, options);
    }

    // A PNG of at least that size.
    static void expectPicture(const QString& file, QSize least)
    {
        // A missing or unreadable file gives a null image; a failing ASSERT returns from this
        // helper only, and the calling test carries on.
        const QImage picture(file);
        ASSERT_FALSE(picture.isNull()) << file.toStdString();
        EXPECT_GE(picture.width(), least.width()) << file.toStdString();
        EXPECT_GE(picture.height(), least.height()) << file.toStdString();
    }

    // root holds the installation copy, work the script, the shots and the programs' working
    // folder; runtime and config back the XDG folders.
    testsupport::TempDir root, work, runtime, config;
};

TEST_F(StatisticsProgramsTest, TallyhawkGrabsEveryTabLightAndDark)
{
    // Four tabs, each light and dark: eight shots, named after the tab with "-dark" added for the
    // dark one.
    for (const QString tab : {"heatmap", "pairs", "trend", "words"})
        for (const bool dark : {false, true}) {
            const QString file = work.file(tab + (dark ? "-dark" : "") + ".png");
            QStringList args{"--root", root.path(), "--user", "alice", "--window-shot", "statistics:" + tab, file};
            if (dark)
                args << "--dark";
            const testsupport::CliRun shot = run(kTallyhawk, args);
            EXPECT_EQ(shot.exitCode, 0) << tab.toStdString() << ": " << shot.err.toStdString();
            expectPicture(file, QSize(600, 400));
        }
    // A tab it does not have is said, not waited for.
    const testsupport::CliRun results = run(
        kTallyhawk, {"--root", root.path(), "--user", "alice", "--window-shot", "statistics:results", work.file("r.png")});
    // The monitor's window has no results tab, so the shot fails with exit code 1 and leaves no
    // file.
    EXPECT_EQ(results.exitCode, 1);
    EXPECT_TRUE(results.err.contains("the statistics window did not open")) << results.err.toStdString();
    EXPECT_FALSE(QFile::exists(work.file("r.png")));
}

TEST_F(StatisticsProgramsTest, CoursewrightGrabsTheTutorsWindowOnEachTab)
{
    for (const QString tab : {"heatmap", "pairs", "trend", "words", "results"}) {
        const QString file = work.file("tutor-" + tab + ".png");
        const testsupport::CliRun shot =
            run(kCoursewright, {"--statistics", "alice", "--shot", file, "--tab", tab, "--dark"});
        EXPECT_EQ(shot.exitCode, 0) << tab.toStdString() << ": " << shot.err.toStdString();
        expectPicture(file, QSize(600, 400));
    }
    // An unknown user also gives exit code 1 and no picture.
    const testsupport::CliRun nobody = run(kCoursewright, {"--statistics", "nobody", "--shot", work.file("n.png")});
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_FALSE(QFile::exists(work.file("n.png")));
    // Offscreen a window nobody can close is refused, not waited for.
    const testsupport::CliRun unseen = run(kCoursewright, {"--statistics", "alice"});
    // Exit code 2 marks a wrong command line, here and for an unknown tab below, apart from the 1
    // of a run that could not show the window.
    EXPECT_EQ(unseen.exitCode, 2);
    EXPECT_TRUE(unseen.err.contains("give --shot FILE")) << unseen.err.toStdString();
    const testsupport::CliRun badTab = run(kCoursewright, {"--statistics", "alice", "--shot", "x.png", "--tab", "nope"});
    EXPECT_EQ(badTab.exitCode, 2);
}

TEST_F(StatisticsProgramsTest, TheCommandLineDrawsTheHeatmap)
{
    for (const QString by : {"errors", "time"}) {
        const QString file = work.file("heatmap-" + by + ".png");
        // The heatmap is drawn over the last seven days, once by error rate and once by time.
        const testsupport::CliRun drawn =
            run(kCli, {"stats", "heatmap", "--user", "alice", "--root", root.path(), "--by", by, "--period", "7", file});
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
        EXPECT_TRUE(drawn.out.startsWith("heatmap: ")) << drawn.out.toStdString();
        EXPECT_TRUE(drawn.out.contains("wrote " + file)) << drawn.out.toStdString();
        expectPicture(file, QSize(500, 150));
    }
    // This call has no --root, yet it is refused on --by alone, with exit code 2.
    const testsupport::CliRun bad = run(kCli, {"stats", "heatmap", "--user", "alice", "--by", "colour", "x.png"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("--by is errors or time")) << bad.err.toStdString();
    const testsupport::CliRun nobody =
        run(kCli, {"stats", "heatmap", "--user", "nobody", "--root", root.path(), work.file("n.png")});
    // Only a non-zero exit is required for an unknown user, and no file may be written.
    EXPECT_NE(nobody.exitCode, 0);
    EXPECT_FALSE(QFile::exists(work.file("n.png")));
}

} // namespace
