// The toolbox's free functions: the edge cases callers rely on.
#include "platform/codepage.h"
#include "platform/random.h"
#include "platform/services.h"
#include "toolbox/percent_coding.h"
#include "toolbox/format.h"
#include "toolbox/system.h"
#include "toolbox/text.h"
#include "support/platform/fake_web_fetcher.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/toolbox/recording_sound_sink.h"

#include <QBuffer>
#include <QSet>
#include <gtest/gtest.h>

using namespace toolbox;

namespace {

// The lower-case letter set given to the capitalisation cases. The case that passes only "s" shows
// that a word is capitalised only when its first letter is in the set: john stays lower while
// smith becomes Smith.
const QString kLowerLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüéèàç");

// One row of the text table: the result of a toolbox call, computed when the row is built, the
// text it must equal, and a name that identifies the row in failure output.
struct TextCase {
    const char* name;
    QString actual;
    QString expected;
};

// Lets googletest print a failing parameter by its name instead of as the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ToolboxText : public testing::TestWithParam<TextCase> {};

TEST_P(ToolboxText, GivesExpectedText)
{
    EXPECT_EQ(GetParam().actual, GetParam().expected) << GetParam().name;
}

// A percent run is decoded as a whole, so %C3%A9 gives é. A plain x between the two escapes splits
// them into two runs, and each run falls back to Windows-1252, giving Ã and ©. A lone %, %4 and
// %zz are copied unchanged. FormatMinSec turns negative seconds into 0:00, RightChars returns at
// most 255 characters, TrimBlanks strips only spaces and tabs, and GroupByFour puts a space after
// every full group of four, the last one too.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ToolboxText,
    testing::Values(
        // Percent decoding: runs of bytes, UTF-8 first, else Windows-1252.
        TextCase{"decode ascii run", toolbox::PercentDecode("%41%42"), "AB"},
        TextCase{"decode utf8 run", toolbox::PercentDecode("%C3%A9"), QStringLiteral("é")},
        TextCase{"decode lower-case hex", toolbox::PercentDecode("%c3%a9"), QStringLiteral("é")},
        TextCase{"decode invalid utf8 as 1252", toolbox::PercentDecode("%E9"), QStringLiteral("é")},
        TextCase{"decode 1252 euro", toolbox::PercentDecode("%80"), QStringLiteral("€")},
        TextCase{"decode trailing percent", toolbox::PercentDecode("100%"), "100%"},
        TextCase{"decode short escape", PercentDecode("%4"), "%4"},
        TextCase{"decode non-hex escape", PercentDecode("%zz%41"), "%zzA"},
        TextCase{"decode run broken by a char", PercentDecode("%C3x%A9"), QStringLiteral("Ãx©")},
        TextCase{"decode keeps utf16 text", PercentDecode(QStringLiteral("ł%20ł")), QStringLiteral("ł ł")},
        TextCase{"decode keeps bom", PercentDecode("%EF%BB%BFa"), QStringLiteral("\uFEFFa")},
        // Times.
        TextCase{"hours minutes under an hour", toolbox::FormatHoursMinutes(45, " min"), "45 min"},
        TextCase{"hours minutes over an hour", toolbox::FormatHoursMinutes(125, " min"), "2 h 5 min"},
        TextCase{"hours minutes exact hour", toolbox::FormatHoursMinutes(60, " min"), "1 h 0 min"},
        TextCase{"min sec 65", toolbox::FormatMinSec(65, ""), "1:05"},
        TextCase{"min sec 5", toolbox::FormatMinSec(5, ""), "0:05"},
        TextCase{"min sec negative", toolbox::FormatMinSec(-5, ""), "0:00"},
        TextCase{"min sec suffix", toolbox::FormatMinSec(600, " s"), "10:00 s"},
        TextCase{"min sec text", toolbox::FormatMinSecText(61, " min"), "1:01 min"},
        // Grouping, shortening, parts.
        TextCase{"group by four, full groups", toolbox::GroupByFour("abcdefgh"), "abcd efgh "},
        TextCase{"group by four, partial", toolbox::GroupByFour("abcde"), "abcd e"},
        TextCase{"group by four, empty", toolbox::GroupByFour(""), ""},
        TextCase{"shorten long", toolbox::ShortenText("abcdef", 3), "abc..."},
        TextCase{"shorten exact", toolbox::ShortenText("abc", 3), "abc"},
        TextCase{"left chars", toolbox::LeftChars("abcdef", 2), "ab"},
        TextCase{"left chars negative", toolbox::LeftChars("abc", -1), ""},
        TextCase{"right chars", toolbox::RightChars("abcdef", 2), "ef"},
        TextCase{"right chars beyond length", toolbox::RightChars("abc", 10), "abc"},
        TextCase{"right chars capped at 255", toolbox::RightChars(QString(300, u'x'), 300), QString(255, u'x')},
        TextCase{"trim blanks", toolbox::TrimBlanks(" \tab c\t "), "ab c"},
        TextCase{"trim blanks keeps newline", toolbox::TrimBlanks("\nab "), "\nab"},
        TextCase{"remove semicolons", toolbox::RemoveSemicolons("a;b;;c"), "abc"},
        TextCase{"remove quotes", toolbox::RemoveQuotes("\"a\"b"), "ab"},
        // Character filters.
        TextCase{"keep chars keeps repeats", toolbox::KeepChars("abcabc", "ca"), "acac"},
        TextCase{"drop char", toolbox::DropChar("banana", u'a'), "bnn"},
        TextCase{"missing chars", toolbox::MissingChars("abcd", "bd"), "ac"},
        TextCase{"unique chars", toolbox::UniqueChars("abcabcd"), "abcd"},
        TextCase{"language letters", toolbox::LanguageLetters("a1b,c", "ab"), "ab"},
        TextCase{"filter keeps apostrophe", toolbox::LettersOnly("don't"), "don't"},
        TextCase{"filter keeps typographic apostrophe", toolbox::LettersOnly(QStringLiteral("don’t")), QStringLiteral("don’t")},
        TextCase{"filter drops digits", toolbox::LettersOnly("a1b"), "ab"},
        TextCase{"filter keeps digits on request", toolbox::FilterLetters("a1b", true, false), "a1b"},
        TextCase{"filter drops punctuation", toolbox::LettersOnly("a,b-c."), "abc"},
        TextCase{"filter keeps punctuation on request", toolbox::LettersAndPunctuation("a,b-c.!"), "a,b-c."},
        TextCase{"filter keeps mark after letter", toolbox::LettersOnly(QStringLiteral("e\u0301")), QStringLiteral("e\u0301")},
        TextCase{"filter drops mark after space", toolbox::LettersOnly(QStringLiteral("a \u0301b")), "ab"},
        TextCase{"filter drops mark after digit", toolbox::FilterLetters(QStringLiteral("1\u0301"), true, false), "1"},
        TextCase{"filter empty", LettersOnly(""), ""},
        TextCase{"filter astral letter whole", LettersOnly(QStringLiteral("a\U0001D49C1")), QStringLiteral("a\U0001D49C")},
        TextCase{"untypeable via dead key", toolbox::UntypeableChars(QStringLiteral("é"), QStringLiteral("´e")), ""},
        TextCase{"untypeable without accent", toolbox::UntypeableChars(QStringLiteral("é"), "e"), QStringLiteral("é")},
        TextCase{"untypeable without base", toolbox::UntypeableChars(QStringLiteral("é"), QStringLiteral("´")), QStringLiteral("é")},
        TextCase{"untypeable cedilla", toolbox::UntypeableChars(QStringLiteral("çÇx"), QStringLiteral("¸cC")), "x"},
        TextCase{"untypeable tilde n", toolbox::UntypeableChars(QStringLiteral("ñ"), QStringLiteral("~n")), ""},
        TextCase{"untypeable keeps order", toolbox::UntypeableChars("xaby", "a"), "xby"},
        TextCase{"remove capitals with marks", toolbox::RemoveCapitals(QStringLiteral("A\u0301bC\u0301d")), "bd"},
        TextCase{"remove capitals keeps marks of small letters", toolbox::RemoveCapitals(QStringLiteral("Ae\u0301")), QStringLiteral("e\u0301")},
        TextCase{"keep capitals with marks", toolbox::KeepCapitals(QStringLiteral("A\u0301bÉd")), QStringLiteral("A\u0301É")},
        // Capitalisation.
        TextCase{"capitalize name", toolbox::CapitalizeName("JOHN smith", kLowerLetters), "John Smith"},
        TextCase{"capitalize name, letter not in text 13", toolbox::CapitalizeName("john smith", "s"), "john Smith"},
        TextCase{"capitalize name leaves non-ascii", toolbox::CapitalizeName(QStringLiteral("ÉCOLE"), kLowerLetters), QStringLiteral("École")},
        TextCase{"capitalize name trailing space", toolbox::CapitalizeName("ab ", kLowerLetters), "Ab "},
        TextCase{"capitalize name empty", toolbox::CapitalizeName("", kLowerLetters), ""},
        TextCase{"capitalize word hyphen", toolbox::CapitalizeWord8("JEAN-PAUL", kLowerLetters), "Jean-Paul"},
        TextCase{"capitalize word locale letters", toolbox::CapitalizeWord8(QStringLiteral("ÉMILE ZOLA"), kLowerLetters), QStringLiteral("Émile Zola")},
        TextCase{"capitalize word skips last char", toolbox::CapitalizeWord8("ab-c", kLowerLetters), "Ab-c"},
        TextCase{"capitalize word empty", toolbox::CapitalizeWord8("", kLowerLetters), ""},
        TextCase{"capitalize sentence", toolbox::CapitalizeSentence("HELLO WORLD now x", "WX", kLowerLetters), "Hello World now x"},
        TextCase{"capitalize sentence empty", toolbox::CapitalizeSentence("", "A", kLowerLetters), ""},
        TextCase{"person name kept", toolbox::FormatPersonName("McDonald", kLowerLetters), "McDonald"},
        TextCase{"person name capitals", toolbox::FormatPersonName("JOHN SMITH", kLowerLetters), "John Smith"},
        TextCase{"person name runs of spaces", toolbox::FormatPersonName("john  smith", kLowerLetters), "John Smith"},
        TextCase{"person name cut at 50", toolbox::FormatPersonName("Ab" + QString(60, u'c'), kLowerLetters), "Ab" + QString(48, u'c')},
        TextCase{"person name empty", toolbox::FormatPersonName("", kLowerLetters), ""},
        // Fixed number format.
        TextCase{"format real", toolbox::FormatFixedReal(1.5), "1.5"},
        TextCase{"format real large", toolbox::FormatFixedReal(1e20), "1E20"},
        TextCase{"top row qwertz", toolbox::TopRowFamilyOf("QWERTZ"), "qwertz"},
        TextCase{"top row dvorak", toolbox::TopRowFamilyOf("',.pyf"), "dvorak"},
        TextCase{"top row left dvorak", toolbox::TopRowFamilyOf(";qbyur"), "dvorakl"},
        TextCase{"top row right dvorak", toolbox::TopRowFamilyOf("56q.of"), "dvorakr"}));

