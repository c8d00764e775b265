// Settings files: the line format, typed values, open modes and write-back.
#include "settings_fixture.h"

#include "settings/dynamic_settings.h"

#include "platform/random.h"
#include "platform/shared_file.h"
#include "support/platform/fake_web_fetcher.h"
#include "support/golden.h"

#include <QFile>
#include <QUrl>

using namespace settings;
using settingstest::SettingsTest;

namespace {

// A three-line file with CR LF ends and a section header line, shared by tests that compare a file
// back against it byte for byte.
const QByteArray kSample = "[General]\r\nName=Alice\r\nCount=3\r\n";

// CR, LF and CR LF each end a line, in any mix; the lines come back as they
// were between the ends, and a file nobody changed is never written.
TEST_F(SettingsTest, EveryKindOfLineEndSplitsLinesAndAnUnchangedFileStaysAsItIs)
{
    // Each case pairs raw file bytes with the lines GetAllValues must report; the label names the
    // case in failure output.
    struct Case {
        const char* label;
        QByteArray bytes;
        QStringList lines;
    };
    // Trace of "a=1\r\r\nb=2": the lone CR ends "a=1", the CR LF then ends an empty line, and
    // "b=2" ends at the end of the bytes, giving three lines. An empty file gives no lines at all,
    // while a last line with no end still counts.
    const Case cases[] = {
        {"CR LF", "a=1\r\nb=2\r\n", {"a=1", "b=2"}},
        {"LF, no end on the last line", "a=1\nb=2", {"a=1", "b=2"}},
        {"CR", "a=1\rb=2\r", {"a=1", "b=2"}},
        {"CR before CR LF", "a=1\r\r\nb=2", {"a=1", "", "b=2"}},
        {"LF CR", "a=1\n\rb=2", {"a=1", "", "b=2"}},
        {"only ends", "\r\n\n\r", {"", "", ""}},
        {"empty", "", {}},
        {"one line without end", "x", {"x"}},
    };
    for (const Case& c : cases) {
        // The same file name is rewritten on each pass, so every case starts from its own bytes
        // only.
        const QString path = dir_.write("ends.dyn", c.bytes);
        {
            // The object lives in an inner scope so that it is destroyed before the file is read
            // back; any write-back on destruction would show in the comparison at the end of the
            // loop.
            TDynamicSettings s;
            // Mode 2 can write (it creates a missing file in the open-mode table below), so
            // unchanged bytes prove the write was skipped, not that it was impossible.
            ASSERT_EQ(s.SetFileSettings(path, 2), 1) << c.label;
            EXPECT_EQ(s.DynamicFile.GetAllValues(), c.lines) << c.label;
            // The values it already has, and the removal of a name it lacks,
            // change nothing: the file keeps even its own line ends, which a
            // write would turn into CR LF.
            if (c.lines.contains("a=1"))
                EXPECT_EQ(s.SetSetting("a", "1"), 1) << c.label;
            // An empty value is a removal; for a name that is absent it changes nothing and still
            // returns 1.
            EXPECT_EQ(s.SetSetting("missing", ""), 1) << c.label;
            // SaveSettings returns 1 whether or not anything was written, so only the byte
            // comparison after the scope shows that the file was left alone.
            EXPECT_EQ(s.SaveSettings(), 1) << c.label;
        }
        EXPECT_EQ(dir_.read("ends.dyn"), c.bytes) << c.label;
    }
}

// Names match without regard to case ("colour" and "COLOUR"), a value may itself contain "=", and
// the golden file fixes the exact text written for each typed value and which of two lines with
// the same name is replaced.
TEST_F(SettingsTest, RewritingKeepsOtherLinesAndReplacesTheFirstOfTwoNames)
{
    const QString path = dir_.write("user.usr", testsupport::readFile(testsupport::testDataPath("settings/data/rewrite_fixture.dyn")));
    {
        TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(path, 2), 1);
        EXPECT_EQ(s.GetSettingSS("formula"), "a=b+c");
        EXPECT_EQ(s.GetSettingSS("colour"), "red");
        EXPECT_EQ(s.GetSettingSS("COLOUR"), "red");
        EXPECT_EQ(s.GetSettingIn("Width"), 3);
        EXPECT_EQ(s.GetSettingSS("Last"), "x");
        EXPECT_EQ(s.SetSetting("colour", "green"), 1);
        // An empty value removes the whole "Speed" line instead of writing "Speed=".
        EXPECT_EQ(s.SetSetting("Speed", ""), 1);  // removes the line
        EXPECT_EQ(s.SetSetting("Ratio", 0.1f), 1);
        EXPECT_EQ(s.SetSetting("Half", 0.5), 1);
        // 8589934592 is 2^33, beyond 32 bits, so the 64-bit overload must keep every digit.
        EXPECT_EQ(s.SetSetting("Big", qint64(8589934592LL)), 1);
        EXPECT_EQ(s.SetSetting("On", true), 1);
        EXPECT_EQ(s.SetSetting("Words", QStringList{"one", "two words", "x,y"}), 1);
        EXPECT_EQ(s.SaveSettings(), 1);
    }
    EXPECT_GOLDEN(dir_.read("user.usr"), "golden/settings/rewrite_fixture.dyn");
}

