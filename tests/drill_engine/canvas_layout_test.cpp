// The typing areas without painting: clusters, the model tokenizer, the
// model pages, the typed words and the word view. Expected words come from
// the texts themselves; rows from the row height worked out by hand (the
// canvas font is 17 pixels, so a row is 23 pixels and row r starts at
// 23 x (r - 1) + 2).
#include "drill_engine/char_cluster.h"
#include "drill_engine/look.h"
#include "drill_engine/model_tokenizer.h"
#include "drill_engine/typing_canvas.h"
#include "drill_engine/view_canvas.h"
#include "drill_engine/word_view_canvas.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace drill_engine;

// Builds a QString one UTF-16 unit at a time, so the cluster cases can name each code unit and its
// order exactly instead of spelling the letters in the source.
QString u16(std::initializer_list<char16_t> units)
{
    QString text;
    for (char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

// The cases below treat vowelI and virama as combining units and ka and ssa as base letters; every
// cluster word is built from these four.
constexpr char16_t ka = 0x0915, ssa = 0x0937, vowelI = 0x093F, virama = 0x094D;

// clusterStart maps any index to the start of the cluster holding it, clamped into 0..size, and
// clusterLength measures from there. For ka, virama, ssa an index of 2 goes back to 0 with length
// 3, because the virama binds both consonants. For vowelI, ka an index of 1 stays at 1 with length
// 1, since a leading sign does not attach to what follows. For "ab" an index of 5 clamps to 2,
// where the length is 0.
TEST(CharCluster, StartAndLengthStayInsideTheWord)
{
    struct Case {
        QString word;
        qsizetype index;
        qsizetype start;
        qsizetype length;   // of the cluster at start
        const char* what;
    } cases[] = {
        {u16({ka, vowelI}), 1, 0, 2, "consonant with vowel sign"},
        {u16({ka, vowelI}), 0, 0, 2, "cursor on the consonant"},
        {u16({ka, virama, ssa}), 2, 0, 3, "consonant joined by a virama"},
        {u16({ka, virama}), 1, 0, 2, "virama at the end of the word"},
        {u16({vowelI}), 0, 0, 1, "word that is only a combining sign"},
        {u16({vowelI, ka}), 1, 1, 1, "combining sign first, then a consonant"},
        {u16({vowelI, ka}), 0, 0, 1, "combining sign first"},
        {u16({virama, ka}), 1, 0, 2, "virama first joins the consonant after it"},
        {u16({virama}), 0, 0, 1, "lone virama"},
        {QStringLiteral("ab"), 1, 1, 1, "latin letters"},
        {QStringLiteral("ab"), 5, 2, 0, "index past the word"},
        {QStringLiteral("ab"), -3, 0, 1, "index before the word"},
        {QString(), 0, 0, 0, "empty word"},
    };
    // Length is checked at the found start, not at the raw index, so each case also proves the
    // start is a real cluster boundary.
    for (const Case& c : cases) {
        EXPECT_EQ(clusterStart(c.word, c.index), c.start) << c.what;
        EXPECT_EQ(clusterLength(c.word, c.start), c.length) << c.what;
    }
    // A start before the word or at its end gives length 0 rather than reaching outside the
    // string.
    EXPECT_EQ(clusterLength(QStringLiteral("ab"), -1), 0);
    EXPECT_EQ(clusterLength(QStringLiteral("ab"), 2), 0);
}

// NextToken reads from a 1-based position, skips separators and yields words plus one "\r" token
// for each line break, with "\r\n" counting as a single break. In the first case the breaks start
// at 1 and 3, "ab" at 5 and "cd" at 8. The 0xFF character and NUL separate words here just as
// spaces and tabs do.
TEST(ModelTokenizer, WordsAndLeadingLineBreaks)
{
    struct Case {
        QString text;
        QStringList tokens;   // "\r" for a line break
        QList<int> starts;    // 1-based
    } cases[] = {
        {QStringLiteral("\r\n\r\nab cd"), {"\r", "\r", "ab", "cd"}, {1, 3, 5, 8}},
        {QStringLiteral("ab\rcd"), {"ab", "\r", "cd"}, {1, 3, 4}},
        {QStringLiteral("  \t\n"), {}, {}},
        {QString(), {}, {}},
        {QStringLiteral("a\u00FFb\tc"), {"a", "b", "c"}, {1, 3, 5}},
        {QString(QStringLiteral("x")) + QChar(0) + QStringLiteral("y"), {"x", "y"}, {1, 3}},
    };
    for (const Case& c : cases) {
        QStringList tokens;
        QList<int> starts;
        // Position starts at 1 to match the tokenizer's 1-based starts; NextToken advances it in
        // place.
        int position = 1;
        ModelToken token;
        while (NextToken(c.text, position, token)) {
            tokens << token.text;
            starts << token.start;
            // The lineBreak flag and the "\r" text must agree on every token, so callers may test
            // either.
            EXPECT_EQ(token.lineBreak, token.text == QLatin1String("\r"));
        }
        EXPECT_EQ(tokens, c.tokens) << c.text.toStdString();
        EXPECT_EQ(starts, c.starts) << c.text.toStdString();
        // When the text is used up the position rests one past the end, even for blank or empty
        // text that yields no token.
        EXPECT_EQ(position, c.text.size() + 1);
    }
}

// ActiveString gives the whole word for CharIndex -1, one character for 0..size-1, and the
// separator at size. That separator is " ", or "\r" when EnterFollows is set, and nothing comes
// past it. An ActiveWord outside the list gives "" for any CharIndex.
TEST(ExerciseCanvas, ActiveStringAndWordTextStayInRange)
{
    TExerciseCanvas canvas;
    TWordInfo ab;
    ab.Text = QStringLiteral("ab");
    TWordInfo cd;
    cd.Text = QStringLiteral("cd");
    // Setting EnterFollows makes the separator after "cd" a line break, so index 2 on it yields
    // "\r".
    cd.EnterFollows = true;
    canvas.WordList = {ab, cd};

    struct Case {
        int activeWord;
        int charIndex;
        QString expected;
    } cases[] = {
        {0, -1, "ab"}, {0, 0, "a"}, {0, 1, "b"}, {0, 2, " "}, {0, 3, ""}, {0, 40, ""},
        {1, 2, "\r"},  {1, -1, "cd"}, {2, -1, ""}, {2, 0, ""}, {-1, -1, ""}, {7, 1, ""},
    };
    for (const Case& c : cases) {
        canvas.ActiveWord = c.activeWord;
        canvas.CharIndex = c.charIndex;
        EXPECT_EQ(canvas.ActiveString(), c.expected) << c.activeWord << "/" << c.charIndex;
    }
    canvas.ActiveWord = 0;
    EXPECT_EQ(canvas.WordText(0), "ab");
    EXPECT_EQ(canvas.WordText(1), "cd");
    // Indexes outside the list give an empty string rather than failing.
    EXPECT_EQ(canvas.WordText(-1), "");
    EXPECT_EQ(canvas.WordText(2), "");
    // NextIsEnter reports EnterFollows of the active word, so it is true only on "cd" and false
    // once ActiveWord runs past the list.
    EXPECT_FALSE(canvas.NextIsEnter());
    canvas.ActiveWord = 1;
    EXPECT_TRUE(canvas.NextIsEnter());
    canvas.ActiveWord = 2;
    EXPECT_FALSE(canvas.NextIsEnter());
}

// With the 17-pixel font a row is 23 pixels, so RowTop(3) = 23 x 2 + 2 = 48. The right edge lies 3
// pixels inside the width: 297 still fits in 300, but 298 does not.
TEST(ExerciseCanvas, RowsAndEdges)
{
    TExerciseCanvas canvas;
    canvas.resize(300, 100);
    EXPECT_EQ(canvas.fontHeight(), 17);
    EXPECT_EQ(canvas.RowTop(1), 2);
    EXPECT_EQ(canvas.RowTop(3), 48);
    EXPECT_FALSE(canvas.PastRightEdge(297));
    EXPECT_TRUE(canvas.PastRightEdge(298));
    // 100 pixels hold four rows: row 4 ends at RowTop(5) = 94 <= 98.
    for (int row = 2; row <= 4; ++row) {
        // X is moved away from the margin on each pass so that the reset to LeftMargin by NewRow
        // is visible.
        canvas.X = 50;
        EXPECT_FALSE(canvas.NewRow());
        EXPECT_EQ(canvas.Row, row);
        EXPECT_EQ(canvas.X, canvas.LeftMargin);
    }
    // Row 5 would end at RowTop(6) = 117, past 98, so NewRow reports the overflow with true and
    // leaves Row at 4.
    EXPECT_TRUE(canvas.NewRow());
    EXPECT_EQ(canvas.Row, 4);
}

// Equal bounds give a null rectangle, and bounds 0 to 1 cover just word 0 from its own X at its
// row top, RowTop(2) = 25. Widening the range to 2 adds two spaces of width after the word, and
// three more when EnterFollows is set.
TEST(ExerciseCanvas, EraseRectangles)
{
    TExerciseCanvas canvas;
    canvas.resize(300, 100);
    const QFontMetrics metrics(look::canvasFont());
    const int wordWidth = metrics.horizontalAdvance(QStringLiteral("ab"));
    TWordInfo word;
    word.Text = QStringLiteral("ab");
    word.X = 10;
    word.Row = 2;
    canvas.WordList = {word};
    // ActiveWord points past the only word so the cursor-arrow widening checked at the end does
    // not touch the first checks.
    canvas.ActiveWord = 1;

    EXPECT_TRUE(canvas.EraseRect(0, 0).isNull());
    EXPECT_TRUE(canvas.EraseRect(1, 1).isNull());
    // Height Round(17 x 1.2) = 20 from the row top 25.
    EXPECT_EQ(canvas.EraseRect(0, 1), QRect(10, 25, wordWidth, 20));
    EXPECT_EQ(canvas.EraseRect(0, 2), QRect(10, 25, wordWidth + metrics.horizontalAdvance(QStringLiteral("  ")), 20));
    canvas.WordList[0].EnterFollows = true;
    EXPECT_EQ(canvas.EraseRect(0, 2), QRect(10, 25,
                                             wordWidth + metrics.horizontalAdvance(QStringLiteral("  ")) +
                                                 metrics.horizontalAdvance(QStringLiteral("   ")),
                                             20));
    // The active word in character mode also clears the cursor arrow.
    canvas.WordList[0].EnterFollows = false;
    canvas.ActiveWord = 0;
    canvas.ShowActive = true;
    canvas.CharIndex = 0;
    // Seven spaces are the room cleared for the cursor arrow, so the rectangle starts that far
    // left of the word and grows by the same amount.
    const int seven = metrics.horizontalAdvance(QStringLiteral("       "));
    EXPECT_EQ(canvas.EraseRect(0, 1), QRect(10 - seven, 25, wordWidth + seven, 20));
}

// Gives the reference word list by splitting on runs of space, tab, CR and LF and dropping empty
// pieces, as the pages are expected to show the words.
QStringList wordsOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("[ \t\r\n]+")), Qt::SkipEmptyParts);
}

