// The typed-text record of a typing test, byte for byte in both layouts,
// and how damaged files are read.
#include "dta_bytes.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "typing_data/typed_text.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace dtabytes;
using typing_data::TTypedText;
using typing_data::TypedTextLayout;
using typing_data::TypedWordPair;

namespace {

// A word of the current layout: 32-bit count and UTF-16 units, little-endian.
QByteArray word(const QString& w) { return dtabytes::utf16Word(w); }

// A word of the older layout: 16-bit length n, then n + 1 bytes (length byte
// and the characters).
QByteArray olderWord(const QByteArray& w) { return i16(int(w.size())) + char(w.size()) + w; }

// Six little-endian 32-bit values, 24 bytes in all: 3, three 5s, then `fifth`, and last the
// declared number of pairs. The tests set `fifth` to 5 for the current layout and to 4 for the
// older one.
QByteArray header(qint32 fifth, qint32 pairs) { return i32(3) + i32(5) + i32(5) + i32(5) + i32(fifth) + i32(pairs); }

const QByteArray kEqual("\x0b\x00", 2);   // #11 as one UTF-16 unit
// A carriage return as one UTF-16 unit; a line break is stored as a pair whose model and typed
// word are both this unit.
const QByteArray kCr("\x0d\x00", 2);

// Each kind of entry has its own encoding. An equal word keeps its model and stores the #11 unit
// as its typed word. A skipped word has an empty typed word, a repeated word has an empty model,
// and a line break is CR on both sides. The characters é and à come out as the single UTF-16 units
// 0xE9 and 0xE0.
TEST(TypedText, SavedBytesFollowTheLayout)
{
    TTypedText t;
    t.AddWord(QStringLiteral("one"), QStringLiteral("one"));
    t.AddSkipped(QStringLiteral("two"));
    t.AddWord(QStringLiteral("three"), QStringLiteral("thre"));
    t.AddLineBreak();
    t.AddRepeated(QStringLiteral("x"));
    t.AddWord(QStringLiteral("d\u00e9j\u00e0"), QStringLiteral("deja"));
    testsupport::TempDir dir;
    // Save returns 1 on success.
    ASSERT_EQ(t.Save(dir.file("John.TT7")), 1);

    QByteArray expected = header(5, 6);
    expected += i32(3) + QByteArray("o\0n\0e\0", 6) + i32(1) + kEqual;
    expected += i32(3) + QByteArray("t\0w\0o\0", 6) + i32(0);
    expected += i32(5) + QByteArray("t\0h\0r\0e\0e\0", 10) + i32(4) + QByteArray("t\0h\0r\0e\0", 8);
    expected += i32(1) + kCr + i32(1) + kCr;
    // The repeated word: a zero count for the empty model, then the typed "x".
    expected += i32(0) + i32(1) + QByteArray("x\0", 2);
    expected += i32(4) + QByteArray("d\0\xe9\0j\0\xe0\0", 8) + i32(4) + QByteArray("d\0e\0j\0a\0", 8);
    EXPECT_EQ(dir.read("John.TT7").toHex(' '), expected.toHex(' '));
    // Only the record is left: the temporary file it was written to is gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("John.TT7")});
}

TEST(TypedText, SaveReplacesAnOldRecordAndAFailedSaveLeavesNothing)
{
    testsupport::TempDir dir;
    dir.write("John.TT2", QByteArray(100, 'z'));
    TTypedText t;
    t.AddWord(QStringLiteral("a"), QStringLiteral("b"));
    ASSERT_EQ(t.Save(dir.file("John.TT2")), 1);
    // The 100 old bytes are gone: the record is exactly 36 bytes, a 24-byte header and two 6-byte
    // words.
    EXPECT_EQ(dir.read("John.TT2"), header(5, 1) + i32(1) + QByteArray("a\0", 2) + i32(1) + QByteArray("b\0", 2));

    // The folder "missing" does not exist, so the save fails with a result below 1 and creates
    // nothing there.
    EXPECT_LT(t.Save(dir.file("missing/John.TT3")), 1);
    EXPECT_FALSE(dir.exists("missing/John.TT3"));
}

// Load reports a status, the layout taken from the fifth header value, and whether every declared
// pair was read. Pairs come back as stored, so the #11 marker is not replaced by the model word.
TEST(TypedText, ReadsBothLayouts)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        TypedTextLayout layout;
        QList<TypedWordPair> pairs;
    } cases[] = {
        {"current", header(5, 3) + word("one") + i32(1) + kEqual + word("\r") + word("\r") + word("") + word("tow"),
         TypedTextLayout::Current,
         {{"one", QString(QChar(11))}, {"\r", "\r"}, {"", "tow"}}},
        {"older", header(4, 2) + olderWord("two") + olderWord("tow") + olderWord("\x0b") + olderWord(""),
         TypedTextLayout::Older,
         {{"two", "tow"}, {"\x0b", ""}}},
        {"empty", header(5, 0), TypedTextLayout::Current, {}},
    };
    // Each case gets its own folder and a fresh object, so no pairs carry over between cases.
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        TTypedText t;
        const auto r = t.Load(dir.write("u.TT1", c.bytes));
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.layout, c.layout) << c.name;
        EXPECT_TRUE(r.complete) << c.name;
        EXPECT_EQ(t.Pairs(), c.pairs) << c.name;
    }
}

