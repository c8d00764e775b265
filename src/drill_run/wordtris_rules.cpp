/*
 * Implements WordTris play without drawing. NewWord places a word at row 1, resets the typing
 * position and adjusts the level from the pile size and the previous word's end row. It returns
 * the row interval. Frame moves the word down until it joins the pile, and Key checks each key
 * against Target. After the last letter the confirmation replaces the word, and its space finishes
 * and scores it.
 */
#include "drill_run/wordtris_rules.h"

#include <algorithm>
#include <cmath>

namespace drill_run {

namespace wordtris {

double AdjustLevel(double level, int pile, int lastEndRow)
{
    // A landed word (row 11) costs 2 levels, and a word finished above row 4 - pile gains 0.65.
    // Others gain between 0.18 and 0.65 by height; for example, pile 0 and row 6 give 0.18 + 0.47
    // × 3/9 ≈ 0.337. The first word has LastEndRow 0, so it gains 0.65.
    if (lastEndRow > kRows)
        level -= 2;
    else if (lastEndRow < 4 - pile)
        level += 0.65;
    else
        level += 0.18 + 0.47 * (double(9 - pile - lastEndRow) / double(9 - pile) * 100) / 100;
    return std::clamp(level, kMinLevel, kMaxLevel);
}

quint32 WordInterval(double level, int length)
{
    // Single precision on purpose: the intervals the game always had.
    const float x = float(1.3 + (0.25 - 1.3) * (level - 1) / 13);
    // nearbyint rounds halves to even in the default rounding mode.
    return quint32(std::max(0.0, std::nearbyint(100.0 * double(x) * (length + 4))));
}

bool isDevanagari(const QString& word)
{
    // True when any character lies in the block U+0900 to U+097F.
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() >= 0x0900 && c.unicode() <= 0x097F; });
}

bool isDevanagariSign(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0900 && u <= 0x0903) || u == 0x093C || (u >= 0x093E && u <= 0x094F)
           || (u >= 0x0951 && u <= 0x0957) || u == 0x0962 || u == 0x0963;
}

int SplitPoint(const QString& word, int position)
{
    // The position is clamped to 1..size+1. It then steps back while the character at it, 1-based,
    // is a sign. For example, a consonant followed by U+093F at position 2 gives 1. It never goes
    // below 1.
    int p = std::clamp(position, 1, int(word.size()) + 1);
    while (p >= 2 && p <= word.size() && isDevanagariSign(word[p - 1]))
        --p;
    return p;
}

} // namespace wordtris

using namespace wordtris;

quint32 WordTrisGame::NewWord(const QString& word)
{
    CurrentWord = word;
    word_ = word;
    confirming_ = false;
    charPosition = 1;
    curWordPosition = 1;
    // The level is adjusted with the previous word's end row before the new word falls.
    CurLevel = AdjustLevel(CurLevel, int(BottomWordsList.size()), LastEndRow);
    return Interval();
}

quint32 WordTrisGame::Interval() const { return WordInterval(CurLevel, int(CurrentWord.size())); }

WordTrisGame::Fall WordTrisGame::Frame()
{
    ++curWordPosition;
    // The word may fall through the rows above the pile. With 2 words in the pile it may reach row
    // 8, and the next frame lands it. Position 0 then hides it from Rows and makes Key ignore
    // keys.
    if (curWordPosition <= kRows - BottomWordsList.size())
        return Fall::Moved;
    BottomWordsList << CurrentWord;
    curWordPosition = 0;
    // Row 11 makes the next AdjustLevel take off 2 levels.
    LastEndRow = kLandedRow;
    return BottomWordsList.size() >= kPileLimit ? Fall::GameOver : Fall::Landed;
}

QString WordTrisGame::Target() const { return CurrentWord + u' '; }

WordTrisGame::Typed WordTrisGame::Key(QChar key, int points)
{
    Typed typed;
    const QString target = Target();
    // Keys are ignored when no word is falling or the target is already typed.
    if (curWordPosition < 1 || charPosition > target.size())
        return typed;
    // Scores use the level truncated to an integer.
    const int level = int(CurLevel);
    if (key != target[charPosition - 1]) {
        // A wrong key costs points only above a score of 200, but it always counts as a typing
        // problem.
        if (points > 200)
            typed.pointsChange = -2 * level;
        ++TypingProblems;
        return typed;
    }
    typed.right = true;
    ++charPosition;
    // Example: for "cat" the target is "cat " (size 4). After 't', charPosition is 4, so the
    // confirmation takes over and charPosition points at its own trailing space.
    if (!confirming_ && charPosition == target.size()) {
        // Only the space is left: the confirmation takes the word's place,
        // with only its own space left to type.
        confirming_ = true;
        CurrentWord = confirmation_;
        charPosition = int(Target().size());
        typed.confirming = true;
    } else if (charPosition == target.size() + 1) {
        typed.finished = true;
        typed.pointsChange = int(target.size()) * level;
        // word_ still holds the typed word, because CurrentWord now holds the confirmation.
        typed.finishedWord = word_;
        typed.problem = TypingProblems > 0 ? 2 : 0;
        // The row where the word was finished feeds the next AdjustLevel.
        LastEndRow = curWordPosition;
        TypingProblems = 0;
    }
    return typed;
}

std::array<QString, kRows> WordTrisGame::Rows() const
{
    std::array<QString, kRows> rows;
    if (curWordPosition >= 1 && curWordPosition <= kRows)
        rows[size_t(curWordPosition - 1)] = CurrentWord;
    for (qsizetype i = 0; i < BottomWordsList.size() && i < kRows; ++i)
        rows[size_t(kRows - 1 - i)] = BottomWordsList[i];
    return rows;
}

} // namespace drill_run
