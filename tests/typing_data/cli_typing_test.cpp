/*
 * Runs the command-line tool's inspect command on typing data files built byte by byte, then
 * checks the printed text and the exit codes. Each test is skipped when the tool is not built. The
 * .DTA files are a header, two key blocks and a count of word slots. Each word is scrambled with a
 * key: the first with the last twelve characters of the file path, each later one with the word
 * before it. The output therefore shows whether the tool rebuilds that chain.
 */
#include "dta_bytes.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace dtabytes;

namespace {

using testsupport::CliRun;
using testsupport::runCli;

class CliInspectTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::cliBuilt())
            GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    }
};

TEST_F(CliInspectTyping, DtaShowsKeysAndUnscrambledWords)
{
    const QByteArray seed = "ohnSmith.DTA";
    QByteArray b = header(110);
    for (int set = 0; set < 2; ++set)
        b += keyBlock([](int i, int a) { return i == 'q' - 33 ? (a == 0 ? 20 : a == 1 ? 10 : 5) : 0; });
    Slot hello{1, scramble("hello", seed), 2, 1, {3, 3, 0, 0, 0, 0, 0, 0, 0, 0}};
    Slot world{1, scramble("world", "hello"), 1, 0, {}};
    b += i32(2) + slotBytes(hello) + slotBytes(world);
    testsupport::TempDir dir;
    const QString path = dir.write("JohnSmith.DTA", b);

    const CliRun r = runCli({"inspect", "dta", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("version=110")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("q U+0071 total=20 sample=10 errors=5 index=200.0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("1 \"hello\" source=1 usage=1 ring=2")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("2 \"world\"")) << r.out.toStdString();

    // Another key name gives other words: the key chain starts from it.
    const CliRun other = runCli({"inspect", "dta", path, "--key", "C:\\data\\Other.DTA"});
    EXPECT_FALSE(other.out.contains("\"hello\""));
}

TEST_F(CliInspectTyping, DtaOfAShortUserNameIsKeyedByTheDataFolderName)
{
    // "Database\Bo.DTA" ends in "abase\Bo.DTA".
    QByteArray b = header(110);
    for (int set = 0; set < 2; ++set)
        b += keyBlock([](int, int) { return 0; });
    // The file is written under Database/ with a forward slash, yet the key holds a backslash. The
    // tool therefore joins folder and file with a backslash before it takes the key.
    b += i32(1) + slotBytes(Slot{1, scramble("keyboard", "abase\\Bo.DTA"), 1, 0, {}});
    testsupport::TempDir dir;
    const QString path = dir.write("Database/Bo.DTA", b);

    const CliRun r = runCli({"inspect", "dta", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("key=\"abase\\Bo.DTA\"")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("1 \"keyboard\"")) << r.out.toStdString();
}

TEST_F(CliInspectTyping, ResultsDecodesEveryLineAndNamesUnreadableOnes)
{
    testsupport::TempDir dir;
    // In Re0 the %; keeps a semicolon inside the course field, which decodes to a;b.cnt. Re2 has
    // too few fields and is reported as unreadable.
    const QString path = dir.write(
        "john.usr", "ReCnt=2\r\nRe0=BKM;a%;b.cnt;1;2;1;0;1;45000.5;300;CT;0;120;STD\r\nRe2=BKM;broken\r\n");
    const CliRun r = runCli({"inspect", "results", path});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("Re0: id=\"BKM\" course=\"a;b.cnt\" lesson=1 exercise=2")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Re2: unreadable (-1)")) << r.out.toStdString();
    // A missing file, of either kind, ends the command with exit code 1.
    EXPECT_EQ(runCli({"inspect", "results", dir.file("none.usr")}).exitCode, 1);
    EXPECT_EQ(runCli({"inspect", "dta", dir.file("none.DTA")}).exitCode, 1);
}

} // namespace
