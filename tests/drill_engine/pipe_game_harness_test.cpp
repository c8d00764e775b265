// The pipe game played through the harness on the script's clock: the
// generated level and the solver's solution from the trace, that solution
// typed as rotations winning level after level, Space and Backspace, a
// leak that loses the level and Enter that retries it, and a board without
// its tileset.
#include "harness_runner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::runHarness;

const QString kLine = QStringLiteral("EVENT=PIPEGAME;0");

QString lastSolution(const QString& out)
{
    static const QRegularExpression line(QStringLiteral("solution \"([^\"]*)\""));
    QString found;
    for (auto it = line.globalMatch(out); it.hasNext();)
        found = it.next().captured(1);
    return found;
}

// Presses each key of the solution, without Shift.
QString typed(const QString& keys) { return QStringLiteral("type ") + keys.toLower() + u'\n'; }

TEST(PipeGameHarness, TheSolversSolutionWinsLevelAfterLevel)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    for (const char* seed : {"1", "2"}) {
        QString script = QStringLiteral("key space\n");
        for (int level = 1; level <= 3; ++level) {
            // The level as the same seed makes it after the levels before.
            const testsupport::CliRun probe =
                runHarness(install, {"--line", kLine, "--keys", script + QStringLiteral("wait 100"), "--seed", seed, "--trace"});
            ASSERT_EQ(probe.exitCode, 0) << probe.err.toStdString();
            ASSERT_TRUE(probe.out.contains(QStringLiteral("level %1 keys").arg(level))) << probe.out.toStdString();
            EXPECT_TRUE(probe.out.contains(QRegularExpression(QStringLiteral("level %1 keys \\S+ speed \\d+ solver accepts").arg(level))));
            const QString solution = lastSolution(probe.out);
            script += (solution.isEmpty() ? QString() : typed(solution))
                      + QStringLiteral("key space\nkey space\nkey space\nkey space\nkey space\nwait 30000\n");
            const testsupport::CliRun run =
                runHarness(install, {"--line", kLine, "--keys", script + QStringLiteral("wait 10"), "--seed", seed, "--trace"});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            ASSERT_TRUE(run.out.contains(QStringLiteral("level %1 won").arg(level)))
                << "seed " << seed << " level " << level << "\n" << run.out.right(3000).toStdString();
            script += QStringLiteral("key enter\n");
        }
    }
}

TEST(PipeGameHarness, SpaceSpeedsUpBackspaceSlowsAndALeakLosesUntilEnterRetries)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // Level 1 flows at 2; three Spaces give 8, Backspace 2 again. Untouched,
    // the scrambled path leaks before the end.
    const testsupport::CliRun run = runHarness(
        install, {"--line", kLine, "--keys", "key space\nkey space\nkey space\nkey space\nwait 20\nkey backspace\nwait 20\n"
                                            "key space\nkey space\nkey space\nkey space\nkey space\nwait 60000\nkey enter\nwait 100",
                  "--seed", "3", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("key 'space' level=1 speed=8 "))));
    EXPECT_TRUE(run.out.contains(QStringLiteral("key '\b' level=1 speed=2 "))) << run.out.left(3000).toStdString();
    ASSERT_TRUE(run.out.contains(QStringLiteral("level 1 lost: water leaks"))) << run.out.right(3000).toStdString();
    // Enter makes the same level anew.
    EXPECT_EQ(run.out.count(QRegularExpression(QStringLiteral("level 1 keys "))), 2);
    EXPECT_FALSE(run.out.contains(QStringLiteral("level 2 keys")));
}

TEST(PipeGameHarness, OnAFrenchLayoutTheKeysTurnTheCellsTheyAreOn)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // AZERTY: the QWERTY "Q" key types "a", the "A" key "q", the "1" key "&"
    // (with Shift "1"); Shift turns the other way.
    const testsupport::CliRun run = runHarness(install, {"--line", kLine, "--keyboard", "french.kbd", "--keys",
                                                         "key space\ntype a\ntype q\ntype A\ntype &\ntype 1", "--seed", "3",
                                                         "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    static const QRegularExpression rotation(QStringLiteral("rotate (\\S) (cw|ccw) "));
    QStringList turns;
    for (auto it = rotation.globalMatch(run.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        turns << m.captured(1) + u' ' + m.captured(2);
    }
    EXPECT_EQ(turns, (QStringList{"Q cw", "A cw", "Q ccw", "1 cw", "1 ccw"})) << run.out.toStdString();
    // The cell of the "A" key is labelled with what it types there.
    EXPECT_TRUE(run.out.contains(QStringLiteral("cell A \"q\" "))) << run.out.toStdString();
}

TEST(PipeGameHarness, WithoutItsTilesetTheBoardStillPlays)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    QFile::remove(install.path() + QStringLiteral("/pipe_tileset.bmp"));
    const QString shot = install.path() + QStringLiteral("/plain.png");
    const testsupport::CliRun probe =
        runHarness(install, {"--line", kLine, "--keys", "key space\nwait 100", "--seed", "4", "--trace"});
    const QString solution = lastSolution(probe.out);
    const testsupport::CliRun run = runHarness(
        install, {"--line", kLine, "--keys", QStringLiteral("key space\n") + typed(solution) + "wait 40000", "--seed", "4",
                  "--trace", "--shot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("level 1 won"))) << run.out.right(2000).toStdString();
    EXPECT_TRUE(QFile::exists(shot));
}

} // namespace
