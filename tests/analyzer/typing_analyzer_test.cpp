// The analyzer operations as drills and the monitor use them: keystrokes,
// finished words, pauses and cancels, and what reaches the difficult keys and
// the word list.
#include "analyzer/analyzer.h"
#include "analyzer/typing_analyzer.h"

#include "typing_data/difficult_key_sets.h"
#include "typing_data/word.h"

#include <gtest/gtest.h>

using namespace analyzer;
using typing_data::TDifficultKeys;

namespace {

struct AnalyzerFixture : ::testing::Test {
    quint32 tick = 10000;
    typing_data::DifficultKeySets keySets;
    typing_data::TWord word;
    QStringList log;
    TypingAnalyzer analyzerObject{AnalyzerCollaborators{
        [this] { return tick; }, [this] { return &keySets.active(); }, &word,
        [](int n) { return QStringLiteral("[%1]").arg(n); }, {}, [this](const QString& line) { log << line; }}};
    TypingAnalyzer* const analyzer = &analyzerObject;

    AnalyzerFixture() { word.setErrorKeys([this] { return &keySets.active(); }); }

    TDifficultKeys& keys() { return keySets.active(); }
    int samples(char c) { return keys().TmSampleHits[c - 32]; }
    int errors(char c) { return keys().TmErrorHits[c - 32]; }

