// Runs the built coursewright-cli: "inspect split" and "inspect header".
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;
using testsupport::cliBuilt;

// Puts "inspect" before the given arguments and runs the built CLI, returning its exit code and
// output.
CliRun inspect(const QStringList& arguments) { return testsupport::runCli(QStringList{QStringLiteral("inspect")} + arguments); }

struct SplitCliCase {
    QStringList arguments;
    QString out;
};

// Each parameter gives the arguments after "split" and the exact standard output expected.
class CliInspectSplitTest : public ::testing::TestWithParam<SplitCliCase> {};

TEST_P(CliInspectSplitTest, PrintsOneFieldPerLine)
{
    // The test is skipped rather than failed when the CLI binary is absent.
    if (!cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    const CliRun run = inspect(QStringList{QStringLiteral("split")} + GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, GetParam().out);
}

// With ";" as separator, "%;" stays a literal semicolon, so "x%;y;z" gives x;y and z. With an
// empty separator the text splits at commas, and empty fields and the space after a comma are
// dropped. Non-ASCII text passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, CliInspectSplitTest,
                         ::testing::Values(SplitCliCase{{";", "x%;y;z"}, "x;y\nz\n"}, SplitCliCase{{"", ",a,"}, "a\n"},
                                           SplitCliCase{{"", "K\u00e4se, \u20ac"}, QStringLiteral("Käse\n€\n")}));

// Expects the description to be cut at its ';' ("Basics;x" gives Basics), the language in
// capitals, crypted=0, and the encoding chosen from the bytes. The pair C3 A4 gives UTF-8 and a
// lone E4 gives windows-1252.
TEST(CliInspectHeader, PrintsHeaderValuesAndTheChosenEncoding)
{
    if (!cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    testsupport::TempDir dir;
    const QString path = dir.write(QStringLiteral("c.cnt"), "$version=2\r\n$description=Basics;x\r\n$language=fi\r\n"
                                                            "$author=Ann\r\nK\xC3\xA4se\r\n");
    const CliRun run = inspect({QStringLiteral("header"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const char* expected : {"version=2", "description=Basics", "language=FI", "author=Ann", "crypted=0", "encoding=UTF-8"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected << "\n" << run.out.toStdString();

    dir.write(QStringLiteral("a.cnt"), "$version=1\r\nK\xE4se\r\n");
    EXPECT_TRUE(inspect({QStringLiteral("header"), dir.file(QStringLiteral("a.cnt"))}).out.contains(QStringLiteral("encoding=windows-1252")));
}

TEST(CliInspectHeader, MissingFileFailsWithAMessage)
{
    if (!cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    const CliRun run = inspect({QStringLiteral("header"), QStringLiteral("/nonexistent/korvala/none.cnt")});
    // A file that cannot be opened gives a nonzero exit and "cannot open" on stderr.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot open"))) << run.err.toStdString();
}

} // namespace
