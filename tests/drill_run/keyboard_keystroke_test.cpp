// What a keyboard drill does with each keystroke before judging it, and the
// small rules its kinds share: intervals, the typed word and its right part,
// praise, the introduced keys, the home-row fallback and the result.
#include "drill_run/keyboard_keystroke.h"

#include "analyzer/typing_analyzer.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/result_item.h"
#include "typing_data/word.h"

#include <gtest/gtest.h>

namespace {

// The same two blanks as in the key-group tests. A keystroke may stand for either one unless Enter
// is forced.
const QChar kSpace = QLatin1Char(' ');
const QChar kEnter = QLatin1Char('\r');

// An interval is measured in units of 864 ms, so 864 ms is 1.0 and 4320 ms is 5.0. From 0xFFFFFE00
// to 0x160, 512 + 352 = 864 ms pass across the wrap, giving one unit. Going from 5000 to 4000
// gives 0.
TEST(KeyboardKeystroke, IntervalsComeFromTheMonotonicTickAndAreNeverNegative)
{
    struct Case {
        quint32 earlier, later;
        double units;
    } cases[] = {
        {1000, 1864, 1.0},
        {1000, 1000, 0.0},
        {5000, 4000, 0.0},                  // a tick that reads as earlier
        {0xFFFFFE00u, 0x00000160u, 1.0},    // 864 ms across the wrap of the tick
        {0, 4320, 5.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(drill_run::keyIntervalUnits(c.earlier, c.later), c.units) << c.earlier << ' ' << c.later;
}

// A null expected key means nothing is expected, and any key joins the buffer. Otherwise only a
// matching key joins, and Space and Enter match each other unless Enter is forced.
TEST(KeyboardKeystroke, TheWordBufferTakesRightKeysOnly)
{
    struct Case {
        QChar key, right;
        bool force, joins;
    } cases[] = {
        {QLatin1Char('d'), QChar(), false, true},   // nothing expected
        {QLatin1Char('f'), QLatin1Char('f'), false, true},
        {QLatin1Char('d'), QLatin1Char('f'), false, false},
        {kSpace, kEnter, false, true},
        {kEnter, kSpace, false, true},
        {kSpace, kEnter, true, false},
        {kEnter, QLatin1Char('f'), false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::keyJoinsWordBuffer(c.key, c.right, c.force), c.joins)
            << int(c.key.unicode()) << ' ' << int(c.right.unicode()) << ' ' << c.force;
}

// The analyzer reads its clock and the active key set through lambdas that capture the fixture.
// Changing tick therefore sets the time every call sees.
struct KeystrokeFixture : ::testing::Test {
    // The fake monotonic tick, in milliseconds. type moves it forward before each key.
    quint32 tick = 10000;
    typing_data::DifficultKeySets keySets;
    typing_data::TWord word;
    // The number formatter wraps its argument in brackets.
    analyzer::TypingAnalyzer analyzerObject{analyzer::AnalyzerCollaborators{
        [this] { return tick; }, [this] { return &keySets.active(); }, &word,
        [](int n) { return QStringLiteral("[%1]").arg(n); }, {}, {}}};
    analyzer::TypingAnalyzer* const analyzer = &analyzerObject;

    // The word reads its error keys from the same active key set as the analyzer.
    KeystrokeFixture() { word.setErrorKeys([this] { return &keySets.active(); }); }
    drill_run::KeyboardKeystroke keys;

    // Each key comes 200 ms after the last one. ended passes on whether the drill has already
    // ended.
    void type(QChar key, QChar right, bool force = false, bool ended = false)
    {
        tick += 200;
        keys.take(key, right, force, tick, ended, *analyzer);
    }
};

// allw keeps every key typed in the word, while wordbuffer keeps only the right ones.
TEST_F(KeystrokeFixture, AWordEndJudgesTheRightKeysAgainstAllTyped)
{
    type(QLatin1Char('d'), QLatin1Char('f'));   // wrong, then right
    type(QLatin1Char('f'), QLatin1Char('f'));
    EXPECT_EQ(keys.allw, QStringLiteral("df"));
    EXPECT_EQ(keys.wordbuffer, QStringLiteral("f"));
    // Space standing for a line break ends the word and clears both buffers.
    type(kSpace, kEnter);   // Space for the line break ends the word
    EXPECT_TRUE(keys.allw.isEmpty());
    EXPECT_TRUE(keys.wordbuffer.isEmpty());
    analyzer::TEfficiencyInfo& info = analyzer->EfficiencyInfo;
    EXPECT_EQ(info.TypedWords, 1);
    EXPECT_EQ(info.WordErrors, 1);
    // Model "f" against typed "df": the shorter of the two plus the word end.
    EXPECT_EQ(info.TotalTyping, 2);
}

// Tab, Esc (27) and a key typed after the drill ended add nothing to the word. The ended key still
// marks a key as seen and still records its time.
TEST_F(KeystrokeFixture, TabEscAndAnEndedDrillLeaveTheWordAlone)
{
    type(QLatin1Char('\t'), QChar());
    type(QChar(27), QChar());
    type(QLatin1Char('f'), QLatin1Char('f'), false, true);
    EXPECT_TRUE(keys.allw.isEmpty());
    EXPECT_TRUE(keys.keySeen);
    EXPECT_EQ(keys.OldKeyPressTime, tick);
    // Once the drill is running again, the same key joins the word.
    type(QLatin1Char('f'), QLatin1Char('f'));
    EXPECT_EQ(keys.allw, QStringLiteral("f"));
}

// The flag clears after one key.
TEST_F(KeystrokeFixture, SkipNextSampleSwallowsOneInterval)
{
    type(QLatin1Char('f'), QChar());
    keys.SkipNextSample = true;
    type(QLatin1Char('f'), QChar());
    EXPECT_FALSE(keys.SkipNextSample);
    // The interval still counts from the skipped key.
    tick += 864;
    // Measured from the skipped key, 864 ms is one unit, which take returns.
    EXPECT_DOUBLE_EQ(keys.take(QLatin1Char('f'), QChar(), false, tick, false, *analyzer), 1.0);
}

// Draws 0 to 29, 30 to 59, and 60 and up fall on three consecutive text numbers.
TEST(KeyboardRules, PraiseFollowsTheDraw)
{
    struct Case {
        int draw, text;
    } cases[] = {{0, 1720}, {29, 1720}, {30, 1721}, {59, 1721}, {60, 1722}, {99, 1722}};
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::praiseTextNumber(c.draw), c.text) << c.draw;
}

// Percent escapes are decoded as UTF-8 bytes, and text that is not a valid escape stays as typed.
// The word "newkeys" takes the callback's keys. With no parameter given, the series is a single
// space.
TEST(KeyboardRules, IntroducedKeysArePercentDecodedOrTheNewKeys)
{
    const auto newKeys = [] { return QStringLiteral("dk"); };
    struct Case {
        const char* param;
        bool given;
        const char* series;
    } cases[] = {
        {"fj", true, "fj"},
        {"%20", true, " "},
        {"f%3Bj", true, "f;j"},
        {"%C3%A4", true, "\xC3\xA4"},   // UTF-8 bytes
        {"50%", true, "50%"},           // no escape: stays
        {"%zz", true, "%zz"},
        {"newkeys", true, "dk"},
        {"", false, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::introKeySeries(QString::fromUtf8(c.param), c.given, newKeys), QString::fromUtf8(c.series))
            << c.param;
    // A long parameter comes back whole, not cut short.
    const QString long500 = QString(500, QLatin1Char('f'));
    EXPECT_EQ(drill_run::introKeySeries(long500, true, newKeys), long500);
}

// The fallback needs fewer than 2 of the first count and more than 2 of the second. (1, 2) and (0,
// 0) keep the keyboard as it is.
TEST(KeyboardRules, HomeRowWhenFewerThanTwoKeysShowFromMoreThanTwo)
{
    EXPECT_TRUE(drill_run::keyboardFallsBackToHomeRow(0, 3));
    EXPECT_TRUE(drill_run::keyboardFallsBackToHomeRow(1, 10));
    EXPECT_FALSE(drill_run::keyboardFallsBackToHomeRow(2, 10));
    EXPECT_FALSE(drill_run::keyboardFallsBackToHomeRow(1, 2));
    EXPECT_FALSE(drill_run::keyboardFallsBackToHomeRow(0, 0));
}

// Each kind sets the SubType. KEYINTRO alone uses the STD format. Started needs both 5 words and
// 11 seconds: 4 words in 60 s and 9 words in 10 s are both not started.
TEST_F(KeystrokeFixture, ResultsCarryTheKindAndNeedFiveWordsAndElevenSeconds)
{
    struct Case {
        const char* kind;
        int words, seconds;
        const char* format;
        const char* subType;
        bool started;
    } cases[] = {
        {"WORD2", 5, 11, "TEXT", "KR", true},
        {"SENTENCE2", 5, 11, "TEXT", "KS", true},
        {"KEY2", 5, 11, "TEXT", "NK", true},
        {"KEYINTRO", 5, 11, "STD", "NK", true},
        {"KEY2", 4, 60, "TEXT", "NK", false},
        {"WORD2", 9, 10, "TEXT", "KR", false},
        {"KEYBTEXT", 5, 11, "TEXT", "KT", true},
    };
    for (const Case& c : cases) {
        // The timer starts at the current tick, so moving tick afterwards gives exactly c.seconds
        // of typing time.
        analyzer->Reset();
        analyzer->TypingTimer.Start();
        tick += quint32(c.seconds) * 1000;
        analyzer->EfficiencyInfo.TypedWords = c.words;
        typing_data::TResultItem result;
        drill_run::fillKeyboardResult(result, *analyzer, 5, QString::fromLatin1(c.kind));
        EXPECT_EQ(result.DataFormat, QString::fromLatin1(c.format)) << c.kind;
        EXPECT_EQ(result.SubType, QString::fromLatin1(c.subType)) << c.kind;
        EXPECT_EQ(result.Started, c.started) << c.kind << ' ' << c.words << ' ' << c.seconds;
        EXPECT_TRUE(result.Passed);
    }
}

} // namespace

namespace {

// Letters extend the word without touching the problem count.
TEST_F(KeystrokeFixture, ATypedWordGrowsUntilAWordEndReportsIt)
{
    QString word;
    int problems = 2;
    drill_run::followTypedWord(QLatin1Char('f'), word, problems, *analyzer);
    drill_run::followTypedWord(QLatin1Char('j'), word, problems, *analyzer);
    EXPECT_EQ(word, QStringLiteral("fj"));
    EXPECT_EQ(problems, 2);
    // The blank ends it: reported, and the next word starts afresh.
    drill_run::followTypedWord(kSpace, word, problems, *analyzer);
    // Reporting the word resets the problem count to 0.
    EXPECT_TRUE(word.isEmpty());
    EXPECT_EQ(problems, 0);
    drill_run::followTypedWord(QLatin1Char('d'), word, problems, *analyzer);
    // Enter ends a word just as Space does.
    drill_run::followTypedWord(kEnter, word, problems, *analyzer);
    EXPECT_TRUE(word.isEmpty());
}

} // namespace
