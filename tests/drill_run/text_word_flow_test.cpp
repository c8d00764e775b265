// What a text drill does with a finished word: which model word was meant,
// what the analyzer and the typed-text record get, how far the model moves;
// and the result the drill leaves.
#include "drill_run/text_result.h"
#include "drill_run/text_word_flow.h"

#include "analyzer/typing_analyzer.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/result_item.h"
#include "typing_data/typed_text.h"
#include "typing_data/word.h"

#include <gtest/gtest.h>

namespace {

using drill_run::ModelWords;
using drill_run::TextWordFlow;
using drill_run::WordMatch;
using typing_data::TypedWordPair;

// Lower scores are closer matches. A low b (at most the limit and more than 20 below a) gives
// SkippedOne. A low c (at most 5 and more than 50 below a) gives SkippedTwo. A low e (at most the
// limit and more than 20 below a) gives Repeated. Anything else is Expected. Example: a 25 and b 4
// give SkippedOne, since 4 < 5.
TEST(TextWordFlow, MatchFollowsTheScores)
{
    struct Case {
        int a, b, c, e;
        WordMatch match;
    } cases[] = {
        {0, 100, 100, 100, WordMatch::Expected},
        {100, 0, 100, 100, WordMatch::SkippedOne},
        {100, 40, 100, 100, WordMatch::SkippedOne},    // b at the report limit still counts
        {100, 41, 100, 100, WordMatch::Expected},      // above it the next word is another word
        {25, 4, 100, 100, WordMatch::SkippedOne},      // 4 < 25 - 20
        {25, 5, 100, 100, WordMatch::Expected},        // 5 is not below 25 - 20
        {100, 100, 0, 100, WordMatch::SkippedTwo},
        {100, 100, 5, 100, WordMatch::SkippedTwo},
        {100, 100, 6, 100, WordMatch::Expected},       // c above 5
        {55, 100, 4, 100, WordMatch::SkippedTwo},      // 4 < 55 - 50
        {54, 100, 4, 100, WordMatch::Expected},        // 4 is not below 54 - 50
        {100, 100, 100, 0, WordMatch::Repeated},
        {100, 100, 100, 40, WordMatch::Repeated},
        {100, 100, 100, 41, WordMatch::Expected},      // e above 40
        {20, 100, 100, 0, WordMatch::Expected},        // e = a - 20
        {21, 100, 100, 0, WordMatch::Repeated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::matchTypedWord(c.a, c.b, c.c, c.e, 40), c.match)
            << c.a << ' ' << c.b << ' ' << c.c << ' ' << c.e;
}

// The analyzer reads the time from tick, the key set from keySets and the word from word, so these
// members are declared before analyzerObject. flow is built last, on the analyzer and the record.
// The constructor then ties the word's error keys to the same active key set.
struct FlowFixture : ::testing::Test {
    quint32 tick = 10000;
    typing_data::DifficultKeySets keySets;
    typing_data::TWord word;
    analyzer::TypingAnalyzer analyzerObject{analyzer::AnalyzerCollaborators{
        [this] { return tick; }, [this] { return &keySets.active(); }, &word,
        [](int n) { return QStringLiteral("[%1]").arg(n); }, {}, {}}};
    analyzer::TypingAnalyzer* const analyzer = &analyzerObject;

    FlowFixture() { word.setErrorKeys([this] { return &keySets.active(); }); }
    typing_data::TTypedText record;
    TextWordFlow flow{*analyzer, &record};

    // Builds the model words: the expected word, the next two, the previous word, and whether the
    // line breaks after the expected word.
    static ModelWords model(const char* w0, const char* w1, const char* w2, const char* prev, bool lineBreak = false)
    {
        return {QString::fromUtf8(w0), QString::fromUtf8(w1), QString::fromUtf8(w2), QString::fromUtf8(prev), lineBreak};
    }
};

// All steps share one flow, analyzer and record, so their order matters. The model moves one word
// for Expected, two for SkippedOne and none for Repeated or Nothing. SuccessiveErrors rises only
// after "fxxe", not after the missing Enter, and an empty word leaves it as it is.
TEST_F(FlowFixture, SkippedRepeatedAndExpectedWords)
{
    struct Step {
        const char* typed;
        ModelWords model;
        bool space;
        WordMatch match;
        int moves;
        bool marked;
        int successiveErrors;
    } steps[] = {
        {"one", model("one", "two", "three", ""), true, WordMatch::Expected, 1, false, 0},
        // "two" left out: "three" is the next word.
        {"three", model("two", "three", "four", "one"), true, WordMatch::SkippedOne, 2, false, 0},
        // "three" again: the previous word, the model stays.
        {"three", model("four", "five", "six", "three"), true, WordMatch::Repeated, 0, false, 0},
        // Space where the line breaks: the missing Enter is an error of the word.
        {"four", model("four", "five", "six", "three", true), true, WordMatch::Expected, 1, true, 0},
        // Two of four letters wrong: 50 %, above the limit, so 100.
        {"fxxe", model("five", "six", "", "four"), false, WordMatch::Expected, 1, true, 1},
        {"", model("six", "", "", "five"), true, WordMatch::Nothing, 0, false, 1},
    };
    for (const Step& s : steps) {
        // The third argument says a space ended the word; the fourth turns on forcing Enter at
        // line breaks.
        const drill_run::WordOutcome out = flow.accept(QString::fromUtf8(s.typed), s.model, s.space, true);
        EXPECT_EQ(out.match, s.match) << s.typed;
        EXPECT_EQ(out.modelMoves, s.moves) << s.typed;
        EXPECT_EQ(out.marked, s.marked) << s.typed;
        EXPECT_EQ(flow.SuccessiveErrors, s.successiveErrors) << s.typed;
    }
    const QString same(QChar(11));
    const QList<TypedWordPair> expected{
        {"one", same},   {"two", ""}, {"three", same}, {"", "three"}, {"four", QStringLiteral("four\u00B6")},
        {"\r", "\r"},    {"five", "fxxe"},
    };
    EXPECT_EQ(record.Pairs(), expected);
    // The skipped word, the repeat, the missing Enter and "fxxe".
    EXPECT_EQ(analyzer->EfficiencyInfo.WordErrors, 4);
    // The empty word is not counted, and neither is the skipped word.
    EXPECT_EQ(analyzer->EfficiencyInfo.TypedWords, 5);
    EXPECT_TRUE(flow.ErrorsMade);
}

TEST_F(FlowFixture, TwoWordsSkipped)
{
    // Forcing Enter is off. Typing the third model word skips two words, each a word error, and
    // moves the model three words.
    const drill_run::WordOutcome out = flow.accept(QStringLiteral("three"), model("one", "two", "three", ""), true, false);
    EXPECT_EQ(out.match, WordMatch::SkippedTwo);
    EXPECT_EQ(out.modelMoves, 3);
    EXPECT_EQ(analyzer->EfficiencyInfo.WordErrors, 2);
    EXPECT_EQ(record.Pairs(), (QList<TypedWordPair>{{"two", ""}, {"three", QString(QChar(11))}}));
}

TEST_F(FlowFixture, WithoutForceEnterSpaceAtALineEndIsNoError)
{
    const drill_run::WordOutcome out = flow.accept(QStringLiteral("four"), model("four", "five", "", "", true), true, false);
    EXPECT_EQ(out.match, WordMatch::Expected);
    EXPECT_FALSE(out.marked);
    EXPECT_EQ(out.typed, QStringLiteral("four"));
    EXPECT_EQ(analyzer->EfficiencyInfo.WordErrors, 0);
}

// Each case resets the analyzer, starts its timer and advances the fake tick by the case's
// seconds. Started needs at least five words and more than ten seconds. When it fails, TypingTime
// becomes 1 and the speeds go unchecked. The error factor passed in replaces the 0 set beforehand.
TEST_F(FlowFixture, ResultNeedsFiveWordsAndMoreThanTenSeconds)
{
    struct Case {
        int words;
        int seconds;
        bool started;
    } cases[] = {{4, 60, false}, {5, 10, false}, {5, 11, true}};
    for (const Case& c : cases) {
        analyzer->Reset();
        analyzer->TypingTimer.Start();
        tick += quint32(c.seconds) * 1000;
        analyzer->EfficiencyInfo.TypedWords = c.words;
        analyzer->EfficiencyInfo.GrossTyping = 110;
        analyzer->EfficiencyInfo.TotalTyping = 120;
        analyzer->EfficiencyInfo.WordErrors = 2;
        typing_data::TResultItem result;
        result.ErrorFactor = 0;
        result.TypingTime = c.seconds;
        drill_run::fillTextResult(result, *analyzer, 5);
        EXPECT_EQ(result.DataFormat, "TEXT");
        EXPECT_EQ(result.SubType, "CT");
        EXPECT_TRUE(result.Passed);
        EXPECT_EQ(result.Started, c.started) << c.words << ' ' << c.seconds;
        if (!c.started) {
            EXPECT_EQ(result.TypingTime, 1);
            continue;
        }
        EXPECT_EQ(result.ErrorFactor, 5);
        EXPECT_EQ(result.GrossSpeed, 600);   // 110 characters in 11 s
        EXPECT_EQ(result.NetSpeed, 545);     // (110 - 2 x 5) in 11 s, truncated
        EXPECT_EQ(result.GrossHits, 120);
        EXPECT_EQ(result.Errors, 2);
        EXPECT_EQ(result.Rhythm, 100u);      // nothing measured
    }
}

} // namespace