// Removing the 500-character line leaves far less content than the file holds; Close must leave
// the file at the new length, with no old bytes after the last line.
TEST_F(SettingsTest, ShorterContentLeavesNoStaleTail)
{
    const QString path = dir_.write("a.dyn", "Long=" + QByteArray(500, 'x') + "\r\nShort=1\r\n");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, 1), 1);
    s.SetSetting("Long", "");
    // Close returns 2, the same value Status holds after a close.
    ASSERT_EQ(s.DynamicFile.Close(), 2);
    EXPECT_EQ(dir_.read("a.dyn"), "Short=1\r\n");
}

// One row of the boolean table: the text stored after "Flag=" and the value GetSettingBo must
// return for it.
struct BoolCase {
    const char* stored;
    bool value;
};

class BooleanValues : public SettingsTest, public ::testing::WithParamInterface<BoolCase> {};

// Stored as "Flag" and read as "flag", so the boolean getter is case-blind too. As the table
// shows, "yes", "Y", "t", "True" and "1" read true, while "2", "no", "0", "False" and an empty
// value read false.
TEST_P(BooleanValues, TrueWhenTheFirstLetterIsTYOrOne)
{
    const QString path = dir_.write("b.dyn", QByteArray("Flag=") + GetParam().stored + "\r\n");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, -3), 1);
    EXPECT_EQ(s.GetSettingBo("flag"), GetParam().value) << GetParam().stored;
}

INSTANTIATE_TEST_SUITE_P(Table, BooleanValues,
                         ::testing::Values(BoolCase{"yes", true}, BoolCase{"True", true}, BoolCase{"1", true},
                                           BoolCase{"Y", true}, BoolCase{"t", true}, BoolCase{"no", false},
                                           BoolCase{"0", false}, BoolCase{"2", false}, BoolCase{"", false},
                                           BoolCase{"False", false}));