// Collects the words of the page currently built, in list order.
QStringList pageWords(const TViewCanvas& canvas)
{
    QStringList words;
    for (const TWordInfo& word : canvas.WordList)
        words << word.Text;
    return words;
}

TEST(ViewCanvas, LeadingLineBreaksStartThePageWithTheFirstWord)
{
    TViewCanvas canvas;
    canvas.resize(400, 200);
    canvas.SetText(QStringLiteral("\r\n\r\nfirst word\r\n\r\nnext"), 0);
    ASSERT_EQ(pageWords(canvas), (QStringList{"first", "word", "next"}));
    // Leading line breaks add no empty rows, so the first word sits on row 1 at the left margin; a
    // word that ends its line carries EnterFollows.
    EXPECT_EQ(canvas.WordList[0].Row, 1);
    EXPECT_EQ(canvas.WordList[0].X, canvas.LeftMargin);
    EXPECT_FALSE(canvas.WordList[0].EnterFollows);
    EXPECT_TRUE(canvas.WordList[1].EnterFollows);
    // Two line breaks: an empty row between.
    EXPECT_EQ(canvas.WordList[2].Row, 3);
    EXPECT_EQ(canvas.WordList[2].X, canvas.LeftMargin);
    // Characters consumed up to each word's end.
    EXPECT_EQ(canvas.WordList[0].CharPos, 9);
    EXPECT_EQ(canvas.WordList[1].CharPos, 14);
    EXPECT_EQ(canvas.WordList[2].CharPos, 22);
    EXPECT_EQ(canvas.NextPageIndex, 23);
    EXPECT_EQ(canvas.ActiveString(), "first");
}

