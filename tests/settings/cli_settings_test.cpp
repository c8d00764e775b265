// coursewright-cli inspect settings, run as its own process.
#include "comma_locale.h"

#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// Runs in the folder of the settings file (the third argument), so that any
// error log lands beside it.
CliRun runOnFile(const QStringList& args, testsupport::CliOptions options = {})
{
    // Index 2 is the settings file that follows "inspect settings".
    options.workingDirectory = QFileInfo(args.value(2)).absolutePath();
    return testsupport::runCli(args, options);
}

class CliSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::cliBuilt())
            GTEST_SKIP() << "coursewright-cli is not built";
    }
    testsupport::TempDir dir_;
};

TEST_F(CliSettings, SetRealWritesAPointUnderACommaLocale)
{
    const auto locale = settingstest::commaLocale();
    if (!locale)
        GTEST_SKIP() << "no locale with a decimal comma is available";
    testsupport::CliOptions env;
    // The locale is set only in the child's environment, and LOCPATH is added when the locale was
    // compiled into the test folder.
    env.setEnv.insert("LC_ALL", locale->name);
    if (!locale->locPath.isEmpty())
        env.setEnv.insert("LOCPATH", locale->locPath);
    const QString file = dir_.write("F", "Name=x\r\n");

    const CliRun set = runOnFile({"inspect", "settings", file, "set-real", "A", "0.5"}, env);
    EXPECT_EQ(set.exitCode, 0) << qPrintable(set.err);
    // The value is written with a point despite the comma locale, and the new key is appended with
    // a CRLF ending.
    EXPECT_EQ(dir_.read("F"), "Name=x\r\nA=0.5\r\n");

    const CliRun tenth = runOnFile({"inspect", "settings", file, "set-real", "B", "0.1"}, env);
    EXPECT_EQ(tenth.exitCode, 0) << qPrintable(tenth.err);
    const CliRun get = runOnFile({"inspect", "settings", file, "get", "b"}, env);
    EXPECT_EQ(get.exitCode, 0);
    // The key is found whatever its case, and 0.1 comes back as the nearest single-precision value
    // to 0.1, printed with 15 significant digits.
    EXPECT_EQ(get.out, "0.100000001490116\n");
}

TEST_F(CliSettings, GetSetAndMistakes)
{
    const QString file = dir_.write("user.usr", "[User]\r\nName=Alice\r\n");
    EXPECT_EQ(runOnFile({"inspect", "settings", file, "set", "Name", "Bob Smith"}).exitCode, 0);
    EXPECT_EQ(dir_.read("user.usr"), "[User]\r\nName=Bob Smith\r\n");
    // Lookup ignores the case of the key.
    const CliRun get = runOnFile({"inspect", "settings", file, "get", "NAME"});
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.out, "Bob Smith\n");

    // A missing key gives exit code 1.
    EXPECT_EQ(runOnFile({"inspect", "settings", file, "get", "Missing"}).exitCode, 1);
    // A comma in the number is a usage error, code 2, as is an unknown verb.
    EXPECT_EQ(runOnFile({"inspect", "settings", file, "set-real", "A", "0,5"}).exitCode, 2);
    EXPECT_EQ(runOnFile({"inspect", "settings", file, "frobnicate", "A"}).exitCode, 2);
    // A missing file gives code 1 and is not created.
    EXPECT_EQ(runOnFile({"inspect", "settings", dir_.file("none.dyn"), "get", "A"}).exitCode, 1);
    EXPECT_FALSE(dir_.exists("none.dyn")) << "reading never creates a file";
    // None of the failed commands has changed the file.
    EXPECT_EQ(dir_.read("user.usr"), "[User]\r\nName=Bob Smith\r\n");
}

TEST_F(CliSettings, LineBreaksInAValueInjectNoSetting)
{
    // CRLF, LF and CR each become a single space, so the value stays on one line and no Inj key
    // appears.
    for (const char* value : {"a\r\nInj=1", "a\nInj=1", "a\rInj=1"}) {
        const QString file = dir_.write("inj.dyn", "K=old\r\n");
        const CliRun set = runOnFile({"inspect", "settings", file, "set", "K", QString::fromLatin1(value)});
        EXPECT_EQ(set.exitCode, 0) << qPrintable(set.err);
        EXPECT_EQ(dir_.read("inj.dyn"), "K=a Inj=1\r\n");
        EXPECT_EQ(runOnFile({"inspect", "settings", file, "get", "Inj"}).exitCode, 1) << "Inj is not set";
        EXPECT_EQ(runOnFile({"inspect", "settings", file, "get", "K"}).out, "a Inj=1\n");
    }
}

TEST_F(CliSettings, AValueOutsideTheCodePageIsRefusedWithAMessage)
{
    testsupport::CliOptions env;
    env.unsetEnv << "KORVALA_CODEPAGE";   // Windows-1252
    const QString file = dir_.write("city.dyn", "City=old\r\n");
    // Ł and ź are not in the code page, so the set is refused with code 1 and the file stays as it
    // was.
    const CliRun set = runOnFile({"inspect", "settings", file, "set", "City", QStringLiteral("\u0141\u00f3d\u017a")}, env);
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_TRUE(set.err.contains("cannot set City")) << qPrintable(set.err);
    EXPECT_EQ(dir_.read("city.dyn"), "City=old\r\n");
    const CliRun fits = runOnFile({"inspect", "settings", file, "set", "City", QStringLiteral("Z\u00fcrich")}, env);
    EXPECT_EQ(fits.exitCode, 0) << qPrintable(fits.err);
    // "ü" fits, and it is written as the single byte 0xFC.
    EXPECT_EQ(dir_.read("city.dyn"), "City=Z\xFCrich\r\n");
}

} // namespace
