// Runs the built coursewright-cli: "inspect keys" on the real keymaps.
#include "support/cli_runner.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// Without a display or a layout override the system layout is the default
// one, whatever machine runs the tests.
CliRun inspectKeys(const QStringList& arguments)
{
    // runCli removes the listed variables from the child's environment. Without DISPLAY and
    // KORVALA_XKB_LAYOUT the layout falls to the default, which the fifth case expects as
    // 00000409.
    testsupport::CliOptions options;
    options.unsetEnv = {QStringLiteral("DISPLAY"), QStringLiteral("KORVALA_XKB_LAYOUT")};
    return testsupport::runCli(QStringList{QStringLiteral("inspect"), QStringLiteral("keys")} + arguments, options);
}

struct CliCase {
    QStringList arguments;
    QStringList lines;
};

// gtest names each parameterised case by its arguments joined with spaces.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.arguments.join(' ').toStdString(); }

class InspectKeys : public ::testing::TestWithParam<CliCase> {};

TEST_P(InspectKeys, PrintsKeyCharacterAndLayout)
{
    const CliRun run = inspectKeys(GetParam().arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // SkipEmptyParts drops the empty piece left by the final newline.
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, GetParam().lines) << run.out.toStdString();
}

// "1c" without a prefix is also read as hex. A dead key prints "dead=" instead of "char=". Ctrl+C
// gives an empty char and control=yes. Identifiers print in upper case.
INSTANTIATE_TEST_SUITE_P(
    Acceptance, InspectKeys,
    ::testing::Values(
        CliCase{{"--layout", "de", "--scan", "0x15"}, {"vk=0x5A", "char=z", "layout=00000407"}},
        CliCase{{"--layout", "fr", "--scan", "0x10"}, {"vk=0x41", "char=a", "layout=0000040C"}},
        CliCase{{"--layout", "de", "--scan", "0x10", "--altgr"}, {"vk=0x51", "char=@", "layout=00000407"}},
        CliCase{{"--layout", "fr", "--scan", "0x1a"}, {"vk=0xDB", "dead=^", "layout=0000040C"}},
        CliCase{{"--scan", "1c"}, {"vk=0x0D", "char=U+000D", "layout=00000409"}},
        CliCase{{"--layout", "us", "--scan", "0x2e", "--ctrl"}, {"vk=0x43", "char=", "control=yes", "layout=00000409"}}));

TEST(InspectKeysErrors, BadInputIsReportedNotTranslated)
{
    const CliRun unknownLayout = inspectKeys({"--layout", "nosuch", "--scan", "0x10"});
    // An unknown layout is a lookup failure with exit code 1. The name appears on standard error
    // and nothing is printed on standard output.
    EXPECT_EQ(unknownLayout.exitCode, 1);
    EXPECT_TRUE(unknownLayout.err.contains(QStringLiteral("nosuch"))) << unknownLayout.err.toStdString();
    EXPECT_TRUE(unknownLayout.out.isEmpty());

    // Command-line mistakes exit with 2 rather than 1.
    EXPECT_EQ(inspectKeys({"--layout", "de", "--scan", "zz"}).exitCode, 2);
    EXPECT_EQ(inspectKeys({"--layout", "de"}).exitCode, 2);
    EXPECT_EQ(inspectKeys({"--layout", "de", "--scan", "0x10", "--bogus"}).exitCode, 2);
}

} // namespace