// Values are held as double, so the integer speeds and the real results of ScaleLinear and
// ParseFixedReal all compare with EXPECT_DOUBLE_EQ.
struct NumberCase {
    const char* name;
    double actual;
    double expected;
};

// Net speed per minute from whole seconds, worked out as (gross − errors ×
// penalty) × 60 / seconds in whole numbers. The cases with 23 and 31 seconds
// are those a floating division by (seconds / 60) lands just below.
struct NetSpeedCase {
    // The inputs come in the order NetSpeedOf takes them, followed by the expected whole-number
    // speed.
    int gross, errors, seconds, penalty;
    int expected;
};

TEST(ToolboxNetSpeed, WholeSecondsGiveTheExactQuotient)
{
    // Third row worked through: 33 − 2 × 1 = 31 net hits, and 31 × 60 / 31 = 60. Net hits of zero
    // or below, and zero seconds, all give 0 rather than a negative speed or a division by zero.
    const NetSpeedCase cases[] = {
        {23, 0, 23, 5, 60},      // 1380 / 23
        {46, 0, 23, 5, 120},     // 2760 / 23
        {33, 2, 31, 1, 60},      // 31 × 60 / 31
        {345, 0, 23, 5, 900},    // 20700 / 23
        {100, 2, 60, 10, 80},    // 80 × 60 / 60
        {100, 0, 7, 10, 857},    // 6000 / 7 = 857.14
        {50, 1, 9, 5, 300},      // 45 × 60 / 9
        {10, 2, 60, 5, 0},       // no net hits
        {10, 5, 60, 10, 0},      // errors outweigh the hits
        {100, 2, 0, 10, 0},      // no second has passed
    };
    // The rows have no names, so each failure prints its four inputs instead.
    for (const NetSpeedCase& c : cases)
        EXPECT_EQ(toolbox::NetSpeedOf(c.gross, c.errors, c.seconds, c.penalty), c.expected)
            << c.gross << ", " << c.errors << ", " << c.seconds << ", " << c.penalty;
}