// Each page is rebuilt from NextPageIndex, and the pages joined must equal the whole word list.
// The cases cover several rows a page, one row a page, row-by-row mode, character mode and words
// wider than the area.
TEST(ViewCanvas, PagesContinueAtNextPageIndexWithNoGapOrRepeat)
{
    QString many;
    // Sixty words, with "\r\n" after every seventh and a space after the rest.
    for (int i = 1; i <= 60; ++i)
        many += QStringLiteral("word%1%2").arg(i).arg(i % 7 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    const QString longWords = QStringLiteral("supercalifragilistic extraordinarily incomprehensibilities a b "
                                             "notwithstanding\r\n\r\ncounterrevolutionaries x");
    struct Case {
        QString text;
        int width;
        int height;
        bool rowByRow;
        TWordBar bar;
        const char* what;
    } cases[] = {
        {many, 300, 72, false, brWordBar, "three rows a page"},
        {many, 300, 72, true, brWordBar, "row by row"},
        {many, 200, 30, false, brCharBar, "one row a page, character mode"},
        // Words wider than the whole area: each page still takes one.
        {longWords, 60, 30, false, brWordBar, "words that never fit"},
        {longWords, 60, 120, false, brWordBar, "words wider than a row"},
    };
    for (const Case& c : cases) {
        TViewCanvas canvas;
        canvas.resize(c.width, c.height);
        canvas.RowByRowMode = c.rowByRow;
        canvas.setBar(c.bar);
        canvas.SetText(c.text, 0);
        QStringList seen;
        int pages = 0;
        // The page cap stops a builder that no longer advances from looping forever; the word
        // comparison then fails instead.
        while (!canvas.WordList.isEmpty() && pages < 500) {
            ++pages;
            const QStringList words = pageWords(canvas);
            seen << words;
            const int next = canvas.NextPageIndex;
            // NextPageIndex is 1-based, so mid(next - 1) gives the text from that position. A
            // position past the size means the text is done.
            if (next <= c.text.size()) {
                // The next page begins with the word after this page's last.
                const QStringList rest = wordsOf(c.text.mid(next - 1));
                ASSERT_FALSE(rest.isEmpty()) << c.what;
                const QStringList all = wordsOf(c.text);
                // seen.size() counts the words shown so far, which is the 0-based index of the
                // word the next page must begin with.
                EXPECT_EQ(rest.first(), all.value(seen.size())) << c.what;
            }
            // BuildPage reads CurCharIndex, so it must be set first or the same page would be
            // built again.
            canvas.CurCharIndex = next;
            canvas.BuildPage();
        }
        EXPECT_EQ(seen, wordsOf(c.text)) << c.what;
        // More than one page proves each case actually paged.
        EXPECT_GT(pages, 1) << c.what;
    }
}

// SetText takes a 0-based pointer, so 3 lands on "cd" and 6 on "ef". A pointer below 0 or past the
// size falls back to 0, and both TextPointer and ParagraphPointer report where the page began.
TEST(ViewCanvas, SetTextStartsAtWordZeroForAPointerOutsideTheText)
{
    const QString text = QStringLiteral("ab cd ef");
    struct Case {
        int pointer;
        QString first;
        int textPointer;
    } cases[] = {{-5, "ab", 0}, {int(text.size()) + 10, "ab", 0}, {0, "ab", 0}, {3, "cd", 3}, {6, "ef", 6}};
    for (const Case& c : cases) {
        TViewCanvas canvas;
        canvas.resize(400, 100);
        canvas.SetText(text, c.pointer);
        ASSERT_FALSE(canvas.WordList.isEmpty()) << c.pointer;
        EXPECT_EQ(canvas.ActiveWord, 0) << c.pointer;
        EXPECT_EQ(canvas.WordList[0].Text, c.first) << c.pointer;
        EXPECT_EQ(canvas.TextPointer(), c.textPointer) << c.pointer;
        EXPECT_EQ(canvas.ParagraphPointer(), c.textPointer) << c.pointer;
    }
    // A pointer at the very end leaves nothing to show, but stays inside.
    TViewCanvas canvas;
    // Pointer 8 equals the size, so it is accepted but leaves no word, and ActiveString on the
    // empty list is "".
    canvas.SetText(text, int(text.size()));
    EXPECT_TRUE(canvas.WordList.isEmpty());
    EXPECT_EQ(canvas.ActiveString(), "");
}

// In character mode the left margin grows to 20 for the cursor arrow. MoveNext steps through each
// character and then the separator after the word: " " between words, "\r" at a line break and " "
// after the last word, then "" once the text is done.
TEST(ViewCanvas, CharacterModeShowsTheSeparatorAfterEachWord)
{
    TViewCanvas canvas;
    canvas.resize(400, 100);
    canvas.setBar(brCharBar);
    EXPECT_EQ(canvas.LeftMargin, 20);
    canvas.SetText(QStringLiteral("ab cd\r\nef"), 0);
    const QStringList expected = {"a", "b", " ", "c", "d", "\r", "e", "f", " ", ""};
    QStringList seen;
    for (int step = 0; step < expected.size(); ++step) {
        seen << canvas.ActiveString();
        // At step 3 the cursor is on "c", so the finished word "ab" has already taken the vanished
        // colour.
        if (step == 3) {
            EXPECT_EQ(canvas.WordList[0].Color, kVanishedWordColor);
        }
        canvas.MoveNext();
    }
    EXPECT_EQ(seen, expected);
}

// In word mode MoveNext dims the finished word and moves to the next one. ParagraphPointer stays
// at 0 while the cursor is on the first line, and follows TextPointer once a word ending its line
// is finished.
TEST(ViewCanvas, WordModeDimsFinishedWordsAndFollowsLines)
{
    TViewCanvas canvas;
    canvas.resize(400, 100);
    canvas.SetText(QStringLiteral("ab cd\r\nef gh"), 0);
    EXPECT_EQ(canvas.ActiveString(), "ab");
    canvas.MoveNext();
    EXPECT_EQ(canvas.WordList[0].Color, canvas.DimColor);
    EXPECT_EQ(canvas.ActiveString(), "cd");
    EXPECT_EQ(canvas.ParagraphPointer(), 0);
    canvas.MoveNext();   // finishes "cd", which ends its line
    EXPECT_EQ(canvas.ActiveString(), "ef");
    EXPECT_EQ(canvas.TextPointer(), 9);
    EXPECT_EQ(canvas.ParagraphPointer(), 9);
    // Pointer 9 of 12 characters.
    EXPECT_EQ(canvas.GetCompleted(), 75);

    // An untouched canvas has no text, and GetCompleted gives 0 for it.
    TViewCanvas empty;
    EXPECT_EQ(empty.GetCompleted(), 0);
}

// The tip bar shows the active word only until the first MoveNext, after which ShowActive and
// TempBar both drop.
TEST(ViewCanvas, TipBarShowsTheActiveWordForOneStep)
{
    TViewCanvas canvas;
    canvas.resize(400, 100);
    canvas.setBar(brTipBar);
    canvas.SetText(QStringLiteral("ab cd ef"), 0);
    EXPECT_TRUE(canvas.ShowActive);
    EXPECT_TRUE(canvas.TempBar);
    canvas.MoveNext();
    EXPECT_FALSE(canvas.ShowActive);
    EXPECT_FALSE(canvas.TempBar);
    // Tip-bar words keep their colour: only the word bar dims.
    EXPECT_EQ(canvas.WordList[0].Color, canvas.FontColor);
}

// Eighty x's do not fit a 500-pixel row, so the running word is split. The first part fills row 1
// and the rest starts a new word at the left margin on row 2, with no character lost.
TEST(TypingCanvas, LongWordBreaksShortWordMovesWhole)
{
    TTypingCanvas canvas;
    canvas.resize(500, 200);
    for (int i = 0; i < 80; ++i)
        canvas.AddChar(QLatin1Char('x'));
    ASSERT_EQ(canvas.WordList.size(), 2);
    EXPECT_EQ(canvas.WordList[0].Row, 1);
    EXPECT_EQ(canvas.WordList[1].Row, 2);
    EXPECT_EQ(canvas.WordList[0].Text.size() + canvas.WordList[1].Text.size(), 80);
    const QFontMetrics metrics(look::canvasFont());
    // The first row is full: one more x would have passed the right edge.
    const int first = metrics.horizontalAdvance(canvas.WordList[0].Text);
    // 3 is the left margin and 497 the right edge of a 500-pixel canvas; the first part stops just
    // before one more x would cross that edge.
    EXPECT_GT(3 + first + metrics.horizontalAdvance(QLatin1Char('x')), 497);
    EXPECT_LE(3 + first, 497);
    EXPECT_EQ(canvas.WordList[1].X, 3);

    // Short words are never broken: each moves whole to the next row.
    TTypingCanvas narrow;
    // A 200-pixel canvas has its right edge at 197, and every word's end must stay within it.
    narrow.resize(200, 200);
    const QStringList typed = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
    for (const QString& word : typed) {
        for (QChar c : word)
            narrow.AddChar(c);
        // NextWord closes the word with a space and opens an empty one, so the list ends in an
        // empty word.
        narrow.NextWord(sprSpace, wmNone);
    }
    QStringList words;
    for (const TWordInfo& word : narrow.WordList) {
        // The trailing empty word is left out of the comparison but still checked against the
        // edge.
        if (!word.Text.isEmpty())
            words << word.Text;
        EXPECT_LE(word.X + metrics.horizontalAdvance(word.Text), 197) << word.Text.toStdString();
    }
    EXPECT_EQ(words, typed);
    // A row past 2 shows the words wrapped more than once.
    EXPECT_GT(narrow.WordList.last().Row, 2);
}

// AddChar ignores space, tab and CR, so no word text forms from them. DelChar removes the last
// typed character. On the fresh empty word after NextWord it does nothing, leaving "ab" with its
// mark, the caret and the active word unchanged.
TEST(TypingCanvas, ControlCharactersAndBackspaceOnAnEmptyWord)
{
    TTypingCanvas canvas;
    canvas.resize(400, 100);
    canvas.AddChar(QLatin1Char(' '));
    canvas.AddChar(QChar(9));
    canvas.AddChar(QChar(13));
    EXPECT_EQ(canvas.CurWord().Text, "");
    canvas.AddChar(QLatin1Char('a'));
    canvas.AddChar(QLatin1Char('b'));
    canvas.DelChar();
    EXPECT_EQ(canvas.CurWord().Text, "a");
    canvas.AddChar(QLatin1Char('b'));
    canvas.NextWord(sprSpace, wmUnderLineSolid);
    const int caret = canvas.CurX;
    canvas.DelChar();
    canvas.DelChar();
    ASSERT_EQ(canvas.WordList.size(), 2);
    EXPECT_EQ(canvas.WordList[0].Text, "ab");
    EXPECT_EQ(canvas.WordList[0].Mark, wmUnderLineSolid);
    EXPECT_EQ(canvas.WordList[1].Text, "");
    EXPECT_EQ(canvas.CurX, caret);
    EXPECT_EQ(canvas.ActiveWord, 1);
}

// Each separator moves the caret from X 3 plus the word by its own width: a space by one space, a
// tab by five spaces, sprNone by nothing, and Enter back to X 3 on row 2. The caret is 2 pixels
// wide and a font height tall, one pixel right of X and two below the row top. For Enter that is
// QRect(4, 27, 2, 17).
TEST(TypingCanvas, SeparatorsAdvanceTheCaret)
{
    const QFontMetrics metrics(look::canvasFont());
    const int ab = metrics.horizontalAdvance(QStringLiteral("ab"));
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    struct Case {
        TSeparator separator;
        int x;
        int row;
    } cases[] = {{sprSpace, 3 + ab + space, 1},
                 {sprTab, 3 + ab + metrics.horizontalAdvance(QStringLiteral("     ")), 1},
                 {sprNone, 3 + ab, 1},
                 {sprEnter, 3, 2}};
    for (const Case& c : cases) {
        TTypingCanvas canvas;
        canvas.resize(400, 100);
        canvas.AddChar(QLatin1Char('a'));
        canvas.AddChar(QLatin1Char('b'));
        canvas.NextWord(c.separator, wmNone);
        EXPECT_EQ(canvas.CurX, c.x) << int(c.separator);
        EXPECT_EQ(canvas.X, c.x) << int(c.separator);
        EXPECT_EQ(canvas.CurWord().X, c.x) << int(c.separator);
        EXPECT_EQ(canvas.CurWord().Row, c.row) << int(c.separator);
        EXPECT_EQ(canvas.caretRect(), QRect(c.x + 1, 23 * (c.row - 1) + 4, 2, 17)) << int(c.separator);
    }
}

// A 100-pixel canvas shows four rows. After seven lines the words r1 and r2 are dropped and r3
// stays on row 0, the one row kept above view, with r4 to r7 on rows 1 to 4; ActiveWord 4 is r7.
TEST(TypingCanvas, ScrollingKeepsExactlyOneScrolledOutRow)
{
    TTypingCanvas canvas;
    canvas.resize(300, 100);   // four rows
    for (int line = 1; line <= 7; ++line) {
        for (QChar c : QStringLiteral("r%1").arg(line))
            canvas.AddChar(c);
        if (line < 7)
            canvas.NextWord(sprEnter, wmNone);
    }
    QStringList texts;
    QList<int> rows;
    for (const TWordInfo& word : canvas.WordList) {
        texts << word.Text;
        rows << word.Row;
    }
    EXPECT_EQ(texts, (QStringList{"r3", "r4", "r5", "r6", "r7"}));
    EXPECT_EQ(rows, (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(canvas.ActiveWord, 4);
    EXPECT_EQ(canvas.Row, 4);

    // ClearText leaves a single empty word on row 1, with the caret at the left margin 3.
    canvas.ClearText();
    ASSERT_EQ(canvas.WordList.size(), 1);
    EXPECT_EQ(canvas.CurWord().Text, "");
    EXPECT_EQ(canvas.Row, 1);
    EXPECT_EQ(canvas.CurX, 3);
}

// cursorTextOf returns the whole cluster under CharIndex, so moving from index 0 to 1 inside ka
// plus vowelI keeps the same two units, with nothing before them.
TEST(WordViewCanvas, CursorTextIsTheCluster)
{
    TWordViewCanvas canvas;
    EXPECT_EQ(canvas.LeftMargin, 12);   // Round(17 x 0.5) + 3
    canvas.setText(u16({ka, vowelI}));
    EXPECT_EQ(canvas.cursorTextOf(canvas.WordInfo()).text.size(), 2);
    canvas.NextChar();
    EXPECT_EQ(canvas.CharIndex, 1);
    // The cursor still stands on the whole cluster.
    EXPECT_EQ(canvas.cursorTextOf(canvas.WordInfo()).text, u16({ka, vowelI}));
    EXPECT_EQ(canvas.cursorTextOf(canvas.WordInfo()).before, "");

    // Words that end in a virama or begin with a sign draw without
    // reading past either end.
    struct Case {
        QString word;
        int charIndex;
        QString cursor;
    } cases[] = {{u16({ka, virama}), 1, u16({ka, virama})},
                 {u16({vowelI}), 0, u16({vowelI})},
                 {u16({virama, ka}), 1, u16({virama, ka})},
                 {u16({vowelI, ka}), 1, u16({ka})}};
    // The canvas is given a size so that grab below has an area to paint each word into.
    canvas.resize(200, 40);
    for (const Case& c : cases) {
        canvas.setText(c.word);
        canvas.CharIndex = c.charIndex;
        // For vowelI then ka, index 1 gives only ka, because the leading sign is a cluster of its
        // own.
        EXPECT_EQ(canvas.cursorTextOf(canvas.WordInfo()).text, c.cursor);
        // grab paints the canvas for each word, so the drawing path also runs on these edge words.
        EXPECT_FALSE(canvas.grab().isNull());
    }
}

// After ClearWords no word exists, so DelChar does nothing and the first AddChar opens a new word.
TEST(TypingCanvas, TypingAfterClearWordsStartsAWord)
{
    TTypingCanvas canvas;
    canvas.resize(300, 100);
    canvas.ClearWords();
    canvas.DelChar();
    canvas.AddChar(QLatin1Char('a'));
    ASSERT_EQ(canvas.WordList.size(), 1);
    EXPECT_EQ(canvas.CurWord().Text, "a");
}

// With CharIndex 2 the cursor sits past "ab", and its text depends on FinishChar and EnterLabel.
// NUL or a space gives two spaces shifted by 2, CR gives the label "Enter" itself, and CR with the
// label "«" gives four spaces with no shift. In every case the part before the cursor is the whole
// word.
TEST(WordViewCanvas, CursorTextPastTheWord)
{
    TWordViewCanvas canvas;
    struct Case {
        QChar finish;
        QString label;
        QString text;
        int shift;
    } cases[] = {{QChar(0), QStringLiteral("«"), "  ", 2},
                 {QLatin1Char(' '), QStringLiteral("«"), "  ", 2},
                 {QChar(13), QStringLiteral("«"), "    ", 0},
                 {QChar(13), QStringLiteral("Enter"), "Enter", 0}};
    for (const Case& c : cases) {
        canvas.FinishChar = c.finish;
        canvas.EnterLabel = c.label;
        canvas.setText(QStringLiteral("ab"));
        canvas.CharIndex = 2;
        const auto cursor = canvas.cursorTextOf(canvas.WordInfo());
        EXPECT_EQ(cursor.text, c.text) << c.label.toStdString();
        EXPECT_EQ(cursor.shift, c.shift) << c.label.toStdString();
        EXPECT_EQ(cursor.before, "ab");
    }
}

// FinishChar sets how many NextChar calls keep the word active. With NUL, stepping off the last
// letter ends "abc", so it takes 2 steps. With CR or a space the cursor also stops on the
// finishing position, so it takes 3. Only CR sets EnterFollows.
TEST(WordViewCanvas, NextCharFinishesTheWord)
{
    struct Case {
        QChar finish;
        int steps;   // NextChar calls before the word is done
    } cases[] = {{QChar(0), 2}, {QChar(13), 3}, {QLatin1Char(' '), 3}};
    for (const Case& c : cases) {
        TWordViewCanvas canvas;
        canvas.FinishChar = c.finish;
        canvas.setText(QStringLiteral("abc"));
        // A freshly set word is shown in 0x000080. Once it is finished it takes FontColor and
        // ActiveString becomes empty.
        EXPECT_EQ(canvas.WordInfo().Color, 0x000080u);
        EXPECT_EQ(canvas.WordInfo().EnterFollows, c.finish == QChar(13));
        for (int i = 0; i < c.steps; ++i) {
            canvas.NextChar();
            EXPECT_EQ(canvas.ActiveWord, 0);
        }
        EXPECT_EQ(canvas.CharIndex, c.steps);
        canvas.NextChar();
        EXPECT_EQ(canvas.ActiveWord, 1);
        EXPECT_EQ(canvas.WordInfo().Color, canvas.FontColor);
        EXPECT_EQ(canvas.ActiveString(), "");
    }
}

} // namespace
