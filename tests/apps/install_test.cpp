// The programs as a package installs them: `cmake --install` into a private
// prefix, the desktop files validated, and the installed programs started by
// a user who has never run them.
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using testsupport::CliOptions;
using testsupport::CliRun;
using testsupport::runProgram;

// The install runs once for the whole suite rather than once per test; its result is kept in
// static members so that every test can check it.
class InstalledPrograms : public testing::Test {
protected:
    // gtest calls this once before the first test of the suite. The two objects it creates are
    // owned by the suite and deleted in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        prefix_ = new testsupport::TempDir;
        // The installed tree goes into a fresh temporary prefix, so the test never writes outside
        // its own folder. The exit code and output are kept for SetUp to check.
        install_ = new CliRun(runProgram(QStandardPaths::findExecutable("cmake"), {"--install", KORVALA_BINARY_DIR, "--prefix",
                                                                   prefix_->path()}));
    }
    static void TearDownTestSuite()
    {
        // The run result is deleted before the prefix. Deleting the TempDir is expected to remove
        // the installed tree with it.
        delete install_;
        delete prefix_;
    }
    // A failed install fails every test at its start, with cmake's output attached, instead of
    // producing misleading missing-file errors.
    void SetUp() override { ASSERT_EQ(install_->exitCode, 0) << qPrintable(install_->out + install_->err); }

    // Joins the prefix and a relative installed path, e.g. "bin/tallyhawk" becomes
    // "<prefix>/bin/tallyhawk".
    static QString installed(const QString& name) { return prefix_->path() + u'/' + name; }

    // A user with an empty home folder and nothing of ours in the environment.
    static CliRun runAsNewUser(const QString& home, const QString& program, const QStringList& args)
    {
        CliOptions options;
        // Unsetting these keeps the program from finding the sample through KORVALA_ROOT or from
        // using the tester's XDG folders. It also gives the program no display to reach.
        options.unsetEnv = {"KORVALA_ROOT", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY"};
        // With no display variables set, the offscreen platform lets the GUI programs start
        // headless. HOME points at the temporary home, so the default data folder lies inside it.
        options.setEnv = {{"HOME", home}, {"QT_QPA_PLATFORM", "offscreen"}};
        // Running from the home folder means relative paths the program writes also land in the
        // temporary home.
        options.workingDirectory = home;
        return runProgram(installed("bin/" + program), args, options);
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite; both are null outside the
    // suite's lifetime.
    static testsupport::TempDir* prefix_;
    static CliRun* install_;
};

testsupport::TempDir* InstalledPrograms::prefix_ = nullptr;
CliRun* InstalledPrograms::install_ = nullptr;

TEST_F(InstalledPrograms, EveryFileLiesWhereTheDesktopLooksForIt)
{
    const char* files[] = {
        "bin/coursewright",
        "bin/coursewright-cli",
        "bin/tallyhawk",
        "share/applications/org.korvala.Coursewright.desktop",
        "share/applications/org.korvala.Strikewise.desktop",
        "share/metainfo/org.korvala.Coursewright.metainfo.xml",
        "share/metainfo/org.korvala.Strikewise.metainfo.xml",
        "share/icons/hicolor/scalable/apps/org.korvala.Coursewright.svg",
        "share/icons/hicolor/48x48/apps/org.korvala.Coursewright.png",
        "share/icons/hicolor/256x256/apps/org.korvala.Strikewise.png",
        "share/man/man1/coursewright.1.gz",
        "share/man/man1/coursewright-cli.1.gz",
        "share/man/man1/tallyhawk.1.gz",
        "share/korvala/language.eng",
        "share/korvala/lessons/english.cnt",
        "share/korvala/pipe_tileset.bmp",
        "share/doc/korvala-data/copyright",
    };
    // EXPECT rather than ASSERT, so every missing file is reported by name in one run instead of
    // stopping at the first.
    for (const char* file : files)
        EXPECT_TRUE(QFileInfo(installed(file)).isFile()) << file;
}

TEST_F(InstalledPrograms, DesktopEntriesAndMetadataValidate)
{
    struct Check {
        const char* tool;
        QStringList args;
    };
    const Check checks[] = {
        {"desktop-file-validate", {installed("share/applications/org.korvala.Coursewright.desktop"),
                                   installed("share/applications/org.korvala.Strikewise.desktop")}},
        {"appstreamcli", {"validate", "--no-net", installed("share/metainfo/org.korvala.Coursewright.metainfo.xml"),
                          installed("share/metainfo/org.korvala.Strikewise.metainfo.xml")}},
    };
    // Each tool is checked on its own so that its output can be attached to its own failure.
    for (const Check& check : checks) {
        const QString tool = QStandardPaths::findExecutable(check.tool);
        // GTEST_SKIP leaves the whole test, so a missing tool also skips any check listed after
        // it.
        if (tool.isEmpty())
            GTEST_SKIP() << check.tool << " is not installed (scripts/setup.sh installs it)";
        const CliRun run = runProgram(tool, check.args);
        EXPECT_EQ(run.exitCode, 0) << check.tool << ": " << qPrintable(run.out + run.err);
    }
}

// The first program a new user starts copies the sample installation into
// $XDG_DATA_HOME/korvala; the other then works on the same copy.
TEST_F(InstalledPrograms, FirstStartCopiesTheSampleIntoTheUsersDataFolder)
{
    struct Order {
        const char* first;
        const char* second;
    };
    // Both start orders are run, because whichever program comes first must make the copy and the
    // other must accept a copy it did not make.
    for (const Order order : {Order{"coursewright", "tallyhawk"}, Order{"tallyhawk", "coursewright"}}) {
        // Each order gets a fresh home, so the first program of each order really meets an empty
        // data folder.
        testsupport::TempDir home;
        // XDG_DATA_HOME is unset, so the XDG default of $HOME/.local/share applies.
        const QString copy = home.path() + "/.local/share/korvala";
        for (const char* program : {order.first, order.second}) {
            // The editor is asked for a screenshot to prove it loaded and drew the copy. The
            // monitor is only asked for its status, which needs no running instance.
            const CliRun run = QLatin1String(program) == QLatin1String("coursewright")
                                   ? runAsNewUser(home.path(), program, {"--screenshot", home.file("shot.png")})
                                   : runAsNewUser(home.path(), program, {"--status"});
            if (QLatin1String(program) == QLatin1String("coursewright")) {
                EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
                // The course count in the output shows the courses were read from the fresh copy.
                EXPECT_TRUE(run.out.contains("Loaded: 3 courses")) << qPrintable(run.out);
                EXPECT_TRUE(QFileInfo(home.file("shot.png")).size() > 0);
            } else {
                // No monitor runs for the new user, and it says so.
                EXPECT_EQ(run.exitCode, 1) << qPrintable(run.err);
                EXPECT_TRUE(run.err.contains("no Strikewise monitor is running")) << qPrintable(run.err);
            }
            // This is checked after each program, so the very first program in either order must
            // already have made the copy.
            EXPECT_TRUE(QFileInfo(copy + "/lessons/english.cnt").isFile()) << "after " << program;
            // The copy must be writable, because the programs work on it rather than on the
            // read-only install.
            EXPECT_TRUE(QFileInfo(copy + "/lessons/english.cnt").isWritable());
        }
        // The editor's own user lives in the copy, not in the shipped sample.
        EXPECT_FALSE(QDir(installed("share/korvala")).entryList({"*.usr"}, QDir::Files).size() > 0);
    }
}

} // namespace