// Traces: "12abc" is not a whole number, so it reads 0; 2147483648 is one past the 32-bit maximum,
// so GetSettingIn gives 0, while the 64-bit getter takes 8589934592 and the most negative 64-bit
// value; "0,5" is no real number for the default variant.
TEST_F(SettingsTest, NumbersReadAsZeroWhenMissingOrNotNumbers)
{
    const QString path = dir_.write("n.dyn",
                                    "Int=-42\r\nBad=12abc\r\nHuge=2147483648\r\nBig=8589934592\r\n"
                                    "Neg=-9223372036854775808\r\nReal=0.5\r\nComma=0,5\r\nWord=abc\r\n");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, -3), 1);
    EXPECT_EQ(s.GetSettingIn("Int"), -42);
    EXPECT_EQ(s.GetSettingIn("Bad"), 0);
    EXPECT_EQ(s.GetSettingIn("Huge"), 0);
    EXPECT_EQ(s.GetSettingIn("Missing"), 0);
    EXPECT_EQ(s.GetSettingI64("Big"), 8589934592LL);
    EXPECT_EQ(s.GetSettingI64("Neg"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(s.GetSettingI64("Bad"), 0);
    EXPECT_EQ(s.GetSettingSi("Real"), 0.5f);
    EXPECT_EQ(s.GetSettingSi("Comma"), 0.0f);
    EXPECT_EQ(s.GetSettingSi("Word"), 0.0f);

    // 77 is a sentinel: a failed conversion returns -1 and leaves the target untouched, while a
    // missing name returns 0 and sets it to 0.
    int value = 77;
    EXPECT_EQ(s.DynamicFile.ReadValue("Bad", value), -1);
    EXPECT_EQ(value, 77) << "a failed conversion leaves the caller's variable alone";
    EXPECT_EQ(s.DynamicFile.ReadValue("Missing", value), 0);
    EXPECT_EQ(value, 0);
}

// The Monitor variant takes a comma as the decimal sign only when no point is present, so "0,5"
// reads 0.5, but "1,234.5", holding both, fails with -1 and reads as 0.
TEST_F(SettingsTest, MonitorVariantReadsACommaWhenThereIsNoPoint)
{
    const QString path = dir_.write("m.dyn", "Comma=0,5\r\nPoint=0.25\r\nBoth=1,234.5\r\nBig=8589934592\r\n");
    TDynamicSettings s(SettingsVariant::Monitor);
    ASSERT_EQ(s.SetFileSettings(path, -3), 1);
    EXPECT_EQ(s.GetSettingSi("Comma"), 0.5f);
    EXPECT_EQ(s.GetSettingSi("Point"), 0.25f);
    EXPECT_EQ(s.GetSettingSi("Both"), 0.0f);
    float f = 9;
    EXPECT_EQ(s.DynamicFile.ReadValue("Both", f), -1);
    EXPECT_EQ(s.GetSettingI64("Big"), 8589934592LL) << "Int64 values are read as 64-bit numbers";
}

// Although a comma may be read, reals are written with a point. The file does not exist before
// this, and mode 2 creates it.
TEST_F(SettingsTest, MonitorVariantWritesRealsWithAPoint)
{
    const QString path = dir_.file("w.dyn");
    TDynamicSettings s(SettingsVariant::Monitor);
    ASSERT_EQ(s.SetFileSettings(path, 2), 1);
    s.SetSetting("A", 0.5f);
    EXPECT_EQ(s.SaveSettings(), 1);
    EXPECT_EQ(dir_.read("w.dyn"), "A=0.5\r\n");
}

// Removal finds "Name" through the lower-case "name". Reading it afterwards behaves like a name
// that never existed: result 0 and an emptied target.
TEST_F(SettingsTest, EmptyValueRemovesTheLineAndReadsAsMissing)
{
    const QString path = dir_.write("e.dyn", kSample);
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, 1), 1);
    EXPECT_EQ(s.SetSetting("name", ""), 1);
    EXPECT_EQ(s.SetSetting("NotThere", ""), 1);
    QString value = "unchanged";
    EXPECT_EQ(s.DynamicFile.ReadValue("Name", value), 0);
    EXPECT_EQ(value, "");
    ASSERT_EQ(s.DynamicFile.Close(), 2);
    EXPECT_EQ(dir_.read("e.dyn"), "[General]\r\nCount=3\r\n");
}

