// coursewright-cli test ...: a custom test created, exported, imported into a
// second installation and shown there with the same text and criteria, the
// per-user folder when the custom-story folder is a package's, and a clear
// message with a non-zero exit for every failure.
#include "support/cli_runner.h"
#include "support/copy_tree.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using testsupport::CliRun;

namespace {

// Runs "coursewright-cli test" subcommands against two fresh copies of data/install inside one
// temporary folder, with the child's environment pinned to that folder.
class TestCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping, rather than failing, lets the suite pass in a build without the CLI.
        if (!testsupport::cliBuilt())
            GTEST_SKIP() << "coursewright-cli is not built in this build folder";
        const QString install = QStringLiteral(KORVALA_SOURCE_DIR "/data/install");
        // There are two installations, so an import can be checked against a root other than the
        // one the test was created in.
        ASSERT_TRUE(testsupport::copyTree(install, first()));
        ASSERT_TRUE(testsupport::copyTree(install, second()));
        // Removes the caller's KORVALA_ROOT from the child's environment, so that only --root
        // names the installation.
        options.unsetEnv = {QStringLiteral("KORVALA_ROOT")};
        // XDG_DATA_HOME gives the per-user folder a known place under the temporary folder; TMPDIR
        // there lets the round-trip test look for temporary folders the CLI leaves behind.
        options.setEnv = {{QStringLiteral("XDG_DATA_HOME"), dir.file(QStringLiteral("data"))},
                          {QStringLiteral("TMPDIR"), dir.path()}};
    }

    QString first() const { return dir.file(QStringLiteral("first")); }
    QString second() const { return dir.file(QStringLiteral("second")); }
    // Where created tests are expected to go when the installation's custom-story folder is a
    // package's.
    QString perUser() const { return dir.file(QStringLiteral("data/Korvala12/TestTexts")); }

    // Every call is prefixed with "test" and uses the fixture's environment.
    CliRun run(QStringList args) { return testsupport::runCli(QStringList{QStringLiteral("test")} + args, options); }

    // The "key=value" lines and the text that "test show" prints.
    static QString shown(const QString& out, const QString& key)
    {
        // Only lines before the text separator are searched, so a line of the test text that
        // starts with "key=" is never taken; for key "MinAccuracy" the line "MinAccuracy=95" gives
        // "95".
        for (const QString& line : out.split(u'\n')) {
            if (line == QLatin1String("--- text ---"))
                break;
            if (line.startsWith(key + u'='))
                return line.mid(key.size() + 1);
        }
        // A key that is not shown gives "<missing>", which the expectations use to check that a
        // field is absent.
        return QStringLiteral("<missing>");
    }
    // Everything after the first separator line, which is the test text.
    static QString shownText(const QString& out) { return out.section(QStringLiteral("--- text ---\n"), 1); }

    testsupport::TempDir dir;
    testsupport::CliOptions options;
};

} // namespace