// Reading stops at the first word that cannot be read whole: complete is false and only the pairs
// before it are kept. In "cut in the second word", the model "ab" is read, but its typed word
// claims 2 units with 1 byte left, so the half pair is dropped and 1 remains. "header cut short"
// has 22 of the 24 header bytes and yields none.
TEST(TypedText, DamagedFilesAreReadUpToTheFirstShortRead)
{
    // One whole pair of 16 bytes: each word is a 4-byte count followed by two 2-byte units.
    const QByteArray pair = word("ab") + word("ac");
    struct Case {
        const char* name;
        QByteArray bytes;
        int pairs;
    } cases[] = {
        // A count far beyond the file: only what is there, and no huge allocation.
        {"count too large", header(5, 1000000000) + pair, 1},
        {"negative count", header(5, -1) + pair, 0},
        // Counts in words that claim more than is left stop the reading.
        {"word count too large", header(5, 2) + pair + i32(0x3fffffff) + QByteArray("x\0", 2), 1},
        {"negative word count", header(5, 2) + pair + i32(-5) + word("q"), 1},
        {"cut in the second word", header(5, 2) + pair + word("ab") + i32(2) + QByteArray("a", 1), 1},
        {"older, length beyond the file", header(4, 2) + olderWord("ab") + olderWord("ab") + i16(30000) + "\x01z", 1},
        {"older, negative length", header(4, 2) + olderWord("ab") + olderWord("ab") + i16(-2) + "\x01z\x01z", 1},
        {"header cut short", header(5, 1).left(22), 0},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        TTypedText t;
        const auto r = t.Load(dir.write("u.TT1", c.bytes));
        EXPECT_FALSE(r.complete) << c.name;
        EXPECT_EQ(t.Pairs().size(), c.pairs) << c.name;
    }
}

// The dump prints the header values, then classifies each pair. It is "equal" when the typed word
// is the #11 unit and "line break" for CR and CR. It is "skipped" for an empty typed word,
// "repeated" for an empty model, and "word" otherwise.
TEST(TypedText, CliDumpsTheRecord)
{
    // The test is skipped, not failed, when the command-line program is absent from the build
    // folder.
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    testsupport::TempDir dir;
    const QString path = dir.write(
        "John.TT4", header(5, 5) + word("one") + i32(1) + kEqual + word("two") + word("tow") + word("\r") + word("\r")
                        + word("three") + word("") + word("") + word("four"));
    const testsupport::CliRun r = testsupport::runCli({"typed-text", "dump", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("layout=current header=3,5,5,5,5,5 pairs=5\n"
                                    "1 equal model=\"one\"\n"
                                    "2 word model=\"two\" typed=\"tow\"\n"
                                    "3 line break\n"
                                    "4 skipped model=\"three\"\n"
                                    "5 repeated typed=\"four\"\n"));

    // Three pairs are declared and one is present: the exit code is 1, yet the pair read is still
    // printed and the shortfall goes to the error stream. Its typed word is the text "one", not
    // the #11 unit, so it is listed as a word.
    const testsupport::CliRun cut = testsupport::runCli({"typed-text", "dump", dir.write("Bad.TT1", header(5, 3) + word("one") + word("one"))});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.out.contains("1 word model=\"one\" typed=\"one\"")) << cut.out.toStdString();
    EXPECT_TRUE(cut.err.contains("3 pairs declared, 1 read whole")) << cut.err.toStdString();

    // A file that does not exist also ends with exit code 1.
    const testsupport::CliRun missing = testsupport::runCli({"typed-text", "dump", dir.file("none.TT1")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("cannot open")) << missing.err.toStdString();
}

} // namespace
