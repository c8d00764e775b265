// coursewright-cli inspect align, run as a user would run it.
#include "support/cli_runner.h"

#include <gtest/gtest.h>

namespace {

using testsupport::runCli;
using testsupport::CliRun;

// "kyboard" leaves one of the 8 model letters out, which is 12.5 %, printed as 12. The typed word
// is printed with the gap mark ¤ where the letter is missing.
TEST(CliInspectAlign, PrintsPercentageAndAlignedWord)
{
    const CliRun r = runCli({QStringLiteral("inspect"), QStringLiteral("align"), QStringLiteral("keyboard"),
                                QStringLiteral("kyboard")});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QString::fromUtf8("12\nk¤yboard\n"));
}

TEST(CliInspectAlign, WrongArgumentCountIsAUsageError)
{
    // TYPED is missing, so the command exits with 2. The usage line goes to stderr and nothing
    // goes to stdout.
    const CliRun r = runCli({QStringLiteral("inspect"), QStringLiteral("align"), QStringLiteral("keyboard")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("usage: coursewright-cli inspect align MODEL TYPED"))) << qPrintable(r.err);
    EXPECT_TRUE(r.out.isEmpty());
}

} // namespace