TEST(ToolboxNetSpeed, PerMinuteTruncatesAndNeverDividesByZero)
{
    // perMinute(count, seconds) is count × 60 / seconds cut to a whole number: 23 × 60 / 23 is
    // exactly 60, and 61 × 60 / 60 is 61.
    EXPECT_EQ(toolbox::perMinute(23, 23), 60);
    EXPECT_EQ(toolbox::perMinute(1, 61), 0);      // 60 / 61
    EXPECT_EQ(toolbox::perMinute(61, 60), 61);
    // Zero and negative seconds both return 0 instead of dividing.
    EXPECT_EQ(toolbox::perMinute(100, 0), 0);
    EXPECT_EQ(toolbox::perMinute(100, -3), 0);
    // Seconds may be fractional here. One net hit in 2.5 seconds gives 24, where cutting the
    // seconds to 2 first would give 30.
    EXPECT_EQ(toolbox::NetSpeedOf(1, 0, 2.5, 5), 24);   // 60 / 2.5
}

class ToolboxNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(ToolboxNumbers, GivesExpectedValue)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so the real results need not match
    // bit for bit.
    EXPECT_DOUBLE_EQ(GetParam().actual, GetParam().expected) << GetParam().name;
}

// NetHitsOf(10, 5, 10) is 10 − 5 × 10 = −40, so unlike NetSpeedOf it is not held at zero. Each
// ScaleLinear row matches second + (first − second) × (fifth − fourth) / (third − fourth); the
// offsets row gives 10 + 10 × 2 / 4 = 15. The fifth argument is not held inside the range, and
// equal third and fourth arguments give back the second. ParseFixedReal trims spaces, reads an
// exponent, and returns 0 for a comma, for letters and for empty text.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ToolboxNumbers,
    testing::Values(
        NumberCase{"net speed", double(toolbox::NetSpeedOf(100, 2, 60, 10)), 80},
        NumberCase{"net speed truncates", double(toolbox::NetSpeedOf(100, 0, 7, 10)), 857},
        NumberCase{"net speed zero seconds", double(toolbox::NetSpeedOf(100, 2, 0, 10)), 0},
        NumberCase{"net speed negative seconds", double(toolbox::NetSpeedOf(100, 2, -5, 10)), 0},
        NumberCase{"net speed errors outweigh", double(toolbox::NetSpeedOf(10, 5, 60, 10)), 0},
        NumberCase{"net hits", double(toolbox::NetHitsOf(10, 5, 10)), -40},
        NumberCase{"scale 4x at 10", toolbox::ScaleLinear(100, 0, 25, 0, 10), 40},
        NumberCase{"scale 4x without limit", toolbox::ScaleLinear(100, 0, 25, 0, 50), 200},
        NumberCase{"scale with offsets", toolbox::ScaleLinear(20, 10, 5, 1, 3), 15},
        NumberCase{"scale empty range gives low end", toolbox::ScaleLinear(100, 7, 3, 3, 9), 7},
        NumberCase{"parse real", toolbox::ParseFixedReal(" 1.5 "), 1.5},
        NumberCase{"parse exponent", toolbox::ParseFixedReal("2.5E2"), 250},
        NumberCase{"parse comma is not a number", toolbox::ParseFixedReal("1,5"), 0},
        NumberCase{"parse text", toolbox::ParseFixedReal("abc"), 0},
        NumberCase{"parse empty", toolbox::ParseFixedReal(""), 0}));

