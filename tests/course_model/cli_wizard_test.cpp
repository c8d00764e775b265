// Runs the built coursewright-cli: "wizard build", "wizard dump", "wizard
// words" and "wizard keyseq".
#include "support/cli_runner.h"
#include "support/copy_tree.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

CliRun run(const QStringList& arguments, const QString& folder)
{
    testsupport::CliOptions options;
    options.workingDirectory = folder;
    return testsupport::runCli(arguments, options);
}

} // namespace

TEST(CliWizard, KeyseqPrintsSixteenGroupsOfFour)
{
    testsupport::TempDir dir;
    const CliRun r = run({"wizard", "keyseq", "--keys", "ab", "--amount", "8", "--seed", "1"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString line = r.out.trimmed();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(\\S{4} ){15}\\S{4}$")).match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(run({"wizard", "keyseq", "--keys", "ab", "--amount", "8", "--seed", "1"}, dir.path()).out, r.out);
}

TEST(CliWizard, KeyseqOfNoKeysPrintsAnEmptyLineAndTheError)
{
    testsupport::TempDir dir;
    const CliRun r = run({"wizard", "keyseq", "--keys", "", "--seed", "1"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "\n");
    EXPECT_TRUE(r.err.contains(QStringLiteral("Build: Sequence empty with"))) << r.err.toStdString();
}

TEST(CliWizard, BuildDumpAndWordsOnTheSampleCourse)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), dir.path()));
    const QString course = dir.file(QStringLiteral("lessons/english.cnt"));
    const QByteArray before = testsupport::readFile(course);
    const CliRun build = run({"wizard", "build", "--quiet", course}, dir.path());
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    EXPECT_TRUE(build.out.startsWith(QStringLiteral("english: "))) << build.out.toStdString();
    EXPECT_EQ(testsupport::readFile(course), before);
    EXPECT_TRUE(dir.exists(QStringLiteral("lessons/english.hdr")));

    const CliRun dump = run({"wizard", "dump", dir.file(QStringLiteral("lessons/english.hdr"))}, dir.path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_TRUE(dump.out.contains(QRegularExpression(QStringLiteral("\nkey=f level=\\d+ type=1 first=\\d+ count=\\d+: \\w"))))
        << dump.out.left(400).toStdString();
    EXPECT_FALSE(dump.out.contains(QStringLiteral("outside the word file")));

    const CliRun words = run({"wizard", "words", "--seed", "3", course, "fj"}, dir.path());
    ASSERT_EQ(words.exitCode, 0) << words.err.toStdString();
    for (const QString& w : words.out.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(w.contains(u'f') || w.contains(u'j')) << w.toStdString();
}

// A capital among the keys capitalises the words it begins, as the drill
// does; which letters may become capitals is a language text of the installation.
TEST(CliWizard, WordsCapitaliseTheWordsOfACapitalKey)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), dir.path()));
    const QString course = dir.file(QStringLiteral("lessons/english.cnt"));
    ASSERT_EQ(run({"wizard", "build", "--quiet", course}, dir.path()).exitCode, 0);
    testsupport::TempDir elsewhere;
    const struct { const char* how; QStringList extra; QString folder; } cases[] = {
        {"in the installation", {}, dir.path()},
        {"with --root", {QStringLiteral("--root"), dir.path()}, elsewhere.path()},
    };
    for (const auto& c : cases) {
        const CliRun words = run(QStringList{"wizard", "words", "--seed", "3"} + c.extra + QStringList{course, "Fj"}, c.folder);
        ASSERT_EQ(words.exitCode, 0) << c.how << ": " << words.err.toStdString();
        int capitals = 0;
        for (const QString& w : words.out.split(u'\n', Qt::SkipEmptyParts)) {
            EXPECT_FALSE(w.startsWith(u'f')) << c.how << ": " << w.toStdString();
            capitals += w.startsWith(u'F') ? 1 : 0;
        }
        EXPECT_GT(capitals, 0) << c.how << ": " << words.out.toStdString();
    }
}

TEST(CliWizard, UsageErrors)
{
    testsupport::TempDir dir;
    EXPECT_EQ(run({"wizard", "keyseq", "--amount", "8"}, dir.path()).exitCode, 2);
    EXPECT_EQ(run({"wizard", "keyseq", "--keys", "ab", "--seed", "x"}, dir.path()).exitCode, 2);
    EXPECT_EQ(run({"wizard", "build"}, dir.path()).exitCode, 2);
    EXPECT_EQ(run({"wizard", "build", dir.file(QStringLiteral("missing.cnt"))}, dir.path()).exitCode, 1);
}

// A build writes a check record (.pair) before the word file, and the header
// last. A word file that does not belong to its header -- what a build killed
// between its renames leaves -- is then not used; a pair without a record,
// made by another program, still is.
TEST(CliWizard, WordFileThatDoesNotMatchItsHeaderIsNotUsed)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), dir.path()));
    const QString course = dir.file(QStringLiteral("lessons/english.cnt"));
    ASSERT_EQ(run({"wizard", "build", "--quiet", course}, dir.path()).exitCode, 0);
    const QByteArray words = dir.read(QStringLiteral("lessons/english.wzd"));
    const QString header = dir.file(QStringLiteral("lessons/english.hdr"));
    ASSERT_EQ(run({"wizard", "dump", header}, dir.path()).exitCode, 0);
    ASSERT_TRUE(dir.exists(QStringLiteral("lessons/english.pair")));

    // The word file of another build: the first hundred words only.
    dir.write(QStringLiteral("lessons/english.wzd"), words.left(100 * 25));
    const CliRun dump = run({"wizard", "dump", header}, dir.path());
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_TRUE(dump.err.contains(QStringLiteral("do not match their check record"))) << dump.err.toStdString();
    const CliRun drill = run({"wizard", "words", "--seed", "3", course, "fj"}, dir.path());
    EXPECT_EQ(drill.exitCode, 1) << drill.out.toStdString();
    EXPECT_TRUE(drill.out.trimmed().isEmpty()) << drill.out.toStdString();

    // The same header with its own word file again.
    dir.write(QStringLiteral("lessons/english.wzd"), words);
    EXPECT_EQ(run({"wizard", "dump", header}, dir.path()).exitCode, 0);
    // Without a record the pair is taken as it is.
    ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("lessons/english.pair"))));
    dir.write(QStringLiteral("lessons/english.wzd"), words.left(100 * 25));
    EXPECT_EQ(run({"wizard", "dump", header}, dir.path()).exitCode, 0);
}
