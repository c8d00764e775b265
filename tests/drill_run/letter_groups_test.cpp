// The groups, words and lines of the older keyboard drills, and what their
// drill lines may ask for.
#include "drill_run/letter_groups.h"

#include <gtest/gtest.h>

namespace {

const QChar kSpace = QLatin1Char(' ');
const QChar kEnter = QLatin1Char('\r');

// Positions are 1-based and nextIndex points one past the last character read: in "asdf jklo" the
// group from 1 ends at the space at 5, and from 5 "jklo" ends past the nine characters, at 10.
// Leading blanks are skipped and the finish key is appended to each group that is not empty.
TEST(LetterGroups, FourCharactersPassingOverBlanksThenTheRowFinishKey)
{
    struct Case {
        const char* text;
        int from;
        QChar finish;
        const char* group;
        int next;
    } cases[] = {
        // Two four-letter words: two groups of their letters.
        {"asdf jklo", 1, kSpace, "asdf ", 5},
        {"asdf jklo", 5, kSpace, "jklo ", 10},
        {"asdf jklo", 10, kSpace, "", 10},
        // Six letters: the last group is shorter.
        {"abcdef", 1, kSpace, "abcd ", 5},
        {"abcdef", 5, kSpace, "ef ", 7},
        // Line breaks and spaces never enter a group; Enter ends the rows.
        {"ab\r\ncd ef", 1, kEnter, "abcd\r", 7},
        {"ab\r\ncd ef", 7, kEnter, "ef\r", 10},
        // Only blanks: nothing left to type.
        {" \r\n  \r\n", 1, kSpace, "", 8},
        {"", 1, kSpace, "", 1},
        // Tabs are no letters either.
        {"\t\t", 1, kSpace, "", 3},
    };
    for (const auto& c : cases) {
        const drill_run::KeyGroupRead read = drill_run::readLetterGroup(QString::fromUtf8(c.text), c.from, c.finish);
        EXPECT_EQ(read.group, QString::fromUtf8(c.group)) << c.text << " from " << c.from;
        EXPECT_EQ(read.nextIndex, c.next) << c.text << " from " << c.from;
    }
}

// Surrounding spaces are trimmed, values above 1000 are clamped to 1000, and negative or
// non-numeric text gives 0.
TEST(LetterGroups, RepeatLimitIsAWholeNumberFromZeroToAThousand)
{
    const struct {
        const char* text;
        int limit;
    } cases[] = {{"5", 5}, {" 7 ", 7}, {"1000", 1000}, {"1001", 1000}, {"99999999", 1000},
                 {"-4", 0}, {"", 0},   {"x", 0},       {"3x", 0},     {"NOSEMI", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(drill_run::repeatLimitParameter(QString::fromUtf8(c.text)), c.limit) << c.text;
}

// Here positions are 0-based; each call moves pos past the word it returns, and an empty word
// marks the end.
TEST(LetterGroups, WordsPassOverLoneLineBreaks)
{
    const QString text = QStringLiteral("one\r\ntwo  three\r\n\r\n");
    int pos = 0;
    QStringList words;
    for (QString w = drill_run::nextDrillWord(text, pos); !w.isEmpty(); w = drill_run::nextDrillWord(text, pos))
        words << w;
    EXPECT_EQ(words, (QStringList{"one", "two", "three"}));
    // After the last word the trailing line breaks are also consumed, so pos reaches the text's
    // size.
    EXPECT_EQ(pos, int(text.size()));
    // Only separators: no word, at once.
    int from = 0;
    EXPECT_TRUE(drill_run::nextDrillWord(QStringLiteral(" \r\n\t\r\n "), from).isEmpty());
}

// Arguments are the amount left, then the total; the result is the percentage done, rounded to the
// nearest whole number and kept within 0 to 100.
TEST(LetterGroups, CompletedCountsWhatIsLeft)
{
    EXPECT_EQ(drill_run::completedFromRest(10, 10), 0);
    EXPECT_EQ(drill_run::completedFromRest(0, 10), 100);
    EXPECT_EQ(drill_run::completedFromRest(3, 10), 70);
    // 2 of 3 done is 66.7 %, which rounds up to 67.
    EXPECT_EQ(drill_run::completedFromRest(1, 3), 67);     // 33.3 % left
    EXPECT_EQ(drill_run::completedFromRest(0, 0), 0);      // an empty text
    EXPECT_EQ(drill_run::completedFromRest(-5, 10), 100);  // never above 100
}

// "first\r\n" fills 0 to 6, so next is 7; the blank lines at 7 to 12 are skipped and "second"
// starts at 13.
TEST(LetterGroups, BlockLinesPassOverBlankLines)
{
    const QString text = QStringLiteral("first\r\n  \r\n\r\nsecond\r\nthird");
    drill_run::BlockLine line = drill_run::readBlockLine(text, 0);
    ASSERT_TRUE(line.found);
    EXPECT_EQ(line.line, QStringLiteral("first"));
    EXPECT_EQ(line.start, 0);
    EXPECT_EQ(line.next, 7);
    line = drill_run::readBlockLine(text, line.next);
    ASSERT_TRUE(line.found);
    EXPECT_EQ(line.line, QStringLiteral("second"));
    EXPECT_EQ(line.start, 13);
    line = drill_run::readBlockLine(text, line.next);
    ASSERT_TRUE(line.found);
    EXPECT_EQ(line.line, QStringLiteral("third"));
    // A last line with no line break ends at the text's size.
    EXPECT_EQ(line.next, int(text.size()));
    EXPECT_FALSE(drill_run::readBlockLine(text, line.next).found);
    EXPECT_FALSE(drill_run::readBlockLine(QStringLiteral(" \r\n\r\n   "), 0).found);
}

TEST(LetterGroups, SubTypes)
{
    // The kind name is matched regardless of case.
    for (const char* kind : {"KEYBOARD", "KEYBROW", "KEYBSENTENCE", "KEYBPARAGRAPH", "keybrow"})
        EXPECT_EQ(drill_run::olderKeyboardSubType(QString::fromLatin1(kind)), QStringLiteral("KB")) << kind;
    EXPECT_EQ(drill_run::olderKeyboardSubType(QStringLiteral("NEWKEYS")), QStringLiteral("NK"));
    EXPECT_EQ(drill_run::olderKeyboardSubType(QStringLiteral("WORD")), QString());
}

} // namespace
