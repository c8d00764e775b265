/*
 * Tests for typing words into a TWord, scoring their difficulty, and keeping them in a TWordList
 * of numbered slots, plus loading default word lists and scrambling stored words. Keystrokes go
 * through typeWord into a TWord; Notify then files the current word in the TWord's list and
 * returns its slot, which the tests read back through list().slot(). TWordList is also driven
 * directly, through Add, AddOrUpdate, Hide and Edit, to check usage counts, the sample ring,
 * replacement when every slot is taken, and the ordered lists it builds. The scrambler cases pin
 * the stored hexadecimal form and the key seed taken from a data file's path.
 */
#include "support/temp_dir.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/word.h"
#include "typing_data/word_scrambler.h"

#include <gtest/gtest.h>

using typing_data::TWord;
using typing_data::TWordList;

namespace {

// Replays a typed sequence in which '<' stands for a backspace and calls DelChar; every other
// character goes to AddChar, so "wx<orx<d" leaves "word".
void typeWord(TWord& w, const QString& text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('<'))
            w.DelChar();
        else
            w.AddChar(c);
    }
}

// One Notify case: a word and whether Notify is expected to give it a slot above zero.
struct NotifyCase {
    const char* word;
    bool accepted;
};

class NotifyTest : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(NotifyTest, AcceptsOnlyWordsOfAllowedCharacters)
{
    TWord w;
    w.SetCurrentWord(QString::fromUtf8(GetParam().word));
    // The cases expect a two-letter word, digits, hyphens and a brace to be refused, while an
    // apostrophe and a non-ASCII letter are kept.
    EXPECT_EQ(w.Notify(1) > 0, GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Words, NotifyTest,
                         ::testing::Values(NotifyCase{"don't", true}, NotifyCase{"an", false},
                                           NotifyCase{"ab1c", false}, NotifyCase{"Zürich", true},
                                           NotifyCase{"a-b-c", false}, NotifyCase{"x{yz", false},
                                           NotifyCase{"abc", true}));

TEST(Word, TwoBackspaceRunsScoreFour)
{
    typing_data::DifficultKeySets sets;
    TWord w;
    // The callback hands the word the active difficult key set, so keys typed after a backspace
    // run are counted in that set's hits.
    w.setErrorKeys([&sets] { return &sets.active(); });
    typeWord(w, QStringLiteral("wx<orx<d"));
    EXPECT_EQ(w.GetCurrentWord(), QStringLiteral("word"));
    // Each of the two single-backspace runs adds one to the index.
    EXPECT_EQ(w.BackspaceProblemIndex, 2);
    EXPECT_EQ(w.Difficulty(), 4);
    const int slot = w.Notify(1);
    ASSERT_GT(slot, 0);
    // samples[1] holds the first difficulty recorded for the slot, here the 4 computed above.
    EXPECT_EQ(w.list().slot(slot).samples[1], 4);
    // The keys typed right after each run count as errors.
    EXPECT_EQ(sets.active().TmErrorHits['o' - 32], 1);
    EXPECT_EQ(sets.active().TmErrorHits['d' - 32], 1);
}

TEST(Word, ProblemIndicesAreCappedBeforeScoring)
{
    TWord w;
    // Raised to 9, the rhythm index counts as 2 and the backspace index as 4, which gives 2 + 4 +
    // 1 = 7.
    w.RhythmProblemIndex = 9;
    w.BackspaceProblemIndex = 9;
    w.AccuracyProblemIndex = 1;
    EXPECT_EQ(w.Difficulty(), 2 + 4 + 1);
    w.AccuracyProblemIndex = 9;
    // With all three indices at 9 the score tops out at 10.
    EXPECT_EQ(w.Difficulty(), 10);
}

TEST(Word, BackspacingOverAnEmptyWordClearsIt)
{
    TWord w;
    w.RhythmProblemIndex = 2;
    typeWord(w, QStringLiteral("a<<"));
    // Backspacing down to the empty word, and once more on it, leaves the rhythm index untouched.
    EXPECT_EQ(w.RhythmProblemIndex, 2);
    w.DelChar();
    // A further backspace on the empty word resets both the rhythm index and BackSpacing.
    EXPECT_EQ(w.RhythmProblemIndex, 0);
    EXPECT_EQ(w.BackSpacing, 0);
}

TEST(Word, RepeatedWordCountsUsageAndFillsTheRing)
{
    TWord w;
    int slot = 0;
    for (int i = 0; i < 4; ++i) {
        w.SetCurrentWord(QStringLiteral("ring"));
        slot = w.Notify(1);
    }
    const auto& s = w.list().slot(slot);
    // The first Notify creates the slot with usage 0, and each of the three repeats adds one.
    EXPECT_EQ(s.usage, 3);
    // Each Notify puts one sample in the ring, so four calls leave ringPos at 4.
    EXPECT_EQ(s.ringPos, 4);
    EXPECT_EQ(w.list().usedSlotCount(), 1);
}

struct PercentCase {
    const char* name;
    QList<int> samples;   // first added, then each update
    int percentage;
};

class PercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentTest, WeighsTheLastSevenSamples)
{
    TWordList list;
    int slot = 0;
    for (int d : GetParam().samples)
        slot = list.AddOrUpdate(QStringLiteral("word"), d, 1);
    // The cases fit weights of 7 for the newest sample down to 1 for the seventh, with a weighted
    // sum of 84 counting as 100 %. A single 3 gives 21/84 = 25 %, and a newest 6 gives 42/84 = 50
    // %. Older samples drop out, and the result never passes 100.
    EXPECT_EQ(list.GetProblemPercentage(slot), GetParam().percentage);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, PercentTest,
    ::testing::Values(PercentCase{"SevenThrees", {3, 3, 3, 3, 3, 3, 3}, 100},
                      PercentCase{"OneThree", {3}, 25},
                      PercentCase{"NewestWeighsSeven", {0, 0, 0, 0, 0, 0, 6}, 50},
                      PercentCase{"EighthBackIsForgotten", {10, 0, 0, 0, 0, 0, 0, 0}, 0},
                      PercentCase{"WrapsAfterTen", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 75},
                      PercentCase{"CappedAt100", {10, 10, 10}, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordList, FullRingReplacesRarelyUsedWordsInOrder)
{
    TWordList list;
    for (int i = 1; i <= TWordList::kSlotCount; ++i) {
        const QString word = QStringLiteral("word") + QString::number(i);
        // Add numbers its slots from 1, so the i-th new word lands in slot i.
        ASSERT_EQ(list.Add(word, 1, 1), i);
        list.AddOrUpdate(word, 1, 1);   // usage 1
    }
    EXPECT_EQ(list.WentOverRing, 0);
    // Once every slot holds a word with usage 1, a new word replaces slot 1, and WentOverRing
    // counts the pass over the ring.
    EXPECT_EQ(list.Add(QStringLiteral("fresh"), 2, 1), 1);
    EXPECT_EQ(list.WentOverRing, 1);
    EXPECT_EQ(list.Add(QStringLiteral("second"), 2, 1), 2);
    EXPECT_EQ(list.slot(1).word, QByteArray("fresh"));
    // The replaced slot starts over with usage 0, and slots not yet reached, such as slot 3, keep
    // their words.
    EXPECT_EQ(list.slot(1).usage, 0);
    EXPECT_EQ(list.slot(3).word, QByteArray("word3"));
}

TEST(WordList, BarRisesToTheLowestUsageInOnePass)
{
    TWordList list;
    for (int i = 1; i <= TWordList::kSlotCount; ++i) {
        const QString word = QStringLiteral("word") + QString::number(i);
        list.Add(word, 1, 1);
        for (int u = 0; u < (i == 700 ? 5 : 6); ++u)
            list.AddOrUpdate(word, 1, 1);
    }
    // Every slot before 2000 is used 6 times except slot 700 (5 times).
    EXPECT_EQ(list.Add(QStringLiteral("fresh"), 2, 1), 700);
    // Slot 700 is the only one with usage 5, so it is the first to be replaced.
    EXPECT_EQ(list.WentOverRing, 5);
    // Nothing after slot 700 is within the bar any more: it rises by one and
    // the search restarts at slot 1.
    EXPECT_EQ(list.Add(QStringLiteral("again"), 2, 1), 1);
    // The next replacement wraps back to slot 1 and adds one more pass to the count.
    EXPECT_EQ(list.WentOverRing, 6);
}

TEST(WordList, SpecificListsAreOrderedByProblemPercentage)
{
    TWordList list;
    list.AddOrUpdate(QStringLiteral("alpha"), 3, 1);                       // 25
    for (int i = 0; i < 7; ++i)
        list.AddOrUpdate(QStringLiteral("beta"), 3, 1);                    // 100
    list.AddOrUpdate(QStringLiteral("gamma"), 6, 1);                       // 50, hidden below
    list.Hide(QStringLiteral("gamma"));
    list.AddOrUpdate(QStringLiteral("delta"), 6, 2);                       // other source
    list.AddOrUpdate(QStringLiteral("zero"), 0, 1);                        // 0 %: left out
    // Source 1 only: gamma is hidden and zero has 0 %, so both are left out, and the rest come in
    // falling percentage. The third argument picks plain words, "word;percent", or percentages
    // alone.
    EXPECT_EQ(list.GetSpecificWordList(1, 0, 0), QStringList({"beta", "alpha"}));
    EXPECT_EQ(list.GetSpecificWordList(1, 0, 1), QStringList({"beta;100", "alpha;25"}));
    EXPECT_EQ(list.GetSpecificWordList(1, 0, 2), QStringList({"100", "25"}));
    // A source mask of 3 (1 | 2) also takes in delta, the source 2 word, at its 50 %.
    EXPECT_EQ(list.GetSpecificWordList(3, 0, 0), QStringList({"beta", "delta", "alpha"}));
    // A second argument of 2 leaves only beta.
    EXPECT_EQ(list.GetSpecificWordList(1, 2, 0), QStringList({"beta"}));
    // GetWordList is alphabetical, keeps zero-percent words and skips the hidden gamma.
    EXPECT_EQ(list.GetWordList(), QStringList({"alpha", "beta", "delta", "zero"}));
}

TEST(Word, ProblemIndexWeighsTheFirstTenRanksMore)
{
    TWord w;
    for (int i = 0; i < 7; ++i)
        w.list().AddOrUpdate(QStringLiteral("hard"), 3, 1);   // 100 %, usage 6
    EXPECT_EQ(w.GetProblemIndex(1), 9);                        // 100 * 1.35 / 15
}

TEST(Word, ForcedAddShowsAHiddenWordAgain)
{
    TWord w;
    w.SetCurrentWord(QStringLiteral("secret"));
    const int slot = w.Notify(1);
    w.Hide(QStringLiteral("secret"));
    EXPECT_TRUE(w.list().slot(slot).isHidden());
    // A freshly notified word has usage 0, and hiding it leaves that count alone.
    EXPECT_EQ(w.list().slot(slot).usage, 0);   // hiding is not a use
    w.gForcedAdd = true;
    // With gForcedAdd set, notifying a hidden word makes it visible again.
    w.Notify(1);
    EXPECT_FALSE(w.list().slot(slot).isHidden());
}

TEST(WordList, EditMovesTheOldFiguresToTheNewWord)
{
    TWordList list;
    list.AddOrUpdate(QStringLiteral("teh"), 2, 1);
    list.AddOrUpdate(QStringLiteral("teh"), 4, 4);
    list.AddOrUpdate(QStringLiteral("teh"), 9, 1);   // usage 2, ring 3: 2, 4, 9
    // The renamed word gets a new slot carrying usage, ring position and samples, and the sources
    // 1 and 4 are merged into 5.
    const int slot = list.Edit(QStringLiteral("teh"), QStringLiteral("the"), 1);
    ASSERT_EQ(slot, 2);
    const auto& t = list.slot(slot);
    EXPECT_EQ(t.word, QByteArray("the"));
    EXPECT_EQ(t.usage, 2);
    EXPECT_EQ(t.ringPos, 3);
    EXPECT_EQ(t.samples[1], 2);
    EXPECT_EQ(t.samples[3], 9);
    EXPECT_EQ(t.source, 5);
    // The old slot is emptied to "-" with usage 0.
    EXPECT_EQ(list.slot(1).word, QByteArray("-"));
    EXPECT_EQ(list.slot(1).usage, 0);
    EXPECT_EQ(list.GetWordList(), QStringList({"the"}));
    // Edit gives -1 for a word not in the list.
    EXPECT_EQ(list.Edit(QStringLiteral("none"), QStringLiteral("x"), 1), -1);
    // Renaming a word to itself keeps it.
    EXPECT_EQ(list.Edit(QStringLiteral("the"), QStringLiteral("the"), 1), 2);
    EXPECT_EQ(list.GetWordList(), QStringList({"the"}));
}

TEST(Word, DefaultWordListAddsTrimmedLines)
{
    testsupport::TempDir dir;
    const QString path = dir.write("top.txt", "  first \r\n\r\nsecond\r\n");
    TWord w;
    // Lines are trimmed and blank ones skipped; a loaded file returns 1, and each word gets source
    // 1 and the given 2 as its first sample.
    EXPECT_EQ(w.loadDefWordList(path, 2), 1);
    EXPECT_EQ(w.list().GetWordList(), QStringList({"first", "second"}));
    EXPECT_EQ(w.list().slot(1).source, 1);
    EXPECT_EQ(w.list().slot(2).samples[1], 2);
    // A file that cannot be read returns 0 and adds nothing.
    EXPECT_EQ(w.loadDefWordList(QStringLiteral("-none-"), 2), 0);
    EXPECT_EQ(w.list().usedSlotCount(), 2);
}

struct ScrambleCase {
    QByteArray plain, key, stored;
};

class ScrambleTest : public ::testing::TestWithParam<ScrambleCase> {};

TEST_P(ScrambleTest, StoresHexadecimalPairs)
{
    const ScrambleCase& c = GetParam();
    EXPECT_EQ(typing_data::scrambleWord(c.plain, c.key), c.stored);
    // Unscrambling gives back storedPlainWord of the input, not the input itself, since "Alpha"
    // and "alpha" scramble alike.
    EXPECT_EQ(typing_data::unscrambleWord(c.stored, c.key), typing_data::storedPlainWord(c.plain));
}

INSTANTIATE_TEST_SUITE_P(Words, ScrambleTest,
                         ::testing::Values(ScrambleCase{"alpha", "ohnSmith.DTA", "0e041e3b0c"},
                                           ScrambleCase{"Alpha", "ohnSmith.DTA", "0e041e3b0c"},
                                           ScrambleCase{"ab", "", "6162"},
                                           ScrambleCase{"abc", "x", "191a1b"},
                                           // a^a, l^b, p^a, h^s, a^e
                                           ScrambleCase{"alpha", "abase\\Bo.DTA", "000e111b04"}));

TEST(WordScrambler, NonHexadecimalPairReadsAsSpaceAndSeedIsLast12Characters)
{
    // "zz" is not hexadecimal and reads back as a space; "61" reads as 'a'.
    EXPECT_EQ(typing_data::unscrambleWord("zz61", QByteArray()), QByteArray(" a"));
    EXPECT_EQ(typing_data::wordKeySeed(QStringLiteral("/data/JohnSmith.DTA")), QByteArray("ohnSmith.DTA"));
    EXPECT_EQ(typing_data::wordKeySeed(QStringLiteral("a.DTA")), QByteArray("a.DTA"));
    // 150 characters scramble to 240 hex digits, which is 120 bytes.
    EXPECT_EQ(typing_data::scrambleWord(QByteArray(150, 'q'), "k").size(), 240);
}

// The key is taken from the folder's name and the file's name joined by a
// backslash, never from the rest of the path.
TEST(WordScrambler, KeyNameIsTheDataFolderAndTheFileName)
{
    struct Case {
        const char* path;
        const char* keyName;
        const char* seed;
    };
    // Each seed is the last 12 characters of its key name, for example "Database\Bo.DTA" gives
    // "abase\Bo.DTA", and a shorter name such as "data\Bo.DTA" is kept whole.
    const Case cases[] = {
        {"/opt/korvala/Database/Bo.DTA", "Database\\Bo.DTA", "abase\\Bo.DTA"},
        {"/home/ann/moved/Database/Bo.DTA", "Database\\Bo.DTA", "abase\\Bo.DTA"},
        {"/srv/data/Bo.DTA", "data\\Bo.DTA", "data\\Bo.DTA"},
        {"/srv/Database/JohnSmith.DTA", "Database\\JohnSmith.DTA", "ohnSmith.DTA"},
        {"/srv/Database/Bodil.DTA", "Database\\Bodil.DTA", "se\\Bodil.DTA"},
    };
    for (const Case& c : cases) {
        const QString name = typing_data::wordKeyName(QString::fromLatin1(c.path));
        EXPECT_EQ(name, QString::fromLatin1(c.keyName)) << c.path;
        EXPECT_EQ(typing_data::wordKeySeed(name), QByteArray(c.seed)) << c.path;
    }
}

} // namespace
