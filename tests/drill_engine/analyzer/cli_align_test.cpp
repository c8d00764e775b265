// coursewright-cli inspect align, run as a user would run it.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Builds the path from the build folder fixed at compile time, so the tests run the program that
// was just built rather than one found on the search path.
QString cliPath() { return QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright-cli/coursewright-cli"); }

struct CliResult {
    int exitCode;
    QString out;
    QString err;
};

// Runs the program with these arguments and waits up to 30 seconds; a run that does not end
// returns exit code -1 with "did not finish" as its error text, so the checks fail instead of the
// test hanging.
CliResult runCli(const QStringList& args)
{
    QProcess p;
    p.start(cliPath(), args);
    if (!p.waitForFinished(30000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliInspectAlign, PrintsPercentageAndAlignedWord)
{
    const CliResult r = runCli({QStringLiteral("inspect"), QStringLiteral("align"), QStringLiteral("keyboard"),
                                QStringLiteral("kyboard")});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // Output must match exactly: the percentage line first, then the aligned word, each ending in
    // a newline.
    EXPECT_EQ(r.out, QString::fromUtf8("12\nk¤yboard\n"));
}

TEST(CliInspectAlign, WrongArgumentCountIsAUsageError)
{
    // Only MODEL is given and TYPED is left out: exit code 2, usage text on standard error,
    // nothing on standard output.
    const CliResult r = runCli({QStringLiteral("inspect"), QStringLiteral("align"), QStringLiteral("keyboard")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("usage: coursewright-cli inspect align MODEL TYPED"))) << qPrintable(r.err);
    EXPECT_TRUE(r.out.isEmpty());
}

} // namespace