TEST_F(TestCommands, CreateExportImportShowKeepTheTextAndTheCriteria)
{
    // The source holds UTF-8 curly quotes and a long dash; the shown text later checks that create
    // normalised them.
    const QString textFile = dir.write(QStringLiteral("story.txt"),
                                       "\xE2\x80\x9C" "A story\xE2\x80\x9D for the typing test \xE2\x80\x94 two lines,\nand the second one.");
    // Every criterion option is set, so each one can be compared after the export and import.
    const CliRun created = run({QStringLiteral("create"), QStringLiteral("--root"), first(), QStringLiteral("--name"),
                                QStringLiteral("Round trip: one"), QStringLiteral("--text-file"), textFile,
                                QStringLiteral("--pass-limits"), QStringLiteral("--min-wpm"), QStringLiteral("20"),
                                QStringLiteral("--min-accuracy"), QStringLiteral("95"), QStringLiteral("--speed-type"),
                                QStringLiteral("gross"), QStringLiteral("--time"), QStringLiteral("3"),
                                QStringLiteral("--lock-time"), QStringLiteral("--hide-results")});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    // The first test made in a fresh installation is named Text1.
    EXPECT_EQ(created.out, QStringLiteral("created Text1 in %1/Texts/\n").arg(first()));

    const CliRun listed = run({QStringLiteral("list"), QStringLiteral("--root"), first()});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // The added test before the built-in ones.
    EXPECT_TRUE(listed.out.startsWith(QStringLiteral("Text1\tRound trip: one\t%1/Texts/\n").arg(first()))) << listed.out.toStdString();
    // The built-in tests of the copied installation are still listed.
    EXPECT_TRUE(listed.out.contains(QLatin1String("harbour\tThe Harbour\t")));

    const QString zip = dir.file(QStringLiteral("out/pack.zip"));
    // The output folder is made first, so export writes into a folder that already exists.
    QDir().mkpath(dir.file(QStringLiteral("out")));
    // Export names the test by its file name with the .exi extension, while show takes the bare
    // name.
    const CliRun exported = run({QStringLiteral("export"), QStringLiteral("--root"), first(), QStringLiteral("Text1.exi"), zip});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.startsWith(QStringLiteral("Test exported successfully.\n"))) << exported.out.toStdString();

    const CliRun imported = run({QStringLiteral("import"), QStringLiteral("--root"), second(), zip});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, QStringLiteral("1 test(s) imported into %1/Texts/\n").arg(second()));

    const CliRun original = run({QStringLiteral("show"), QStringLiteral("--root"), first(), QStringLiteral("Text1")});
    // The imported copy is found under a name made from the display name ("Round trip: one"
    // becomes "Round_trip_one"), not under the first installation's Text1.
    const CliRun copy = run({QStringLiteral("show"), QStringLiteral("--root"), second(), QStringLiteral("Round_trip_one")});
    ASSERT_EQ(original.exitCode, 0) << original.err.toStdString();
    ASSERT_EQ(copy.exitCode, 0) << copy.err.toStdString();
    // With --speed-type gross, the minimum speed is stored as MinGrossSpeed, so MinSpeed must be
    // absent; mustTypeAll is expected on, although no option in this run names it.
    const QList<std::pair<QString, QString>> expected = {
        {"display", "Round trip: one"}, {"MinAccuracy", "95"}, {"MinGrossSpeed", "20"}, {"MinSpeed", "<missing>"},
        {"Time", "3"}, {"Time.locked", "1"}, {"mustTypeAll", "1"}, {"HideResults", "1"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(shown(original.out, key), value) << key.toStdString();
        EXPECT_EQ(shown(copy.out, key), value) << key.toStdString();
    }
    // userAdded differs between a created test and an imported one, so it is checked outside the
    // shared list.
    EXPECT_EQ(shown(original.out, QStringLiteral("userAdded")), QStringLiteral("KVPro"));
    EXPECT_EQ(shown(copy.out, QStringLiteral("userAdded")), QStringLiteral("Import"));
    // The normalised text gains a final newline that the source file did not have.
    const QString text = QStringLiteral("\"A story\" for the typing test -- two lines,\nand the second one.\n");
    EXPECT_EQ(shownText(original.out), text);
    // The copy ends its lines with CR LF, as imported texts do.
    EXPECT_EQ(shownText(copy.out), QString(text).replace(QStringLiteral(",\n"), QStringLiteral(",\r\n")));
    // No temporary folder is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("KV*")}, QDir::Dirs | QDir::Hidden), QStringList());
}