// A list is stored as one comma-joined value; items holding a space, comma or quote are quoted,
// with inner quotes doubled, and an empty last item leaves only a trailing comma. Splitting that
// text again gives the same five items.
TEST_F(SettingsTest, StringListsAndArraysRoundTrip)
{
    const QString path = dir_.write("l.dyn", "Five=5,6\r\nBad=1,x\r\n");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, 1), 1);
    const QStringList words{"plain", "two words", "a,b", "say \"hi\"", ""};
    s.SetSetting("Words", words);
    EXPECT_EQ(s.GetSettingSS("Words"), "plain,\"two words\",\"a,b\",\"say \"\"hi\"\"\",");
    EXPECT_EQ(s.GetSettingSL("Words"), words);
    EXPECT_EQ(s.GetSettingSL("Missing"), QStringList());

    // ReadArray fills from the front and returns the stored item count: "5,6" into four slots
    // returns 2 and sets the two unused slots to 0, replacing the 9s.
    QList<int> four(4, 9);
    EXPECT_EQ(s.DynamicFile.ReadArray("Five", four), 2);
    EXPECT_EQ(four, QList<int>({5, 6, 0, 0}));
    // With one slot only the first stored item is taken, and the result is 1, not 2.
    QList<int> one(1);
    EXPECT_EQ(s.GetSettingInA("Five", one), 1);
    EXPECT_EQ(one, QList<int>({5}));
    // One non-numeric item ("x") fails the whole read with -1.
    QList<int> bad(2);
    EXPECT_EQ(s.DynamicFile.ReadArray("Bad", bad), -1);
    // A missing name returns 0 and still zeros every slot.
    QList<int> missing(3, 9);
    EXPECT_EQ(s.DynamicFile.ReadArray("Missing", missing), 0);
    EXPECT_EQ(missing, QList<int>({0, 0, 0}));

    // Booleans in a list are written as 1 and 0.
    s.SetSetting("Flags", QList<bool>{true, false, true});
    EXPECT_EQ(s.GetSettingSS("Flags"), "1,0,1");
    QList<bool> flags(3);
    EXPECT_EQ(s.GetSettingBoA("Flags", flags), 3);
    EXPECT_EQ(flags, QList<bool>({true, false, true}));

    // 0.1f is written with all the digits of its binary value, 0.100000001490116, and that text
    // reads back as the same float.
    s.SetSetting("Reals", QList<float>{0.5f, 0.1f});
    EXPECT_EQ(s.GetSettingSS("Reals"), "0.5,0.100000001490116");
    QList<float> reals(2);
    s.GetSettingSiA("Reals", reals);
    EXPECT_EQ(reals, QList<float>({0.5f, 0.1f}));
}

// SetSettingUnicode writes UTF-8, while plain SetSetting writes ä as the single byte E4. No
// SaveSettings is called: the file is complete once the object's scope ends.
TEST_F(SettingsTest, UnicodeValuesAreStoredAsUtf8Bytes)
{
    const QString path = dir_.file("u.usr");
    const QString name = QStringLiteral("Jyväskylä \u2603 \U0001F600");
    {
        TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(path, 2), 1);
        s.SetSettingUnicode("UserName.Unicode", name);
        s.SetSetting("UserName", QStringLiteral("Jyväskylä"));
    }
    EXPECT_EQ(dir_.read("u.usr"), "UserName.Unicode=" + name.toUtf8() + "\r\nUserName=Jyv\xE4skyl\xE4\r\n");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, -3), 1);
    // The lower-case name shows that the Unicode getter is case-blind too; a missing name gives an
    // empty QString.
    EXPECT_EQ(s.GetSettingUnicode("username.unicode"), name);
    EXPECT_EQ(s.GetSettingUnicode("Missing"), QString());
}

// A line without "=", such as the section header, has an empty name in the name list, while the
// value list keeps the whole line.
TEST_F(SettingsTest, NamesAndValuesListEveryLineInFileOrder)
{
    const QString path = dir_.write("v.dyn", kSample);
    TDynamicFile f;
    ASSERT_EQ(f.Open(path, -3), 1);
    EXPECT_EQ(f.GetAllValueNames(), QStringList({"", "Name", "Count"}));
    EXPECT_EQ(f.GetAllValues(), QStringList({"[General]", "Name=Alice", "Count=3"}));
    // Clear empties the lines without marking the file dirty.
    f.Clear();
    EXPECT_FALSE(f.Dirty());
    EXPECT_EQ(f.GetAllValues(), QStringList());
}

