// The shared course-line grammar: trimming, lower-cased keys and the
// letter-case helpers that keys, kind words and file names go through. ASCII
// text takes short paths; other text must come out exactly as Qt's own
// upper- and lower-casing would have it.
#include "course_model/course_line.h"

#include <gtest/gtest.h>

using namespace course_model;

namespace {

TEST(CourseLine, TrimsControlsAndLowerCasesTheKey)
{
    // Each case gives a raw line and the trimmed text, key, value and field count that
    // parseCourseLine must produce for it.
    struct Case {
        QString raw;
        QString text;
        QString key;
        QString value;
        qsizetype fieldCount;
    };
    // From these rows: leading spaces and a trailing tab and CR are cut. The key is the
    // lower-cased text before "=", and the value is the first ";" field after it, so
    // "EVENT=KEY2;2;FILE:a.txt" gives "KEY2" and 4 fields. A line with no "=" is all key, with 1
    // field. A line that starts with an apostrophe once trimmed has no key and 0 fields. A blank
    // line is empty with 0 fields.
    const Case cases[] = {
        {QStringLiteral("    EVENT=KEY2;2;FILE:a.txt\t\r"), QStringLiteral("EVENT=KEY2;2;FILE:a.txt"),
         QStringLiteral("event"), QStringLiteral("KEY2"), 4},
        {QStringLiteral(" Chapter Name=1;Home row"), QStringLiteral("Chapter Name=1;Home row"),
         QStringLiteral("chapter name"), QStringLiteral("1"), 3},
        {QStringLiteral("end exercise"), QStringLiteral("end exercise"), QStringLiteral("end exercise"), QString(), 1},
        {QStringLiteral("\u00C4NDERUNG=Gro\u00DF"), QStringLiteral("\u00C4NDERUNG=Gro\u00DF"),
         QStringLiteral("\u00E4nderung"), QStringLiteral("Gro\u00DF"), 2},
        {QStringLiteral("  'a comment=x"), QStringLiteral("'a comment=x"), QString(), QString(), 0},
        {QStringLiteral(" \t "), QString(), QString(), QString(), 0},
    };
    for (const Case& c : cases) {
        // The copy is moved in, so c.raw is left intact for the failure messages that follow.
        QString given = c.raw;
        const CourseLine line = parseCourseLine(std::move(given));
        EXPECT_EQ(line.text, c.text) << c.raw.toStdString();
        EXPECT_EQ(line.key, c.key) << c.raw.toStdString();
        EXPECT_EQ(line.value, c.value) << c.raw.toStdString();
        EXPECT_EQ(line.fieldCount, c.fieldCount) << c.raw.toStdString();
    }
}

// Both calls take a string that the caller still holds, and they must hand back trimmed text
// without touching the caller's copy.
TEST(CourseLine, TrimmingALineStillHeldElsewhereLeavesItAlone)
{
    const QString kept = QStringLiteral("   type=Home row  ");
    EXPECT_EQ(trimControls(kept), QStringLiteral("type=Home row"));
    EXPECT_EQ(parseCourseLine(kept).text, QStringLiteral("type=Home row"));
    // The original keeps its outer spaces after both calls, so neither call trimmed shared data in
    // place.
    EXPECT_EQ(kept, QStringLiteral("   type=Home row  "));
}

TEST(CourseLine, LowerCasedKeys)
{
    // In ASCII only A to Z change. "@", "[", "`" and "{" sit just outside the two letter ranges
    // and must pass through as they are. Other letters go through full lower-casing: umlauts
    // lower, the Kelvin sign gives a plain "k", and empty stays empty.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("new keys"), QStringLiteral("new keys")},
        {QStringLiteral("NEW Keys"), QStringLiteral("new keys")},
        {QStringLiteral("EVENT_QWERTZ"), QStringLiteral("event_qwertz")},
        {QStringLiteral("@[Z]`{"), QStringLiteral("@[z]`{")},                     // only A to Z change
        {QStringLiteral("\u00C4\u00D6\u00DC"), QStringLiteral("\u00E4\u00F6\u00FC")},
        {QStringLiteral("\u212A"), QStringLiteral("k")},                            // Kelvin sign
        {QString(), QString()},
    };
    for (const auto& [given, lowered] : cases)
        EXPECT_EQ(toLowerKey(given), lowered) << given.toStdString();
}

// A match means the upper-cased text holds the Latin-1 part. The ".tx.txt" row has a false start
// before a real hit, so the search must keep going after a partial match. The two capital-I rows
// show that non-ASCII text follows Qt's upper-casing exactly, not a letter-for-letter fold.
TEST(CourseLine, ContainsIgnoringCaseAsUpperCasingWouldFindIt)
{
    struct Case {
        QString text;
        const char* part;
        bool found;
    };
    const Case cases[] = {
        {QStringLiteral("lesson1.txt"), ".TXT", true},
        {QStringLiteral("Lesson1.TxT"), ".TXT", true},
        {QStringLiteral("lesson1.tx"), ".TXT", false},
        {QStringLiteral(".tx.txt"), ".TXT", true},
        {QStringLiteral("txt"), ".TXT", false},
        {QString(), ".TXT", false},
        {QStringLiteral("\u00FCbung.int"), ".INT", true},
        {QStringLiteral("les.\u0131nt"), ".INT", true},    // dotless i upper-cases to I
        {QStringLiteral("les.\u0130nt"), ".INT", false},   // dotted capital I stays itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsIgnoringCase(c.text, QLatin1StringView(c.part)), c.found) << c.text.toStdString();
}

TEST(CourseLine, AsciiWordsInAnyLetterCase)
{
    // Equality needs the same length: one letter more or one letter fewer both fail.
    EXPECT_TRUE(asciiEqualsIgnoringCase(u"EvEnT", QLatin1StringView("event")));
    EXPECT_FALSE(asciiEqualsIgnoringCase(u"events", QLatin1StringView("event")));
    EXPECT_FALSE(asciiEqualsIgnoringCase(u"even", QLatin1StringView("event")));
    EXPECT_TRUE(asciiStartsWithIgnoringCase(u"Event_Qwertz", QLatin1StringView("event_")));
    // The whole prefix, underscore included, has to be there; "event" is too short and "event-x"
    // has the wrong separator.
    EXPECT_FALSE(asciiStartsWithIgnoringCase(u"event", QLatin1StringView("event_")));
    EXPECT_FALSE(asciiStartsWithIgnoringCase(u"event-x", QLatin1StringView("event_")));
    EXPECT_TRUE(isAscii(u"EVENT=KEY2;~"));
    EXPECT_FALSE(isAscii(u"\u00E9"));
    // A single character above 0x7F anywhere, even the last one, makes the text non-ASCII.
    EXPECT_FALSE(isAscii(u"a\u0100"));
}

} // namespace