// The space and tab before ab are skipped. U+00FF and the NUL after cd are passed over as well,
// since the call after cd returns ef.
TEST(ToolboxWords, NextWordTokenSkipsBlanksAndStopsBeforeTheEnder)
{
    const QString text = QStringLiteral(" \tab\rcd\u00FF\0ef").replace(u'\0', QChar(0));
    int pos = 0;
    EXPECT_EQ(toolbox::NextWordToken(text, pos), "ab");
    EXPECT_EQ(pos, 4);   // at the CR, which is not consumed
    EXPECT_EQ(toolbox::NextWordToken(text, pos), "\r");
    EXPECT_EQ(pos, 5);   // a leading CR is the word and is consumed
    EXPECT_EQ(toolbox::NextWordToken(text, pos), "cd");
    EXPECT_EQ(toolbox::NextWordToken(text, pos), "ef");
    // At the end of the text the call returns an empty token and leaves pos at the length.
    EXPECT_EQ(toolbox::NextWordToken(text, pos), "");
    EXPECT_EQ(pos, text.size());
}

// A bare LF stays inside its line, two CR LF pairs in a row give one empty line, and the last line
// comes back without needing a terminator.
TEST(ToolboxWords, NextLineSplitsAtCrLfOnly)
{
    const QString text = QStringLiteral("a\r\nb\nc\r\n\r\nd");
    int pos = 0;
    QStringList lines;
    while (auto line = toolbox::NextLine(text, pos))
        lines << *line;
    EXPECT_EQ(lines, QStringList({"a", "b\nc", "", "d"}));
    EXPECT_EQ(pos, text.size());
    int start = 0;
    // An empty text gives no line at all, not one empty line.
    EXPECT_FALSE(toolbox::NextLine(QString(), start).has_value());
}

