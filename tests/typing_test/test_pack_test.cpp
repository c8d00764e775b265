// Test packs: importing pairs and plain texts with their names and keys,
// entries that try to leave the target, the caps, damaged archives (the
// library stays as it was), the export and a round trip, and that no
// temporary folder is left behind on any of these ways.
#include "typing_test/custom_test.h"
#include "typing_test/test_pack.h"
#include "typing_test/test_text.h"
#include "typing_test/typing_test.h"

#include "zip_fixture.h"

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <zip.h>

using namespace typing_test;
using typingtest::FixtureEntry;

namespace {

// A fixed clock lets the dateAdded written on import be compared exactly.
const QDateTime kNow(QDate(2026, 12, 14), QTime(11, 0, 0));
// At 44 characters this is above the 20-character minimum for a text.
const QByteArray kLongText = "This plain text is long enough to be a test.";

// Imports and exports run with TMPDIR pointed at tmpRoot, so any temporary folder they leave shows
// up there.
class Packs : public ::testing::Test {
protected:
    // tmp_ is declared after tmpRoot, so tmpRoot already exists when its path is read here. tmp_
    // is also destroyed first, restoring TMPDIR before tmpRoot is removed.
    Packs() : tmp_("TMPDIR", tmpRoot.path().toUtf8()) {}