    // Types `text` with the given interval (thousandths of the interval measure).
    void type(const QString& text, int interval = 200, int mode = 1)
    {
        for (QChar c : text)
            analyzer->CharPressed(c, interval, mode);
    }
};

TEST(IsWordEndChar, ListedCharactersOnly)
{
    for (QChar c : QStringLiteral("\t\n\r @!\"()*,-./:;?\\_"))
        EXPECT_TRUE(IsWordEndChar(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("aZ09#$%&'+<=>[]^`{|}~ä\u00A4"))
        EXPECT_FALSE(IsWordEndChar(c)) << int(c.unicode());
}

TEST_F(AnalyzerFixture, WordEndDependsOnTheMode)
{
    struct Case {
        QChar c;
        int mode;
        bool endsWord;
    } const cases[] = {
        {'.', 0, true}, {'.', 1, false}, {' ', 0, true}, {' ', 1, true}, {'\r', 1, true},
        {'@', 0, true}, {'@', 1, false}, {'a', 0, false}, {'a', 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analyzer->CharPressed(c.c, 0, c.mode), c.endsWord) << int(c.c.unicode()) << " mode " << c.mode;
}

TEST_F(AnalyzerFixture, KeystrokesFeedCountersTimersAndTheWord)
{
    EXPECT_FALSE(analyzer->TypingTimer.Running());
    type(QStringLiteral("cax"));
    analyzer->CharPressed(QChar(8), 200, 1);   // backspace
    type(QStringLiteral("t"));
    EXPECT_TRUE(analyzer->TypingTimer.Running());
    EXPECT_TRUE(analyzer->TypingTimer2.Running());
    EXPECT_EQ(analyzer->EfficiencyInfo.KeyPresses, 5);
    EXPECT_EQ(analyzer->EfficiencyInfo.TotalHits, 3);
    EXPECT_EQ(analyzer->EfficiencyInfo.ShortTotalHits, 0);   // drills do not count bursts
    EXPECT_EQ(word.GetCurrentWord(), QStringLiteral("cat"));
    // each keystroke with an interval is a hit on its key
    EXPECT_EQ(samples('c'), 1);
    EXPECT_EQ(errors('c'), 0);

    EXPECT_TRUE(analyzer->CharPressed(' ', 200, 1));
    EXPECT_EQ(word.GetCurrentWord(), QStringLiteral("cat"));   // the word end is not part of it
    tick += 30000;
    EXPECT_EQ(analyzer->TypingTimer.Seconds(), 30);
}

TEST_F(AnalyzerFixture, ASlowKeystrokeInsideAWordIsAMiss)
{
    type(QStringLiteral("wint"));                    // 0.2 each
    analyzer->CharPressed('e', 2000, 1);              // 2.0: far above the usual pace
    EXPECT_EQ(errors('e'), 1);
    EXPECT_EQ(word.RhythmProblemIndex, 1);
    analyzer->CharPressed('R', 5000, 1);              // a slow capital is not held against its key
    EXPECT_EQ(samples('R'), 0);
    EXPECT_EQ(word.RhythmProblemIndex, 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Deviation detected to be too slow")));
}

TEST_F(AnalyzerFixture, AFinishedWordIsScoredAndCredited)
{
    type(QStringLiteral("kyboard"));
    EXPECT_EQ(analyzer->EndWord(QStringLiteral("keyboard"), QStringLiteral("kyboard")), 12);
    const TEfficiencyInfo& info = analyzer->EfficiencyInfo;
    EXPECT_EQ(info.TypedWords, 1);
    EXPECT_EQ(info.WordErrors, 1);
    EXPECT_EQ(info.NetTyping, 7);     // 0.88 x 8 = 7.04
    EXPECT_EQ(info.GrossTyping, 8);   // 7 typed characters + the word end
    EXPECT_EQ(info.TotalTyping, 8);
    EXPECT_EQ(errors('e'), 1);        // the left-out key
    EXPECT_EQ(samples('k'), 2);       // one keystroke hit, one word position hit
    EXPECT_TRUE(word.GetCurrentWord().isEmpty());

    // A different word: a word error without credit or key reports.
    const int eBefore = samples('e');
    EXPECT_EQ(analyzer->EndWord(QStringLiteral("tree"), QStringLiteral("xyz")), 100);
    EXPECT_EQ(info.WordErrors, 2);
    EXPECT_EQ(info.NetTyping, 7);
    EXPECT_EQ(info.GrossTyping, 12);
    EXPECT_EQ(samples('e'), eBefore);

    // A correct word and an empty typed word.
    EXPECT_EQ(analyzer->EndWord(QStringLiteral("on"), QStringLiteral("on")), 0);
    EXPECT_EQ(info.WordErrors, 2);
    EXPECT_EQ(info.NetTyping, 9);
    EXPECT_EQ(analyzer->EndWord(QString(), QString()), 0);
    EXPECT_EQ(info.TypedWords, 3);
}

TEST_F(AnalyzerFixture, CollectedWordsCarryTheirAccuracyProblem)
{
    analyzer->SetSource(1);
    type(QStringLiteral("hoyse"));
    EXPECT_EQ(analyzer->EndWord(QStringLiteral("house"), QStringLiteral("hoyse")), 20);
    // 20 %: accuracy problem Trunc(2 + 0.1 x 19) = 3, stored for the model word
    const typing_data::WordSlot& slot = word.list().slot(1);
    EXPECT_EQ(slot.word, QByteArray("house"));
    EXPECT_EQ(slot.samples[1], 3);

    type(QStringLiteral("garden"));
    analyzer->EndWord(QStringLiteral("garden"), QStringLiteral("garden"));
    EXPECT_EQ(word.list().slot(2).word, QByteArray("garden"));
    EXPECT_EQ(word.list().slot(2).samples[1], 0);

    analyzer->WordProblem(QStringLiteral("window"), 2);
    EXPECT_EQ(word.list().slot(3).word, QByteArray("window"));
    EXPECT_EQ(word.list().slot(3).samples[1], 2);
    EXPECT_TRUE(word.GetCurrentWord().isEmpty());

    // Without collection nothing enters the list and the word index is 0.
    analyzer->SetSource(100);
    type(QStringLiteral("flower"));
    analyzer->EndWord(QString(), QStringLiteral("flower"));
    EXPECT_TRUE(word.list().slot(4).isFree());
    EXPECT_EQ(analyzer->WordIndex(), 0);
}

TEST_F(AnalyzerFixture, TheEditorNeverCollectsWords)
{
    type(QStringLiteral("house"));
    analyzer->EndWord(QStringLiteral("house"), QStringLiteral("hoyse"));
    analyzer->WordProblem(QStringLiteral("window"), 2);
    EXPECT_TRUE(word.list().slot(1).isFree());
}

TEST_F(AnalyzerFixture, PauseStopsTimersAndCancelDropsTheBurst)
{
    analyzer->CountBurstKeys = true;   // as the monitor does
    type(QStringLiteral("abc"));
    EXPECT_EQ(analyzer->EfficiencyInfo.ShortTotalHits, 3);
    tick += 4000;
    analyzer->Pause();
    EXPECT_FALSE(analyzer->TypingTimer.Running());
    EXPECT_FALSE(analyzer->TypingTimer2.Running());
    tick += 60000;
    EXPECT_EQ(analyzer->TypingTimer.Seconds(), 4);

    type(QStringLiteral("de"));
    tick += 2000;
    EXPECT_EQ(analyzer->TypingTimer.Seconds(), 6);
    analyzer->Cancel();
    EXPECT_TRUE(word.GetCurrentWord().isEmpty());
    EXPECT_EQ(analyzer->EfficiencyInfo.ShortTotalHits, 0);
    EXPECT_EQ(analyzer->TypingTimer2.Seconds(), 0);
    EXPECT_EQ(analyzer->DeviationCalc.ring.Samples, 0);
    EXPECT_EQ(analyzer->TypingTimer.Seconds(), 6);   // the day's typing time stays

    analyzer->Reset();
    EXPECT_EQ(analyzer->TypingTimer.Seconds(), 0);
    EXPECT_EQ(analyzer->EfficiencyInfo.TotalHits, 0);
}

TEST_F(AnalyzerFixture, NoTypedCharacterReachesTheLog)
{
    // The monitor feeds every character typed on the desktop through here:
    // the log holds fixed lines only.
    type(QStringLiteral("secret pw."), 200, 0);
    analyzer->CharPressed('q', 9000, 0);
    analyzer->EndWord(QStringLiteral("secret"), QStringLiteral("secrat"));
    const QStringList fixedLines = {
        QStringLiteral("Analyzer_CharPressed {"),
        QStringLiteral("} Analyzer_CharPressed"),
        QStringLiteral("Analyzer_CharPressed: EndWord set to true because of a word-end character"),
        QStringLiteral("Deviation detected to be too slow"),
        QStringLiteral("Analyzer_EndWord()"),
    };
    ASSERT_FALSE(log.isEmpty());
    for (const QString& line : log)
        EXPECT_TRUE(fixedLines.contains(line)) << qPrintable(line);
    EXPECT_TRUE(log.contains(fixedLines[2]));
    EXPECT_TRUE(log.contains(fixedLines[3]));
}

TEST_F(AnalyzerFixture, ProblemIndexesFromTheDifficultKeys)
{
    EXPECT_EQ(analyzer->DiffIndex(), 0);
    const auto strike = [&](char c, int hits, int misses) {
        for (int i = 0; i < hits; ++i)
            keys().AddErrorInfo(char32_t(c), i < misses);
    };
    strike('a', 10, 1);   // index 40
    strike('b', 10, 2);   // index 80
    strike('A', 10, 1);   // index 40
    keys().CombineInfo();
    EXPECT_EQ(analyzer->DiffIndex(), 27);         // (80 + 40 + 40) x 1.35 / 8
    EXPECT_EQ(analyzer->LowerKeysIndex(), 20);    // (80 + 40) x 1.35 / 8 = 20.25
    EXPECT_EQ(analyzer->UpperKeysIndex(), 9);     // 40 x 1.35 / 6
    EXPECT_EQ(analyzer->OverallIndex(), 17);      // 20 x 0.7 + 9 x 0.3 = 16.7
    analyzer->setScreenshotMode([] { return true; });
    EXPECT_EQ(analyzer->OverallIndex(), 72);
}

TEST(AnalyzerIndexColor, Bands)
{
    const std::pair<int, quint32> cases[] = {
        {0, 0xF7B4A7}, {32, 0xF7B4A7}, {33, 0x1DD2FF}, {65, 0x1DD2FF}, {66, 0x4F01FF}, {100, 0x4F01FF},
    };
    TypingAnalyzer analyzer;
    for (const auto& [index, colour] : cases)
        EXPECT_EQ(analyzer.IndexColor(index), colour) << index;
}

} // namespace