TEST(ToolboxChars, CaseOfSingleCharacters)
{
    // IsUpperChar recognises accented capitals such as É. LowerChar lowers only A to Z and leaves
    // É alone, while UpperChar8 does map é to É.
    EXPECT_TRUE(toolbox::IsUpperChar(u'A'));
    EXPECT_FALSE(toolbox::IsUpperChar(u'a'));
    EXPECT_TRUE(toolbox::IsUpperChar(QChar(0x00C9)));    // É
    EXPECT_FALSE(toolbox::IsUpperChar(QChar(0x00E9)));   // é
    EXPECT_FALSE(toolbox::IsUpperChar(u'1'));
    EXPECT_EQ(toolbox::LowerChar(u'Q'), QChar(u'q'));
    EXPECT_EQ(toolbox::LowerChar(QChar(0x00C9)), QChar(0x00C9));   // only A..Z
    EXPECT_EQ(toolbox::UpperChar8(QChar(0x00E9)), QChar(0x00C9));
    // The capital of "µ" (Greek Mu) is not in the code page: it stays.
    EXPECT_EQ(toolbox::UpperChar8(QChar(0x00B5)), QChar(0x00B5));
}

TEST(ToolboxChars, NeedsUnicodeWhenTheCodePageCannotHoldTheText)
{
    // é and € fit the code page. ł and a character beyond U+FFFF do not, so only those two texts
    // need Unicode.
    EXPECT_FALSE(toolbox::NeedsUnicode("abc"));
    EXPECT_FALSE(toolbox::NeedsUnicode(QStringLiteral("é€")));
    EXPECT_TRUE(toolbox::NeedsUnicode(QStringLiteral("ł")));
    EXPECT_TRUE(toolbox::NeedsUnicode(QStringLiteral("a\U0001F600")));
}

TEST(PercentCoding, EveryByteRoundTripsThroughWindows1252)
{
    // Every single byte is checked. A byte in the safe set stays as it is; any other byte becomes
    // % and two upper-case hex digits, for example 233 becomes %E9. Decoding must give the
    // Windows-1252 character for that byte.
    const auto cp1252 = platform::CodePage::byName("windows-1252");
    ASSERT_TRUE(cp1252);
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QByteArray encoded = toolbox::PercentEncode(one, toolbox::PercentSafeAlphanumeric());
        const bool safe = QByteArray(toolbox::PercentSafeAlphanumeric()).contains(char(b));
        EXPECT_EQ(encoded, safe ? one : QByteArray("%") + one.toHex().toUpper()) << b;
        EXPECT_EQ(toolbox::PercentDecode(QString::fromLatin1(encoded)), cp1252->decode(one)) << b;
        all += char(b);
    }
    // With all 256 bytes at once, the output holds only safe characters and percent signs. Its
    // decoding equals the Windows-1252 decoding of the whole byte string.
    const QByteArray encodedAll = toolbox::PercentEncode(all, toolbox::PercentSafeAlphanumeric());
    for (char c : encodedAll)
        EXPECT_TRUE(QByteArray(toolbox::PercentSafeAlphanumeric()).contains(c) || c == '%');
    EXPECT_EQ(toolbox::PercentDecode(QString::fromLatin1(encodedAll)), cp1252->decode(all));
}