// With a fixed seed the sequence repeats from run to run. Each call stores the signature under
// "Signature" and returns it; a requested length of 1 gives 1 or 2 ASCII letters or digits, never
// the same as the previous call, and 20 is only an upper bound.
TEST_F(SettingsTest, RandomSignatureIsNewEachTime)
{
    platform::FixedSeedRandom random(7);
    services_->random = &random;
    TDynamicSettings s;
    // An empty name with mode -7 gives an open set in memory, with no file behind it.
    ASSERT_EQ(s.SetFileSettings("", -7), 1);
    QString previous;
    for (int i = 0; i < 50; ++i) {
        const QString sig = s.AddRandomSignature(1);
        EXPECT_NE(sig, previous);
        EXPECT_GE(sig.size(), 1);
        EXPECT_LE(sig.size(), 2);
        EXPECT_EQ(s.GetSettingSS("Signature"), sig);
        for (QChar c : sig)
            EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << qPrintable(sig);
        previous = sig;
    }
    const QString longer = s.AddRandomSignature(20);
    EXPECT_LE(longer.size(), 20);
}

// From the combined bytes, only the lines under the [Core_Vendor] and [Student_Data] headers are
// kept, without the headers themselves; the leading bytes and the empty [Evaluation] part are
// dropped. The result then saves to a stream with CR LF ends.
TEST_F(SettingsTest, MigrateTakesTheSettingsOutOfAnOlderCombinedFile)
{
    const QByteArray combined = "HEADERBYTES[Core_Vendor]\r\nVendor=x\r\n[Student_Data]\r\nScore=5\r\n[Evaluation]\r\n";
    TDynamicSettings s;
    EXPECT_EQ(s.Migrate(combined, 11), 1);
    EXPECT_EQ(s.DynamicFile.Status, 1);
    EXPECT_EQ(s.DynamicFile.GetAllValues(), QStringList({"Vendor=x", "Score=5"}));
    s.SetSetting("Score", 6);
    EXPECT_EQ(s.SaveSettings(), 1);
    EXPECT_EQ(s.GetStream(), std::optional<QByteArray>("Vendor=x\r\nScore=6\r\n"));
}

// ---- open modes ----

TEST_F(SettingsTest, WritableModesCreateAMissingFileReadOnlyModesDoNot)
{
    struct Case {
        int mode;
        int result;
        bool created;
    };
    // Modes -1, 1 and 2 create and open the missing file; -2, -3, -4 and 5 return -1 and create
    // nothing. Status is 0 on a fresh object, 1 while open, and 2 after a failed open or after
    // Close.
    for (const Case c : {Case{-1, 1, true}, Case{1, 1, true}, Case{2, 1, true}, Case{-2, -1, false},
                         Case{-3, -1, false}, Case{-4, -1, false}, Case{5, -1, false}}) {
        // A file name per mode stops a file created by one case from turning a later case into an
        // open of an existing file.
        const QString name = QStringLiteral("new%1.dyn").arg(c.mode);
        TDynamicFile f;
        EXPECT_EQ(f.Status, 0);
        EXPECT_EQ(f.Open(dir_.file(name), c.mode), c.result) << c.mode;
        EXPECT_EQ(dir_.exists(name), c.created) << c.mode;
        EXPECT_EQ(f.Status, c.result == 1 ? 1 : 2) << c.mode;
        EXPECT_EQ(f.Opened(), c.result == 1) << c.mode;
        if (c.result == 1) {
            EXPECT_EQ(f.Close(), 2);
            EXPECT_EQ(f.Status, 2);
        }
    }
}