    // This runs after each test body but before the members are destroyed, while tmpRoot still
    // exists.
    void TearDown() override
    {
        // Every temporary folder an import or export made is gone again.
        EXPECT_TRUE(QDir(tmpRoot.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << QDir(tmpRoot.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ').toStdString();
    }

    // Writes a fixture archive under work and returns its path. A failed write is recorded, but
    // the path is returned anyway.
    QString pack(const QString& name, const QList<FixtureEntry>& entries)
    {
        const QString path = work.file(name);
        EXPECT_TRUE(typingtest::writeFixtureZip(path, entries));
        return path;
    }

    QString target() const { return work.file(QStringLiteral("target")); }
    // Only file names are listed, sorted by name, so the lists compare in a fixed order.
    QStringList targetFiles() const { return QDir(target()).entryList(QDir::Files, QDir::Name); }

    // Opens the imported test `base` in the target folder and reads one key. The test fails if the
    // definition does not open.
    QString key(const QString& base, const QString& name) const
    {
        TtypingTest test(target(), base);
        EXPECT_TRUE(test.open()) << test.error().toStdString();
        return test.value(name);
    }

    testsupport::TempDir tmpRoot;
    testsupport::TempDir work;

private:
    testsupport::ScopedEnv tmp_;

protected:
    // Every import needs the target folder to exist beforehand.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(target())); }
};

// The definition has a comment, a blank line, spaces around "=", keys in other letter cases, a
// zero option and an unknown key. Its text mixes line ends. The plain text's name has an
// underscore and a hyphen, and the picture must be ignored.
QList<FixtureEntry> pairAndText()
{
    return {
        {QStringLiteral("a.exi"), "# made by hand\n\nName = Pair A\nMinAccuracy=90\nminspeed=30\nHideResults=1\n"
                                  "PreventBackspace=0\nTime=3\nTime.locked=1\nmustTypeAll=1\nauthor=Bo\n"
                                  "description=Two lines\ncategory=Drills\nversion=2\nunknown=kept out\n"},
        {QStringLiteral("a.exm"), "\xEF\xBB\xBFline one\nline two\r\nline three\n"},
        {QStringLiteral("my_first-text.txt"), kLongText},
        {QStringLiteral("picture.png"), "\x89PNG"},
    };
}

} // namespace

TEST_F(Packs, APairAndATextImportAsTwoTestsAndAgainWithNewNames)
{
    const QString zip = pack(QStringLiteral("p.zip"), pairAndText());
    QString message;
    // The pair and the plain text give two tests. The picture is neither and is skipped without a
    // message.
    ASSERT_EQ(ImportPack(zip, target(), kNow, &message), 2) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    // The pair keeps its base name, and the plain text takes the first free number, Text1.
    EXPECT_EQ(targetFiles(), (QStringList{"Text1.exi", "Text1.exm", "a.exi", "a.exm"}));

    // Line feeds become CR LF; the rest is copied.
    EXPECT_EQ(work.read(QStringLiteral("target/a.exm")), QByteArray("\xEF\xBB\xBFline one\r\nline two\r\nline three\r\n"));
    // Only known keys are written. Name and NameUnicode both get the trimmed name, and minspeed
    // reads back as MinSpeed. The unknown key and PreventBackspace=0 read back empty. encode,
    // userAdded and dateAdded are added, the last taken from kNow.
    const QList<std::pair<QString, QString>> pairKeys = {
        {"NameUnicode", "Pair A"}, {"Name", "Pair A"},      {"MinAccuracy", "90"},    {"MinSpeed", "30"},
        {"MinGrossSpeed", ""},     {"HideResults", "1"},    {"PreventBackspace", ""}, {"Time", "3"},
        {"Time.locked", "1"},      {"mustTypeAll", "1"},    {"author", "Bo"},         {"description", "Two lines"},
        {"category", "Drills"},    {"version", "2"},        {"unknown", ""},          {"encode", "utf8"},
        {"userAdded", "Import"},   {"dateAdded", "2026-12-14 11:00:00"},
    };
    for (const auto& [name, value] : pairKeys)
        EXPECT_EQ(key(QStringLiteral("a"), name), value) << name.toStdString();

    // The plain text gets a byte-order mark in front, and its bytes otherwise stay as they were.
    EXPECT_EQ(work.read(QStringLiteral("target/Text1.exm")), QByteArray("\xEF\xBB\xBF") + kLongText);
    // The name comes from the file name, with the extension dropped and "_" and "-" turned into
    // spaces. The time and typing rules get fixed values.
    const QList<std::pair<QString, QString>> textKeys = {
        {"NameUnicode", "my first text"}, {"Name", "my first text"}, {"Time", "0"},       {"Time.locked", "0"},
        {"mustTypeAll", "2"},             {"encode", "utf8"},        {"userAdded", "Import"},
    };
    for (const auto& [name, value] : textKeys)
        EXPECT_EQ(key(QStringLiteral("Text1"), name), value) << name.toStdString();

    // A second import of the same pack renames rather than overwrites: the pair becomes a_imp1 and
    // the text Text2.
    ASSERT_EQ(ImportPack(zip, target(), kNow, &message), 2) << message.toStdString();
    EXPECT_EQ(targetFiles(), (QStringList{"Text1.exi", "Text1.exm", "Text2.exi", "Text2.exm", "a.exi", "a.exm",
                                          "a_imp1.exi", "a_imp1.exm"}));
    // A third import counts on to a_imp2.
    ASSERT_EQ(ImportPack(zip, target(), kNow, &message), 2);
    EXPECT_TRUE(QFile::exists(target() + QStringLiteral("/a_imp2.exm")));
}

TEST_F(Packs, ADefinitionLeftWithoutItsTextIsNotOverwritten)
{
    // Both names are taken by a definition alone, with no .exm beside it.
    work.write(QStringLiteral("target/a.exi"), "Name=Orphan\r\n");
    work.write(QStringLiteral("target/Text1.exi"), "Name=Orphan too\r\n");
    QString message;
    ASSERT_EQ(ImportPack(pack(QStringLiteral("p.zip"), pairAndText()), target(), kNow, &message), 2) << message.toStdString();
    // A lone .exi counts as taken. The pair therefore goes to a_imp1 and the text skips Text1 for
    // Text2, while the orphans stay as they were, still without a text.
    EXPECT_EQ(targetFiles(), (QStringList{"Text1.exi", "Text2.exi", "Text2.exm", "a.exi", "a_imp1.exi", "a_imp1.exm"}));
    EXPECT_EQ(work.read(QStringLiteral("target/a.exi")), QByteArray("Name=Orphan\r\n"));
    EXPECT_EQ(work.read(QStringLiteral("target/Text1.exi")), QByteArray("Name=Orphan too\r\n"));
}

TEST_F(Packs, TextsOfNineteenCharactersOrLessAreSkipped)
{
    // Once trimmed, nineteen.txt holds only 17 characters although it is 24 bytes, so it is
    // skipped. twenty.txt holds exactly 20 and is kept. The .exi has no .exm and gives no test.
    const QString zip = pack(QStringLiteral("short.zip"),
                             {{QStringLiteral("fifteen.txt"), "fifteen chars!!"},
                              {QStringLiteral("nineteen.txt"), "   nineteen chars!!!   \n"},
                              {QStringLiteral("twenty.txt"), "twenty characters!!!"},
                              {QStringLiteral("lonely.exi"), "Name=No text\n"}});
    QString message;
    EXPECT_EQ(ImportPack(zip, target(), kNow, &message), 1) << message.toStdString();
    EXPECT_EQ(key(QStringLiteral("Text1"), QStringLiteral("Name")), QStringLiteral("twenty"));
    // A pack with nothing usable imports zero tests, and that is not an error.
    const QString onlyShort = pack(QStringLiteral("only.zip"), {{QStringLiteral("fifteen.txt"), "fifteen chars!!"}});
    EXPECT_EQ(ImportPack(onlyShort, target(), kNow, &message), 0);
    // Only the first pack's test is in the target.
    EXPECT_EQ(targetFiles(), (QStringList{"Text1.exi", "Text1.exm"}));
}

TEST_F(Packs, TextsAreDecodedNormalisedAndTakeTheFirstFreeNumber)
{
    // A number counts as taken by its .exm alone too, so the texts go to 2 and then 4.
    work.write(QStringLiteral("target/Text1.exm"), "taken");
    work.write(QStringLiteral("target/Text3.exm"), "taken");
    // One text is in a single-byte code page and one is UTF-8 inside subfolders. Both come out as
    // UTF-8 with straight quotes and a plain hyphen.
    const QString zip = pack(QStringLiteral("t.zip"),
                             {{QStringLiteral("cp1252.txt"), "\x93" "Caf\xE9\x94 is old \x96 but readable"},
                              {QStringLiteral("sub/folder/utf8.txt"), "\xE2\x80\x9C" "Caf\xC3\xA9\xE2\x80\x9D in UTF-8, quite long"}});
    QString message;
    ASSERT_EQ(ImportPack(zip, target(), kNow, &message), 2) << message.toStdString();
    EXPECT_EQ(work.read(QStringLiteral("target/Text2.exm")), QByteArray("\xEF\xBB\xBF\"Caf\xC3\xA9\" is old - but readable"));
    EXPECT_EQ(work.read(QStringLiteral("target/Text4.exm")), QByteArray("\xEF\xBB\xBF\"Caf\xC3\xA9\" in UTF-8, quite long"));
    // The name is taken from the file name alone, and the entry's folders are dropped.
    EXPECT_EQ(key(QStringLiteral("Text4"), QStringLiteral("NameUnicode")), QStringLiteral("utf8"));
}

TEST_F(Packs, EntriesThatTryToLeaveTheTargetAreReportedAndNotWritten)
{
    // These entries try to climb out with "..", an absolute path, a backslash, a drive-letter
    // prefix, a nested ".." and a symbolic link. Only good.txt may be written.
    const QString zip = pack(QStringLiteral("slip.zip"),
                             {{QStringLiteral("../evil.exi"), "Name=Evil\n"},
                              {QStringLiteral("../evil.exm"), "gotcha, a long enough text"},
                              {QStringLiteral("/tmp/absolute.txt"), kLongText},
                              {QStringLiteral("dir\\back.txt"), kLongText},
                              {QStringLiteral("C:drive.txt"), kLongText},
                              {QStringLiteral("a/../../up.txt"), kLongText},
                              {QStringLiteral("link.txt"), "/etc/passwd", false, true},
                              {QStringLiteral("good.txt"), kLongText}});
    QString message;
    ASSERT_EQ(ImportPack(zip, target(), kNow, &message), 1) << message.toStdString();
    EXPECT_EQ(targetFiles(), (QStringList{"Text1.exi", "Text1.exm"}));
    EXPECT_EQ(key(QStringLiteral("Text1"), QStringLiteral("Name")), QStringLiteral("good"));
    // Every refused entry is named in the message exactly as it is stored in the archive.
    for (const char* name : {"../evil.exi", "../evil.exm", "/tmp/absolute.txt", "dir\\back.txt", "C:drive.txt",
                             "a/../../up.txt", "link.txt"})
        EXPECT_TRUE(message.contains(QString::fromLatin1(name))) << name << " in " << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("good.txt")));
    // Anything that escaped would have landed in work, the target's parent folder.
    EXPECT_EQ(QDir(work.path()).entryList({QStringLiteral("evil*"), QStringLiteral("up*")}, QDir::Files), QStringList());
}

TEST_F(Packs, APackOverTheEntryCapIsRefusedWhole)
{
    QList<FixtureEntry> entries;
    // kMaxPackEntries texts are built, all too short to import except the first.
    for (int i = 0; i < kMaxPackEntries; ++i)
        entries << FixtureEntry{QStringLiteral("t%1.txt").arg(i), "short"};
    entries[0].bytes = kLongText;
    const QString atCap = pack(QStringLiteral("cap.zip"), entries);
    QString message;
    // Exactly at the cap the pack is read, and its one long text is imported.
    EXPECT_EQ(ImportPack(atCap, target(), kNow, &message), 1) << message.toStdString();
    entries << FixtureEntry{QStringLiteral("one-more.txt"), kLongText};
    const QString overCap = pack(QStringLiteral("over.zip"), entries);
    // One entry more refuses the whole pack, the long texts included.
    EXPECT_EQ(ImportPack(overCap, target(), kNow, &message), -1);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error while importing ZIP file:\n"))) << message.toStdString();
    // The message is expected to show the count, 1001, against the cap, 1000.
    EXPECT_TRUE(message.contains(QLatin1String("1001"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("1000"))) << message.toStdString();
    // Nothing of the refused pack was written, so only Text1 from the pack at the cap is there.
    EXPECT_EQ(targetFiles(), (QStringList{"Text1.exi", "Text1.exm"}));
}

TEST_F(Packs, APackOverTheSizeCapIsRefusedWhole)
{
    const QString zip = pack(QStringLiteral("big.zip"), {{QStringLiteral("a.txt"), kLongText},
                                                         {QStringLiteral("huge.txt"), QByteArray(kMaxPackBytes, 'x')}});
    QString message;
    EXPECT_EQ(ImportPack(zip, target(), kNow, &message), -1);
    EXPECT_TRUE(message.contains(QLatin1String("64 MB"))) << message.toStdString();
    // Not even the small text is written.
    EXPECT_EQ(targetFiles(), QStringList());
}

TEST_F(Packs, AMissingOrDamagedPackGivesMinusOneAndLeavesTheLibraryAsItWas)
{
    work.write(QStringLiteral("target/old.exi"), "Name=Old\r\n");
    work.write(QStringLiteral("target/old.exm"), "\xEF\xBB\xBFold text");
    const QStringList before = targetFiles();

    QString message;
    const QString missing = work.file(QStringLiteral("nothere.zip"));
    // -1 marks a failed pack, unlike 0, which means a readable pack with nothing to import.
    EXPECT_EQ(ImportPack(missing, target(), kNow, &message), -1);
    // A missing file gets its own message with the path, distinct from a damaged one.
    EXPECT_EQ(message, QStringLiteral("ZIP file not found:\n") + missing);

    EXPECT_EQ(ImportPack(work.write(QStringLiteral("text.zip"), "this is no zip"), target(), kNow, &message), -1);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error while importing ZIP file:\n"))) << message.toStdString();

    // Good entries first, then one whose stored bytes were changed: its
    // checksum fails only when it is read, after the others were.
    QList<FixtureEntry> entries = pairAndText();
    entries << FixtureEntry{QStringLiteral("z.txt"), "MARKER-the last text, damaged in the archive", true};
    const QString zip = pack(QStringLiteral("damaged.zip"), entries);
    QByteArray bytes = testsupport::readFile(zip);
    // The marker is searched for in the raw archive bytes.
    const qsizetype at = bytes.indexOf("MARKER");
    ASSERT_GT(at, 0);
    // Changing one stored byte leaves the archive openable.
    bytes[at] = 'N';
    const QString damaged = work.write(QStringLiteral("damaged2.zip"), bytes);
    // The entries read before the bad one must not stay in the target, because one failing entry
    // fails the whole pack.
    EXPECT_EQ(ImportPack(damaged, target(), kNow, &message), -1);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error while importing ZIP file:\n"))) << message.toStdString();

    // Cut in half: the directory at the end is gone.
    const QString cut = work.write(QStringLiteral("cut.zip"), testsupport::readFile(zip).left(testsupport::readFile(zip).size() / 2));
    // An unopenable archive fails with -1 before any entry is written.
    EXPECT_EQ(ImportPack(cut, target(), kNow, &message), -1);
    // After all three failed imports the target holds only what was there before, and its text is
    // unchanged.
    EXPECT_EQ(targetFiles(), before);
    EXPECT_EQ(work.read(QStringLiteral("target/old.exm")), QByteArray("\xEF\xBB\xBFold text"));
}

TEST_F(Packs, TheImportMessagesOfTheChooserAndTheDialog)
{
    // The false variant is the chooser's wording and the true variant the dialog's.
    EXPECT_EQ(packImportedMessage(2, false),
              QStringLiteral("2 test(s) imported successfully.\nPlease select a test from list and click Start."));
    EXPECT_EQ(packImportedMessage(1, true),
              QStringLiteral("1 test(s) imported successfully.\n\nClosing this dialog to show them in the test list."));
    // With nothing imported, the chooser's wording has a blank line before the hint and the
    // dialog's has none.
    EXPECT_EQ(packImportedMessage(0, false), QStringLiteral("No compatible tests were found in the selected ZIP file.\n\n"
                                                            "The ZIP should contain .txt files or .exi/.exm pairs."));
    EXPECT_EQ(packImportedMessage(0, true), QStringLiteral("No compatible tests were found in the selected ZIP file.\n"
                                                           "The ZIP should contain .txt files or .exi/.exm pairs."));
}

TEST_F(Packs, AnExportHoldsTheSafeNamedPairDeflated)
{
    CustomTestFields fields;
    // The name turns into My_Test_Part_1: spaces become underscores and the colon is dropped.
    fields.name = QStringLiteral("My Test: Part 1");
    fields.text = QStringLiteral("An \u201Cexported\u201D text for the pack.");
    // With passLimits on and no limits set, the defaults go into the definition: MinSpeed 25 and
    // MinAccuracy 95.
    fields.passLimits = true;
    const QString out = work.file(QStringLiteral("chosen name.zip"));
    const ExportedPack exported = exportTestPack(fields, out, kNow);
    ASSERT_TRUE(exported.ok) << exported.message.toStdString();
    EXPECT_EQ(exported.message, QStringLiteral("Test exported successfully.\n") + out
                                    + QStringLiteral("\n\nUse \"Import\" on any device to install this test."));
    const QList<typingtest::ListedEntry> listed = typingtest::listZip(out);
    // The archive holds exactly the pair, both entries deflated.
    ASSERT_EQ(listed.size(), 2);
    QStringList names;
    for (const typingtest::ListedEntry& e : listed) {
        names << e.name;
        EXPECT_EQ(e.method, ZIP_CM_DEFLATE) << e.name.toStdString();
    }
    // The names are sorted because the entry order inside the archive is not what is checked.
    names.sort();
    EXPECT_EQ(names, (QStringList{"My_Test_Part_1.exi", "My_Test_Part_1.exm"}));
    // The stored text gets the byte-order mark and straight quotes.
    EXPECT_EQ(typingtest::readZipEntry(out, QStringLiteral("My_Test_Part_1.exm")),
              QByteArray("\xEF\xBB\xBF" "An \"exported\" text for the pack."));
    const QByteArray exi = typingtest::readZipEntry(out, QStringLiteral("My_Test_Part_1.exi"));
    EXPECT_TRUE(exi.contains("userAdded=Export\r\n")) << exi.constData();
    EXPECT_TRUE(exi.contains("MinSpeed=25\r\n")) << exi.constData();
    EXPECT_TRUE(exi.contains("MinAccuracy=95\r\n")) << exi.constData();
}

TEST_F(Packs, AnExportThatCannotBeMadeSaysWhy)
{
    CustomTestFields fields;
    // Five characters are below the 20-character minimum, so nothing is written.
    fields.text = QStringLiteral("short");
    ExportedPack exported = exportTestPack(fields, work.file(QStringLiteral("x.zip")), kNow);
    EXPECT_FALSE(exported.ok);
    EXPECT_EQ(exported.message, QStringLiteral("Test text must be at least 20 characters long."));
    fields.text = QString::fromLatin1(kLongText);
    // The folder does not exist, so the archive cannot be saved.
    exported = exportTestPack(fields, work.file(QStringLiteral("no/such/folder/x.zip")), kNow);
    EXPECT_FALSE(exported.ok);
    EXPECT_EQ(exported.message, QStringLiteral("Error saving ZIP to the selected location."));
    // Neither failure leaves an archive behind.
    EXPECT_FALSE(work.exists(QStringLiteral("x.zip")));
}

TEST_F(Packs, ARoundTripKeepsTheTextAndTheCriteria)
{
    CustomTestFields fields;
    fields.name = QStringLiteral("Round \u00E9t\u00E9 trip");
    fields.author = QStringLiteral("Cy");
    fields.text = QStringLiteral("First line of the test\nsecond line of it.");
    fields.passLimits = true;
    // Every rule is set away from its default, so each one can be told apart on the way back.
    fields.speedType = SpeedType::Gross;
    fields.minWpm = 42;
    fields.minAccuracy = 97;
    fields.timeLimit = 12;
    fields.lockTime = true;
    fields.official = false;
    fields.hideResults = true;
    fields.preventBackspace = true;
    const QString out = work.file(QStringLiteral("round.zip"));
    ASSERT_TRUE(exportTestPack(fields, out, kNow).ok);
    QString message;
    ASSERT_EQ(ImportPack(out, target(), kNow, &message), 1) << message.toStdString();
    // The imported pair is found under the same safe name the export used.
    TtypingTest imported(target(), safePackName(fields.name));
    ASSERT_TRUE(imported.open()) << imported.error().toStdString();
    CustomTestFields back;
    // fieldsFromTest reads the definition and text back into the form fields.
    ASSERT_TRUE(fieldsFromTest(imported, &back, &message)) << message.toStdString();
    EXPECT_EQ(back.name, fields.name);
    EXPECT_EQ(back.author, fields.author);
    EXPECT_EQ(back.text, QStringLiteral("First line of the test\r\nsecond line of it."));   // CR LF on import
    EXPECT_EQ(back.passLimits, true);
    EXPECT_EQ(back.speedType, SpeedType::Gross);
    EXPECT_EQ(back.minWpm, 42);
    EXPECT_EQ(back.minAccuracy, 97);
    EXPECT_EQ(back.timeLimit, 12);
    // A time limit was set, so noTimeLimit comes back false.
    EXPECT_EQ(back.noTimeLimit, false);
    EXPECT_EQ(back.lockTime, true);
    EXPECT_EQ(back.official, false);
    EXPECT_EQ(back.hideResults, true);
    EXPECT_EQ(back.preventBackspace, true);
}