TEST(PercentCoding, Utf8TextRoundTrips)
{
    // The literal %41 comes back unchanged only if the encoder also escapes the percent sign
    // itself. The text also holds a character beyond U+FFFF and a CR LF.
    const QString text = QStringLiteral("Größe; a=b %41 \u20AC \U0001F600 ł\r\n");
    const QByteArray encoded = toolbox::PercentEncode(text.toUtf8(), toolbox::PercentSafeAlphanumeric());
    // The separators ; and = never appear unescaped in the output.
    EXPECT_FALSE(encoded.contains(';'));
    EXPECT_FALSE(encoded.contains('='));
    EXPECT_EQ(toolbox::PercentDecode(QString::fromLatin1(encoded)), text);
}

TEST(Shuffle, IsAPermutationAndReachesEveryPosition)
{
    // ShuffleList takes its numbers from the services random source, so installing a fixed seed
    // for the test's scope makes every run repeat.
    platform::FixedSeedRandom random(12345);
    platform::ScopedServices services;
    services->random = &random;

    const QStringList items = {"a", "b", "c", "d", "e"};
    QSet<QString> seenOrders;
    QHash<QString, QSet<int>> positions;
    // 600 rounds for the 120 orders of five items is five per order on average. Each round checks
    // that the result is a permutation and records where each item landed.
    for (int round = 0; round < 600; ++round) {
        QStringList list = items;
        toolbox::ShuffleList(list);
        QStringList sorted = list;
        sorted.sort();
        ASSERT_EQ(sorted, items);
        seenOrders.insert(list.join(""));
        for (int i = 0; i < list.size(); ++i)
            positions[list[i]].insert(i);
    }
    // Every item must have landed in all five positions.
    for (const QString& item : items)
        EXPECT_EQ(positions[item].size(), items.size()) << item.toStdString();
    // A shuffle that only moves items to positions below n-1 never produces
    // some orders; a uniform one produces all of them.
    EXPECT_EQ(seenOrders.size(), 120);   // all 5! orders occur
}

TEST(Shuffle, ShortListsStayAsTheyAre)
{
    platform::FixedSeedRandom random(1);
    platform::ScopedServices services;
    services->random = &random;
    QStringList empty;
    toolbox::ShuffleList(empty);
    EXPECT_TRUE(empty.isEmpty());
    QStringList one = {"x"};
    toolbox::ShuffleList(one);
    EXPECT_EQ(one, QStringList{"x"});
    // Two items: both orders occur.
    QSet<QString> orders;
    // Fifty shuffles of two items must show both orders.
    for (int i = 0; i < 50; ++i) {
        QStringList two = {"a", "b"};
        toolbox::ShuffleList(two);
        orders.insert(two.join(""));
    }
    EXPECT_EQ(orders.size(), 2);
}

TEST(KeyboardCodes, SplitOfTheLayoutIdentifier)
{
    // The first six characters give keybtypeid, characters four to six give sublangid, and the
    // last two, upper-cased, give langid: 0001040b yields 000104, 104 and 0B.
    const toolbox::KeyboardLayoutCodes codes = SplitKeyboardLayoutId("0001040b");
    EXPECT_EQ(codes.keybtypeid, "000104");
    EXPECT_EQ(codes.sublangid, "104");
    EXPECT_EQ(codes.langid, "0B");
    // A three-character id leaves langid empty.
    EXPECT_TRUE(toolbox::SplitKeyboardLayoutId("40B").langid.isEmpty());
}

TEST(Workstation, UnsafeClientNamesBecomeNoname)
{
    // CLIENTNAME starts out empty, and each case sets it before asking for the name.
    testsupport::ScopedEnv client("CLIENTNAME", QByteArray());
    struct Case {
        const char* client;
        const char* expected;
    };
    // Names with a slash, with .., or with a colon give noname. Letters, digits, a hyphen and a
    // space are kept.
    for (const Case& c : {Case{"../x", "noname"}, Case{"a/b", "noname"}, Case{"..", "noname"},
                          Case{"pc:1", "noname"}, Case{"PC-17", "PC-17"}, Case{"Lab 3", "Lab 3"}}) {
        client.set(c.client);
        EXPECT_EQ(toolbox::WorkstationName(), c.expected) << c.client;
    }
}