// Every read-only mode, by path or by file URL, keeps changes in memory only, never marks the file
// dirty, and leaves both the file and its folder untouched.
TEST_F(SettingsTest, ReadOnlyModesNeverWrite)
{
    const QString path = dir_.write("r.dyn", kSample);
    // Modes -5 and -6 get a file URL; httpmode stays 0 for both, so it is read as a local file.
    const QString url = QUrl::fromLocalFile(path).toString();
    ASSERT_TRUE(url.startsWith("file:///"));
    struct Case {
        QString name;
        int mode;
    };
    for (const Case& c : {Case{path, -2}, Case{path, -3}, Case{path, -4}, Case{url, -5}, Case{url, -6}}) {
        {
            TDynamicSettings s;
            ASSERT_EQ(s.SetFileSettings(c.name, c.mode), 1) << c.mode;
            EXPECT_EQ(s.DynamicFile.httpmode, 0) << c.mode;
            EXPECT_EQ(s.GetSettingSS("Name"), "Alice") << c.mode;
            EXPECT_EQ(s.SetSetting("Name", "Bob"), 1);
            EXPECT_EQ(s.GetSettingSS("Name"), "Bob") << "changes are visible in memory";
            EXPECT_FALSE(s.DynamicFile.Dirty()) << c.mode;
            EXPECT_EQ(s.SaveSettings(), 1);
            EXPECT_EQ(s.DynamicFile.Close(), 2);
        }
        EXPECT_EQ(dir_.read("r.dyn"), kSample) << c.mode;
    }
    EXPECT_FALSE(dir_.exists("r.dyn.tmp~"));
}

TEST_F(SettingsTest, FileUrlsAreParsedNotCutToAFixedLength)
{
    // A path of more than 100 characters after "file:///" must not be cut short,
    // and URL escapes such as %20 must be decoded.
    const QString folder = QString(60, u'd') + QStringLiteral("/with space/") + QString(50, u'e');
    // The folder part alone is 60 + 12 + 50 = 122 characters, and it contains a space that the
    // fully encoded URL writes as %20.
    const QString path = dir_.write(folder + "/long.dyn", kSample);
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    ASSERT_TRUE(url.contains("%20"));
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(url, -5), 1);
    EXPECT_TRUE(s.DynamicFile.readonly);
    EXPECT_EQ(s.GetSettingSS("Name"), "Alice");
    TDynamicSettings bad;
    // With mode -6 this http URL does not open: the result is -1.
    EXPECT_EQ(bad.SetFileSettings("http://example.invalid/x.dyn", -6), -1);
}

// The fake answers two URLs, and any other one fails. Status 200 loads the body and sets httpmode
// to 1; status 500 fails even though it returns a body. After a failed open, reads give "" and
// SaveSettings gives -1.
TEST_F(SettingsTest, WebModeSucceedsOnlyOnStatus200)
{
    platform::FakeWebFetcher web;
    web.set("http://server/policy.dyn", 200, "Name=Web\r\n");
    web.set("http://server/error.dyn", 500, "Name=ErrorPage\r\n");
    services_->web = &web;

    TDynamicSettings ok;
    ASSERT_EQ(ok.SetFileSettings("http://server/policy.dyn", -5), 1);
    EXPECT_EQ(ok.DynamicFile.httpmode, 1);
    EXPECT_EQ(ok.DynamicFile.Status, 1);
    EXPECT_EQ(ok.GetSettingSS("Name"), "Web");
    ok.SetSetting("Name", "Changed");
    EXPECT_EQ(ok.GetSettingSS("Name"), "Changed");
    EXPECT_FALSE(ok.DynamicFile.Dirty());

    for (const char* url : {"http://server/missing.dyn", "http://server/error.dyn"}) {
        TDynamicSettings failed;
        EXPECT_EQ(failed.SetFileSettings(url, -5), -1) << url;
        EXPECT_EQ(failed.DynamicFile.Status, 2);
        EXPECT_FALSE(failed.DynamicFile.Opened());
        EXPECT_EQ(failed.GetSettingSS("Name"), "");
        EXPECT_EQ(failed.SaveSettings(), -1);
    }
    // One request per open, three in total: a failed fetch is not repeated.
    EXPECT_EQ(web.requested().size(), 3);
}

// Mode -7 with a real path neither reads nor creates the file. Values set stay in memory, nothing
// is marked dirty, and httpmode is 1, as for a web source.
TEST_F(SettingsTest, MemoryOnlyModeIsAnOpenEmptySet)
{
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(dir_.file("memory.dyn"), -7), 1);
    EXPECT_TRUE(s.DynamicFile.Opened());
    EXPECT_EQ(s.DynamicFile.Status, 1);
    EXPECT_EQ(s.DynamicFile.httpmode, 1);
    EXPECT_EQ(s.GetSettingSS("Anything"), "");
    EXPECT_EQ(s.SetSetting("Speed", 12), 1);
    EXPECT_EQ(s.GetSettingIn("Speed"), 12);
    EXPECT_FALSE(s.DynamicFile.Dirty());
    EXPECT_EQ(s.DynamicFile.Close(), 2);
    EXPECT_FALSE(dir_.exists("memory.dyn"));
}

