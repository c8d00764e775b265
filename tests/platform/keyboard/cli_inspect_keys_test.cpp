// Runs the built coursewright-cli: "inspect keys" on the real keymaps.
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// exitCode stays -1 when the program is not built, does not finish within 30 seconds, or does not
// exit normally. err then says why only in the not-built case.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The path is built from KORVALA_BINARY_DIR, so the test runs the program from the same build
// tree.
const QString kProgram = QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright-cli/coursewright-cli");

CliRun inspectKeys(const QStringList& arguments)
{
    CliRun run;
    if (!QFileInfo::exists(kProgram)) {
        run.err = QStringLiteral("not built: ") + kProgram;
        return run;
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // DISPLAY and KORVALA_XKB_LAYOUT are removed, so the default layout does not depend on the
    // machine running the tests.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("KORVALA_XKB_LAYOUT"));
    process.setProcessEnvironment(env);
    process.start(kProgram, QStringList{QStringLiteral("inspect"), QStringLiteral("keys")} + arguments);
    if (!process.waitForFinished(30000))
        return run;
    // A crash maps to -1 so it can never pass as exit code 0.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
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

// "1c" without a prefix is also read as hex. Enter prints its control character as U+000D. A dead
// key prints "dead=" instead of "char=". Ctrl+C gives an empty char plus control=yes. Identifiers
// come out in upper case.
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
    EXPECT_EQ(unknownLayout.exitCode, 1);
    EXPECT_TRUE(unknownLayout.err.contains(QStringLiteral("nosuch"))) << unknownLayout.err.toStdString();
    EXPECT_TRUE(unknownLayout.out.isEmpty());

    // Usage errors (an unparsable scan code, a missing --scan, an unknown option) exit with 2. An
    // unknown layout instead exits with 1.
    EXPECT_EQ(inspectKeys({"--layout", "de", "--scan", "zz"}).exitCode, 2);
    EXPECT_EQ(inspectKeys({"--layout", "de"}).exitCode, 2);
    EXPECT_EQ(inspectKeys({"--layout", "de", "--scan", "0x10", "--bogus"}).exitCode, 2);
}

} // namespace