TEST_F(TestCommands, APackagedCustomStoryFolderSendsNewTestsToThePerUserFolder)
{
    // Appending a CustomStoryPath line to coursewright.dyn points the custom-story folder at a
    // folder under /usr/share that does not exist.
    QFile policy(first() + QStringLiteral("/coursewright.dyn"));
    ASSERT_TRUE(policy.open(QIODevice::Append));
    policy.write("CustomStoryPath=/usr/share/korvala-no-such-folder/Texts/\r\n");
    policy.close();
    // The text is long enough to pass the 20-character minimum that the failure test checks.
    const QString textFile = dir.write(QStringLiteral("t.txt"), "Twenty or more characters of text.");
    const CliRun created = run({QStringLiteral("create"), QStringLiteral("--root"), first(), QStringLiteral("--name"),
                                QStringLiteral("Mine"), QStringLiteral("--text-file"), textFile});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    // The test is still named Text1, but it is placed in the per-user folder, not in the
    // installation.
    EXPECT_EQ(created.out, QStringLiteral("created Text1 in %1\n").arg(perUser()));
    EXPECT_TRUE(QFile::exists(perUser() + QStringLiteral("/Text1.exm")));
    const CliRun listed = run({QStringLiteral("list"), QStringLiteral("--root"), first()});
    // The whole listing must be this single line, with the per-user folder as its location.
    EXPECT_EQ(listed.out, QStringLiteral("Text1\tMine\t%1\n").arg(perUser())) << listed.err.toStdString();
}

TEST_F(TestCommands, ExtractPrintsTheNormalisedTextOfADocument)
{
    // HTML with an entity and a UTF-8 ellipsis.
    const QString html = dir.write(QStringLiteral("p.html"), "<p>Fish &amp; chips\xE2\x80\xA6</p>");
    const CliRun extracted = run({QStringLiteral("extract"), html});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.err.toStdString();
    // The tags are dropped, the entity is decoded and the ellipsis becomes three dots, followed by
    // a newline.
    EXPECT_EQ(extracted.out, QStringLiteral("Fish & chips...\n"));
}

TEST_F(TestCommands, EveryFailureSaysWhyAndExitsNonZero)
{
    const QString shortText = dir.write(QStringLiteral("short.txt"), "too short");
    const QString goodText = dir.write(QStringLiteral("good.txt"), "Twenty or more characters of text.");
    const QString root = QStringLiteral("--root");
    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    };
    // Exit code 2 goes with usage errors and option values that cannot be read, and 1 with the
    // others, including a minimum WPM of 0, which reads as a number but fails its own check.
    const QList<Case> cases = {
        {{"show", root, first(), "nothing"}, 1, "no test \"nothing\""},
        {{"export", root, first(), "nothing", dir.file("x.zip")}, 1, "no test \"nothing\""},
        {{"import", root, first(), dir.file("missing.zip")}, 1, "ZIP file not found:\n" + dir.file("missing.zip")},
        {{"import", root, first(), dir.write("bad.zip", "no zip")}, 1, "Error while importing ZIP file:\n"},
        {{"extract", dir.file("gone.txt")}, 1, "Error reading the file content:\n"},
        {{"extract", dir.write("e.rtf", "{\\rtf1 }")}, 1, "Cannot extract text from RTF file."},
        {{"create", root, first(), "--name", "N", "--text-file", shortText}, 1, "Test text must be at least 20 characters long."},
        {{"create", root, first(), "--name", " ", "--text-file", goodText}, 1, "Please enter a test name."},
        {{"create", root, first(), "--name", "N", "--text-file", goodText, "--pass-limits", "--min-wpm", "0"}, 1,
         "Minimum WPM must be greater than 0."},
        {{"create", root, first(), "--name", "N", "--text-file", goodText, "--min-accuracy", "500"}, 2, "1 to 100"},
        {{"create", root, first(), "--name", "N", "--text-file", goodText, "--time", "soon"}, 2, "whole number"},
        {{"create", root, first(), "--name", "N"}, 2, "usage: coursewright-cli test create"},
        {{"list", root, dir.file("no-install")}, 1, "no installation folder"},
        {{"show", root, first()}, 2, "usage: coursewright-cli test show"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        // The message is matched as part of standard error, so text around it may change.
        EXPECT_TRUE(r.err.contains(c.message)) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
    }
    // None of them made a test.
    EXPECT_FALSE(QFile::exists(first() + QStringLiteral("/Texts/Text1.exm")));
}