TEST(AppData, FoldersFollowXdgVariables)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv data("XDG_DATA_HOME", dir.file("data").toUtf8());
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", dir.file("config").toUtf8());
    // Absolute XDG_DATA_HOME and XDG_CONFIG_HOME values are used as given for the local and
    // roaming folders. A relative data value is ignored, and the folder falls back to one ending
    // in /.local/share.
    EXPECT_EQ(toolbox::LocalAppDataPath(), dir.file("data"));
    EXPECT_EQ(toolbox::RoamingAppDataPath(), dir.file("config"));
    data.set("relative/ignored");
    EXPECT_TRUE(toolbox::LocalAppDataPath().endsWith("/.local/share"));
}

TEST(FileTimes, DosDateTimeOfAFileAndFailures)
{
    testsupport::TempDir dir;
    const QString file = dir.write("a.txt", "x");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // In the packed value the date holds the year as its offset from 1980 shifted by 9, the month
    // shifted by 5, and the day. The time holds the hour shifted by 11, the minute shifted by 5,
    // and the seconds halved, so 31 seconds are stored as 15.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 15), QTime(13, 45, 31)), QFileDevice::FileModificationTime));
    f.close();
    // The value is cast to unsigned before shifting because the function is signed and returns −1
    // on failure.
    const quint32 packed = quint32(toolbox::FileDosDateTime(file));
    EXPECT_EQ(packed >> 16, quint32((2024 - 1980) << 9 | 3 << 5 | 15));
    EXPECT_EQ(packed & 0xFFFF, quint32(13 << 11 | 45 << 5 | 15));
    // A missing file, a folder, and a name that differs only in case all give −1.
    EXPECT_EQ(toolbox::FileDosDateTime(dir.file("missing.txt")), -1);
    EXPECT_EQ(toolbox::FileDosDateTime(dir.path()), -1);
    EXPECT_EQ(toolbox::FileDosDateTime(dir.file("A.TXT")), -1);   // case must match
}

TEST(Web, WebGetWritesTheBodyOnlyOn200)
{
    // The fake fetcher answers each address set on it with a fixed status and body, and it records
    // every request it gets.
    platform::FakeWebFetcher web;
    web.set("http://x/ok", 200, "body");
    web.set("http://x/gone", 404, "not here");
    platform::ScopedServices services;
    services->web = &web;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A 200 answer returns 200 and writes the body. The 404 below returns 0 and writes nothing to
    // the stream.
    EXPECT_EQ(toolbox::WebGet("http://x/ok", &buffer, false), 200);
    EXPECT_EQ(buffer.data(), "body");
    QBuffer other;
    other.open(QIODevice::WriteOnly);
    EXPECT_EQ(toolbox::WebGet("http://x/gone", &other, true), 0);
    EXPECT_TRUE(other.data().isEmpty());
    EXPECT_EQ(toolbox::WebGet("http://x/ok", nullptr, false), 0);
    EXPECT_EQ(web.requested().size(), 2);   // nothing is sent without a stream
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_EQ(toolbox::WebGet("http://x/ok", &readOnly, false), 0);   // a failed write is a failure
}

TEST(Sounds, PlayOnlyWhenOnAndStopAfterAFailure)
{
    testsupport::TempDir dir;
    const QString click = dir.write("click.wav", "RIFF");
    // The recording sink keeps the path of each file it is asked to play, and its succeed flag
    // decides whether a play reports success.
    toolbox::RecordingSoundSink sink;
    toolbox::SoundState sounds;
    sounds.sink = &sink;
    // Sounds are numbered from 1: number 1 plays files[0], and number 2 names files[1], a file
    // that does not exist.
    sounds.files[0] = click;
    sounds.files[1] = dir.file("missing.wav");

    PlaySoundNo(sounds, 1);
    EXPECT_TRUE(sink.played.isEmpty());   // sounds are off by default
    sounds.SoundsOn = true;
    PlaySoundNo(sounds, 1);
    PlaySoundNo(sounds, 2);   // missing file: ignored
    // Numbers 0 and 6 play nothing.
    PlaySoundNo(sounds, 0);
    PlaySoundNo(sounds, 6);
    EXPECT_EQ(sink.played, QStringList{click});
    // One failed play sets SoundFailed, and sounds stay silent afterwards even once the sink works
    // again.
    sink.succeed = false;
    PlaySoundNo(sounds, 1);
    EXPECT_TRUE(sounds.SoundFailed);
    sink.succeed = true;
    PlaySoundNo(sounds, 1);
    EXPECT_EQ(sink.played.size(), 2);   // silenced after the failure
}

} // namespace
