// Runs the built coursewright-cli on our own layout files: "inspect kbd",
// "inspect keyinfo" and "inspect pattern".
#include "support/cli_runner.h"
#include "support/golden.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// The path points into the source tree's shipped keyboard folder, so the tool reads the same
// layout files the program installs, and the files-level tests load them too.
QString layoutFile(const QString& name) { return QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/") + name; }

// Runs in `folder` with the "us" system layout and no display, so that
// nothing depends on the machine running the tests.
CliRun inspect(const QStringList& arguments, const QString& folder = QString())
{
    testsupport::CliOptions options;
    options.unsetEnv = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")};
    options.setEnv.insert(QStringLiteral("KORVALA_XKB_LAYOUT"), QStringLiteral("us"));
    options.workingDirectory = folder;
    // "inspect" is put in front here, so callers pass only the subcommand and its own arguments;
    // an empty folder is handed on to runCli unchanged.
    return testsupport::runCli(QStringList{QStringLiteral("inspect")} + arguments, options);
}

} // namespace

TEST(InspectKeyInfo, GermanAccentGoesThroughTheDeadKey)
{
    // "é" has no key of its own in german.kbd, so the report names the dead key "´" (scan 13) and
    // the base letter "e" typed after it; "-" on the control lines means neither stroke needs a
    // control key.
    const CliRun run = inspect({"keyinfo", layoutFile("german.kbd"), QStringLiteral(u"é")});
    // ASSERT stops the test on a failed run, so the substring checks below never run against empty
    // output; stderr is printed to show the cause.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(u"dead key: #12 \"´\" scan 13 finger 8 (right little)"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("dead key control: -\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("base: \"e\"\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("base key: #17 \"e\" scan 18 finger 3 (left middle)")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("base control: -\n")) << run.out.toStdString();
}

TEST(InspectKeyInfo, GermanAtSignNeedsAltGr)
{
    const CliRun run = inspect({"keyinfo", layoutFile("german.kbd"), "@"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The newlines on both sides tie the match to a whole "key:" line, so a "dead key:" or "base
    // key:" line cannot satisfy it.
    EXPECT_TRUE(run.out.contains("\nkey: #15 \"q\" scan 16 finger 1 (left little)\n")) << run.out.toStdString();
    // Only "#" is required after "control:", so the check does not depend on the AltGr key's index
    // in the file.
    EXPECT_TRUE(run.out.contains("\ncontrol: #") && run.out.contains("\"AltGr\" scan 0 finger 10 (thumb)"))
        << run.out.toStdString();
    // No dead-key line at all shows that "@" is reached directly with AltGr.
    EXPECT_FALSE(run.out.contains("dead key")) << run.out.toStdString();
}

TEST(InspectKeyInfo, UsCapitalNeedsTheRightShift)
{
    const CliRun run = inspect({"keyinfo", layoutFile("qwerty.kbd"), "A"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The letter key is typed with finger 1 of the left hand while the reported Shift is the right
    // one, finger 8; the "finger:" line reports the letter key's finger, not the Shift's.
    EXPECT_TRUE(run.out.contains("character: \"A\" U+0041\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\nkey: #29 \"a\" scan 30 finger 1 (left little)\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\ncontrol: #52 \"Shift\" scan 0 finger 8 (right little)\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\nfinger: 1 (left little)\n")) << run.out.toStdString();
}

TEST(InspectKeyInfo, UntypeableCharacterFails)
{
    // qwerty.kbd has no key for "ß": the run exits with 1 but still prints its report, with "-" as
    // the key.
    const CliRun run = inspect({"keyinfo", layoutFile("qwerty.kbd"), QStringLiteral(u"ß")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("key: -")) << run.out.toStdString();
}

TEST(InspectPattern, SameSeedSameOutput)
{
    // Four pattern kinds, each with its own arguments; every one runs three times with seed 1234
    // and all three outputs must be equal.
    for (const QStringList& args : {QStringList{"row", "3", "40"}, QStringList{"finger", "16", "1", "2", "7"},
                                    QStringList{"fingerrow", "2", "12", "4", "5"}, QStringList{"chars", "12", "xyz"}}) {
        const QStringList full = QStringList{"pattern", "--seed", "1234", layoutFile("qwerty.kbd")} + args;
        const CliRun first = inspect(full);
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        // Requiring visible output keeps two empty runs from passing the equality check trivially.
        EXPECT_GT(first.out.trimmed().size(), 0) << args.join(' ').toStdString();
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(inspect(full).out, first.out) << args.join(' ').toStdString();
    }
    // An unknown pattern kind exits with 2, which keeps it apart from exit code 1.
    EXPECT_EQ(inspect({"pattern", layoutFile("qwerty.kbd"), "sideways", "3"}).exitCode, 2);
}

TEST(InspectKbd, WrongVersionFailsAndIsLogged)
{
    testsupport::TempDir dir;
    // The version line says 5, which the loader rejects.
    const QString file = dir.write("old.kbd", "$version=5\r\nkey;1;1;1;1;1;-;a\r\n");
    const CliRun run = inspect({"kbd", file}, dir.path());
    EXPECT_NE(run.exitCode, 0);
    // Nothing reaches stdout: the failure shows only on stderr and in the log.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("wrong file version")) << run.err.toStdString();
    // Without --log-dir, Errors.log lands in the working folder; its entry carries code #-89 and
    // the file's name.
    const QString log = QString::fromUtf8(dir.read("Errors.log"));
    EXPECT_TRUE(log.contains("#-89")) << log.toStdString();
    EXPECT_TRUE(log.contains("old.kbd")) << log.toStdString();

    testsupport::TempDir other;
    // With --log-dir the log goes to the other folder, although the run keeps the same working
    // folder.
    const CliRun elsewhere = inspect({"kbd", "--log-dir", other.path(), file}, dir.path());
    EXPECT_NE(elsewhere.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(other.read("Errors.log")).contains("#-89"));
}

TEST(InspectKbd, MissingFileFails)
{
    testsupport::TempDir dir;
    // Nothing is written to none.kbd beforehand, so the path names a file that does not exist.
    const CliRun run = inspect({"kbd", dir.file("none.kbd")}, dir.path());
    // A missing file exits with exactly 1, while the wrong-version test above only requires a
    // non-zero code.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("not found!")) << run.err.toStdString();
}

TEST(InspectKbd, DumpMatchesThePinnedLayout)
{
    for (const QString& name : {QStringLiteral("qwerty"), QStringLiteral("german")}) {
        const CliRun run = inspect({"kbd", layoutFile(name + ".kbd")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The golden files are the ones keydata_files_test compares dumpKeyData against, so the
        // tool's "kbd" output must match that dump byte for byte.
        EXPECT_GOLDEN(run.out.toUtf8(), "golden/keyboards/" + name + ".txt");
    }
}
