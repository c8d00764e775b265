// Reading a drill text line by line and paragraph by paragraph, with
// credit lines in both spellings and empty lines.
#include "drill_run/text_blocks.h"

#include <gtest/gtest.h>

namespace {

using drill_run::TextBlock;

TEST(TextBlocks, CreditLinesInBothSpellings)
{
    struct Case {
        QString line;
        bool credit;
        QString text;
    } cases[] = {
        {QStringLiteral("\"\u00A9|w\"Jane"), true, QStringLiteral("\u00A9 Jane")},
        {QStringLiteral("\"\u00A4|w\"Jane"), true, QStringLiteral("\u00A9 Jane")},
        {QStringLiteral("\"\u00A9|w\""), true, QStringLiteral("\u00A9 ")},
        {QStringLiteral("\u00A9|wJane"), false, {}},
        {QStringLiteral("\"\u00A9|x\"Jane"), false, {}},
        {QStringLiteral("Jane"), false, {}},
    };
    for (const Case& c : cases) {
        QString credit;
        EXPECT_EQ(drill_run::isCreditLine(c.line, &credit), c.credit) << c.line.toStdString();
        EXPECT_EQ(credit, c.text) << c.line.toStdString();
    }
}

TEST(TextBlocks, LinesSkipEmptyAndCreditLines)
{
    const QString text = QStringLiteral(" \t\r\n\"\u00A4|w\"Jane\r\none two\r\n\r\nthree\r\n  \r\n");
    int pos = 0;
    QString credit;
    // Blank lines, whitespace-only lines and the credit line are skipped, and the credit lands in
    // credit. start is the offset of the returned line's first character.
    TextBlock b = drill_run::nextTextLine(text, pos, credit);
    EXPECT_TRUE(b.found);
    EXPECT_EQ(b.text, QStringLiteral("one two"));
    EXPECT_EQ(b.start, 15);   // after " \t\r\n" (4) and the credit line with its break (11)
    EXPECT_EQ(credit, QStringLiteral("\u00A9 Jane"));
    b = drill_run::nextTextLine(text, pos, credit);
    EXPECT_EQ(b.text, QStringLiteral("three"));
    b = drill_run::nextTextLine(text, pos, credit);
    EXPECT_FALSE(b.found);
    // After the trailing blank line, pos rests at the end of the text, so further calls find
    // nothing.
    EXPECT_EQ(pos, text.size());
}

TEST(TextBlocks, OnlyEmptyLinesGiveNoBlock)
{
    const QString text = QStringLiteral("\r\n  \r\n\"\u00A9|w\"Jane\r\n");
    int pos = 0;
    QString credit;
    EXPECT_FALSE(drill_run::nextTextLine(text, pos, credit).found);
    // Reset, since the first call may have moved pos, so that nextParagraph also reads from the
    // beginning.
    pos = 0;
    EXPECT_FALSE(drill_run::nextParagraph(text, pos, credit).found);
}

TEST(TextBlocks, ParagraphsEndAtAnEmptyLineOrAfterSixLines)
{
    const QString text = QStringLiteral("\r\na\r\nb\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");
    int pos = 0;
    QString credit;
    TextBlock b = drill_run::nextParagraph(text, pos, credit);
    // The leading empty line is skipped, and each \r\n inside a paragraph becomes a single \r,
    // including the one after its last line.
    EXPECT_EQ(b.text, QStringLiteral("a\rb\r"));
    b = drill_run::nextParagraph(text, pos, credit);
    // With no empty line after six lines the paragraph is cut there, and the seventh line starts
    // the next one.
    EXPECT_EQ(b.text, QStringLiteral("1\r2\r3\r4\r5\r6\r"));
    b = drill_run::nextParagraph(text, pos, credit);
    EXPECT_TRUE(b.found);
    EXPECT_EQ(b.text, QStringLiteral("7\r"));   // the last lines form the last page
    EXPECT_FALSE(drill_run::nextParagraph(text, pos, credit).found);
}

} // namespace