// Mode -4 loads once and lets go of the file, so a mode -1 open, which fails while another holder
// has it read-only (row -3 then -1 below), now succeeds. After SetCached(false) a read needs the
// stream, which is gone: -1, that error text, and the caller's value kept.
TEST_F(SettingsTest, MemoryOnlyLocalModeReleasesTheFileAfterTheFirstLoad)
{
    const QString path = dir_.write("m.dyn", kSample);
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, -4), 1);
    EXPECT_TRUE(s.DynamicFile.readonly);
    EXPECT_EQ(s.GetSettingSS("Name"), "Alice");
    TDynamicFile exclusive;
    EXPECT_EQ(exclusive.Open(path, -1), 1) << "the file was released after loading";
    exclusive.Close();
    s.SetCached(false);
    QString value = "kept";
    EXPECT_EQ(s.DynamicFile.ReadValue("Name", value), -1);
    EXPECT_EQ(s.DynamicFile.lastError(), "Stream no longer available (FReadToMemoryOnly mode)");
    EXPECT_EQ(value, "kept");
}

// On a never-opened object the getters fall back to "" and 0, while ReadValue, SetSetting,
// SaveSettings and LoadSetting each return -1.
TEST_F(SettingsTest, ReadsOnAClosedFileFailAsMissing)
{
    TDynamicSettings s;
    EXPECT_EQ(s.GetSettingSS("Name"), "");
    EXPECT_EQ(s.GetSettingIn("Count"), 0);
    QString value = "kept";
    EXPECT_EQ(s.DynamicFile.ReadValue("Name", value), -1);
    EXPECT_EQ(s.DynamicFile.lastError(), "File not opened!");
    EXPECT_EQ(s.SetSetting("Name", "x"), -1);
    EXPECT_EQ(s.SaveSettings(), -1);
    EXPECT_EQ(s.LoadSetting(), -1);
}

// In each pass, first still holds the file in mode held while second tries its mode; both go out
// of scope at the end of the pass. Mode 2 shuts out -1, -2, 2 and 1 but lets a -3 reader in; two
// -2 opens, or two 1 opens, can share the file.
TEST_F(SettingsTest, SharingModesConflictBetweenObjects)
{
    const QString path = dir_.write("s.usr", kSample);
    struct Case {
        int held;
        int second;
        int result;
    };
    for (const Case c : {Case{2, -1, -1}, Case{2, -2, -1}, Case{2, 2, -1}, Case{2, -3, 1}, Case{2, 1, -1},
                         Case{-1, -3, -1}, Case{-2, -2, 1}, Case{-2, 1, -1}, Case{1, 1, 1}, Case{-3, -1, -1},
                         Case{-3, 2, 1}}) {
        TDynamicFile first;
        ASSERT_EQ(first.Open(path, c.held), 1);
        TDynamicFile second;
        EXPECT_EQ(second.Open(path, c.second), c.result) << c.held << " then " << c.second;
    }
}

// Opening a second file first writes back the first file's pending change under that file's own
// writable mode, even though the new mode -3 is read-only; myname then holds the second path.
TEST_F(SettingsTest, ReopeningFlushesTheFirstFileUnderItsOwnMode)
{
    const QString first = dir_.write("first.dyn", kSample);
    const QString second = dir_.write("second.dyn", kSample);
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(first, 2), 1);
    s.SetSetting("Name", "Bob");
    ASSERT_EQ(s.SetFileSettings(second, -3), 1) << "changes of a writable file survive a read-only reopen";
    EXPECT_EQ(dir_.read("first.dyn"), "[General]\r\nName=Bob\r\nCount=3\r\n");
    EXPECT_EQ(s.myname, second);
}

} // namespace
