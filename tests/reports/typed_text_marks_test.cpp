// How a typed word is marked against its model word, run by run.
#include "reports/typed_text_marks.h"

#include <gtest/gtest.h>

namespace {

using reports::MarkedRun;
using reports::RunStyle;
using reports::WordMark;
using typing_data::TypedWordPair;

const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");

MarkedRun plain(const char* t) { return {QString::fromUtf8(t), RunStyle::Regular, false}; }
MarkedRun bold(const char* t) { return {QString::fromUtf8(t), RunStyle::Bold, false}; }
MarkedRun under(const char* t) { return {QString::fromUtf8(t), RunStyle::BoldUnderline, false}; }
MarkedRun struck(const char* t) { return {QString::fromUtf8(t), RunStyle::BoldStrikeOut, false}; }
MarkedRun arrow(RunStyle style) { return {QStringLiteral("[\u21B5]"), style, true}; }

std::string shown(const QList<MarkedRun>& runs)
{
    std::string out;
    const char* names[] = {"regular", "bold", "bold+underline", "bold+strikeout"};
    for (const MarkedRun& r : runs)
        out += "(" + r.text.toStdString() + "|" + names[int(r.style)] + (r.returnArrow ? "|arrow" : "") + ")";
    return out;
}

TEST(TypedTextMarks, EachKindOfWord)
{
    const QString right(QChar(11));
    struct Case {
        const char* name;
        QString model, typed;
        WordMark mark;
        QList<MarkedRun> runs;
    } cases[] = {
        {"right word", "word", right, WordMark::Right, {plain("word ")}},
        {"right word spelled out", "word", "word", WordMark::Right, {plain("word ")}},
        // Letters differ (r for u): the typed word underlined, the model in brackets.
        {"misspelt", "house", "horse", WordMark::DifferentLetters, {under("horse"), bold(" [house] ")}},
        {"skipped", "word", "", WordMark::DifferentLetters, {bold("_ [word] ")}},
        {"extra word", "", "extra", WordMark::DifferentLetters, {struck("extra"), plain(" ")}},
        // Without the apostrophe the letters are the same (d o n t): d, o and n
        // match, the 4th typed character t stands where the model has ', and
        // the model's 5th character t is missing.
        {"dont for don't", "don't", "dont", WordMark::SameLetters,
         {bold("d"), bold("o"), bold("n"), under("t"), bold("[t]"), plain(" ")}},
        // Only the case of the first letter differs.
        {"case only", "Paris", "paris", WordMark::CaseOnly,
         {under("p"), bold("a"), bold("r"), bold("i"), bold("s"), plain(" ")}},
        // A missing Enter: letters e b d against e n d; the mark becomes the arrow.
        {"enter mark in a misspelt word", "end", "ebd\u00AB", WordMark::DifferentLetters,
         {under("ebd"), arrow(RunStyle::BoldUnderline), bold(" [end] ")}},
        // i t s against i t ' s: same letters; the 3rd character s stands for ',
        // the mark for the model's s.
        {"enter mark in the same letters", "it's", "its\u00AB", WordMark::SameLetters,
         {bold("i"), bold("t"), under("s"), arrow(RunStyle::BoldUnderline), plain(" ")}},
        // A typed word longer than its model shows only the model's positions.
        {"longer, same letters", "o'", "o'k", WordMark::DifferentLetters, {under("o'k"), bold(" [o'] ")}},
        {"longer, other characters", "a-b", "a'b-", WordMark::SameLetters,
         {bold("a"), under("'"), bold("b"), plain(" ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypedWordPair pair{c.model, c.typed};
        EXPECT_EQ(reports::markOf(pair, kLetters), c.mark);
        EXPECT_EQ(shown(reports::markedRuns(pair, kLetters)), shown(c.runs));
    }
}

} // namespace
