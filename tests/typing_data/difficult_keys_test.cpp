/*
 * Exercises typing_data::TDifficultKeys, which counts keystrokes and errors per character and
 * blends recent counts into committed ones in CombineInfo. It ranks characters by an error index,
 * writes codes up to 255 as a fixed binary block, and keeps higher codes in a text value. Helpers
 * type a run of hits, the first few of them errors, and write a block through TRecFile and read it
 * back. Most tests add counts, call CombineInfo, then read indices and rankings. Count scaling
 * into 16 bits and the routing of word corrections to the active key set are covered too.
 */
#include "fileio/rec_file.h"
#include "support/temp_dir.h"
#include "typing_data/count_scaling.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/word.h"

#include <gtest/gtest.h>

using typing_data::TDifficultKeys;

namespace {

// Feeds `hits` keystrokes of one character and marks the first `errors` of them as errors. An
// errors value above hits just marks every hit.
void type(TDifficultKeys& keys, char32_t ch, int hits, int errors)
{
    for (int i = 0; i < hits; ++i)
        keys.AddErrorInfo(ch, i < errors);
}

// The index of a character in the per-code arrays is its code minus 32. The char is read as
// unsigned so that codes above 127 stay positive.
int at(char c) { return int(static_cast<unsigned char>(c)) - 32; }

// Each case holds the committed total, sample and error counts before the call, the recent samples
// and errors typed, the expected committed figures after, the recent sample count left behind, and
// the expected index.
struct CombineCase {
    const char* name;
    int origTotal, origSample, origError;
    int recentSamples, recentErrors;
    int total, sample, error;
    int recentAfter;
    double index;
};

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, BlendsRecentIntoCommittedFigures)
{
    const CombineCase& c = GetParam();
    // The 8 is the limit the worked examples divide by. Up to 8 recent samples are blended in, and
    // more than 8 replace the committed figures.
    TDifficultKeys keys(8);
    const int i = at('a');
    keys.OrigTotalHits[i] = c.origTotal;
    keys.OrigSampleHits[i] = c.origSample;
    keys.OrigErrorHits[i] = c.origError;
    type(keys, U'a', c.recentSamples, c.recentErrors);
    keys.CombineInfo();
    EXPECT_EQ(keys.TotalHits[i], c.total);
    EXPECT_EQ(keys.SampleHits[i], c.sample);
    EXPECT_EQ(keys.ErrorHits[i], c.error);
    EXPECT_EQ(keys.TmSampleHits[i], c.recentAfter);
    EXPECT_EQ(keys.LastSampleHits[i], c.recentSamples);
    EXPECT_NEAR(keys.GetIndex(U'a'), c.index, 0.01);
}

// HalfWeight worked through: the committed 40 samples and 4 errors are halved to 20 and 2. Adding
// the 4 clean recent samples gives 24 samples and 2 errors, so the index is 2 / 24 × 400 ≈ 33.3.
// The total of 44 is summed without weight.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, CombineTest,
    ::testing::Values(
        // 5 hits, 1 error, no history: p 20 scaled by 5/10 hits, times 4.
        CombineCase{"FirstSample", 0, 0, 0, 5, 1, 5, 5, 1, 5, 40},
        // Weight (8 - 4) / 8 = 0.5 on the committed 40 / 4.
        CombineCase{"HalfWeight", 40, 40, 4, 4, 0, 44, 24, 2, 4, 2.0 / 24 * 400},
        // 9 > 8 recent samples replace the committed ones; 3 of 9 would be an
        // index of 133, so the errors are cut back to keep it at most 100.
        CombineCase{"ReplacesAndCaps", 40, 40, 4, 9, 3, 49, 9, 2, 0, 2.0 / 9 * 400},
        // 12 x 3/8 = 4.5 rounds to the even 4.
        CombineCase{"TotalCappedHalfToEven", 28999, 12, 0, 5, 0, 25000, 9, 0, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nine recent samples exceed the limit of 8, so 9 samples and 1 error become the committed figures
// and the recent error count is cleared.
TEST(DifficultKeys, ReplacedSampleBecomesCommitted)
{
    TDifficultKeys keys(8);
    type(keys, U'b', 9, 1);
    keys.CombineInfo();
    const int i = at('b');
    EXPECT_EQ(keys.OrigSampleHits[i], 9);
    EXPECT_EQ(keys.OrigErrorHits[i], 1);
    EXPECT_EQ(keys.OrigTotalHits[i], 9);
    EXPECT_EQ(keys.TmErrorHits[i], 0);
}

// Space and tab are at or below code 32 and are dropped, so even when marked as errors they leave
// the ranking empty.
TEST(DifficultKeys, CodesUpTo32AreNeverCounted)
{
    TDifficultKeys keys;
    keys.AddErrorInfo(U' ', true);
    keys.AddErrorInfo(U'\t', true);
    keys.CombineInfo();
    EXPECT_EQ(keys.GetDifficultKeys(10), QString());
}

// One clean keystroke of a character above 255 gives index 1, which ranks it after a at 40. Chars,
// Indexes and LastSample count from 1, and a rank past the last one gives code 0.
// GetUnicodeDifficultKeys lists only the characters above 255.
TEST(DifficultKeys, CharacterAbove255RanksBelowHigherIndices)
{
    TDifficultKeys keys;
    type(keys, U'a', 5, 1);            // index 40
    type(keys, U'\u0436', 1, 0);       // one clean keystroke: index 1
    keys.CombineInfo();
    EXPECT_DOUBLE_EQ(keys.GetIndex(U'\u0436'), 1);
    EXPECT_EQ(keys.Chars(1), U'a');
    EXPECT_EQ(keys.Chars(2), U'\u0436');
    EXPECT_DOUBLE_EQ(keys.Indexes(2), 1);
    EXPECT_EQ(keys.LastSample(2), 1);
    EXPECT_EQ(keys.Chars(3), 0u);
    EXPECT_EQ(keys.GetUnicodeDifficultKeys(5), QString(QChar(0x0436)));
}

TEST(DifficultKeys, LowerModeSkipsUpperCaseLetters)
{
    // The indices are 80 for A and 1 (2 errors in 10), 40 for B and !, 20 for x and 10 for y.
    TDifficultKeys keys;
    type(keys, U'A', 10, 2);
    type(keys, U'1', 10, 2);
    type(keys, U'B', 10, 1);
    type(keys, U'!', 10, 1);
    type(keys, U'x', 20, 1);
    type(keys, U'y', 40, 1);
    keys.CombineInfo();
    // Ties keep code order: "1" (49) before "A" (65), "!" (33) before "B" (66).
    EXPECT_EQ(keys.GetDifficultKeys(6), QStringLiteral("1A!Bxy"));
    // Mode 1 skips upper-case letters, so only four characters remain although five were asked
    // for.
    EXPECT_EQ(keys.GetDifficultKeys(5, 1), QStringLiteral("1!xy"));
    EXPECT_EQ(keys.GetDifficultKeys(2, 2), QStringLiteral("1A"));   // digits have no case
    EXPECT_EQ(keys.GetDifficultLowerKeys(2), QStringLiteral("1!"));
}

TEST(DifficultKeys, FilterKeepsOnlyListedCharactersAndCommaAndPeriod)
{
    TDifficultKeys keys;
    type(keys, U'!', 10, 2);
    type(keys, U',', 10, 2);
    type(keys, U'q', 10, 1);
    keys.CombineInfo();
    // With a filter of q, ! drops to index 0 and out of the ranking while the comma stays; an
    // empty filter brings every character back.
    keys.SetLimitedChars(QStringLiteral("q"));
    EXPECT_EQ(keys.GetIndex(U'!'), 0);
    EXPECT_EQ(keys.GetDifficultKeys(5), QStringLiteral(",q"));
    keys.SetLimitedChars(QString());
    EXPECT_EQ(keys.GetDifficultKeys(5), QStringLiteral("!,q"));
}

TEST(DifficultKeys, GradeValueIsMeanOfRankedIndices)
{
    TDifficultKeys keys;
    // With no counts at all the grade is 0.
    EXPECT_EQ(keys.GradeValue(), 0);
    type(keys, U'a', 10, 1);   // 40
    type(keys, U'b', 10, 2);   // 80
    keys.CombineInfo();
    EXPECT_DOUBLE_EQ(keys.GradeValue(), 60);
}

TEST(DifficultKeys, UnicodeValueRoundTripsAndSkipsMalformedEntries)
{
    TDifficultKeys keys;
    type(keys, U'\u0436', 3, 1);
    keys.CombineInfo();
    const QString stored = keys.SaveUnicode();
    // The stored form is the decimal code 1078, which is U+0436, followed by nine counts.
    EXPECT_EQ(stored, QStringLiteral("1078,3,3,1,3,0,0,0,3,1"));

    TDifficultKeys back;
    // Entries are separated by semicolons, and spaces around them are tolerated. An entry with a
    // non-numeric code or fewer than ten fields is skipped, while empty fields read as 0. The call
    // still returns 1.
    EXPECT_EQ(back.LoadUnicode(QStringLiteral(" 1078,3,3,1,3,0,0,0,3,1 ;x,1,2,3,4,5,6,7,8,9;1100,1,2;1200,1,1,0,1,1,1,0,,")),
              1);
    ASSERT_NE(back.UnicodeKey(0x436), nullptr);
    EXPECT_EQ(back.UnicodeKey(0x436)->TmErrorHits, 1u);
    EXPECT_EQ(back.UnicodeKey(0x44C), nullptr);      // fewer than ten fields
    ASSERT_NE(back.UnicodeKey(1200), nullptr);       // missing numbers read as 0
    EXPECT_EQ(back.UnicodeKey(1200)->TmErrorHits, 0u);
    EXPECT_EQ(back.UnicodeDiffKeys().size(), 2);
    // An empty value returns 0 and keeps the characters already loaded.
    EXPECT_EQ(back.LoadUnicode(QString()), 0);
    EXPECT_EQ(back.UnicodeDiffKeys().size(), 2);
}

struct ScaleCase {
    qint32 sample, error;
    qint32 wantSample, wantError;
};

class ScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTest, KeepsRatioWithin16Bits)
{
    ScaleCase c = GetParam();
    typing_data::scaleCountsToFit(c.sample, c.error, typing_data::kMaxStoredCount);
    EXPECT_EQ(c.sample, c.wantSample);
    EXPECT_EQ(c.error, c.wantError);
}

// 40000:4000 keeps its 10:1 ratio exactly at 32760:3276. 40001:4000 goes to the top count 32767,
// and 4000 × 32767 / 40001 ≈ 3276.6 rounds to 3277. Counts that already fit are left alone.
INSTANTIATE_TEST_SUITE_P(Counts, ScaleTest,
                         ::testing::Values(ScaleCase{100, 50, 100, 50},            // fits: unchanged
                                           ScaleCase{40000, 4000, 32760, 3276},    // exact 10:1
                                           ScaleCase{65535, 0, 32767, 0},
                                           ScaleCase{50000, 50000, 32767, 32767},
                                           ScaleCase{40001, 4000, 32767, 3277}));  // nearest

// Writes the block of `keys` and reads it back into a fresh object.
TDifficultKeys saveAndLoad(TDifficultKeys& keys)
{
    testsupport::TempDir dir;
    fileio::TRecFile out;
    EXPECT_EQ(out.Open(dir.file("k.DTA"), fileio::TRecFile::Create), 1);
    EXPECT_EQ(keys.Save(out), 1);
    out.Close();
    // The file holds nothing but the block: 3 × 223 × 2 = 1338 bytes.
    EXPECT_EQ(dir.read("k.DTA").size(), 3 * 223 * 2);
    TDifficultKeys back;
    fileio::TRecFile in;
    EXPECT_EQ(in.Open(dir.file("k.DTA"), fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll), 1);
    EXPECT_EQ(back.Load(in), 1);
    return back;
}

// 40000 hits with 4000 errors give an index of 4000 / 40000 × 400 = 40. Saving scales e to 32760
// and 3276, the same ratio, so its index survives exactly. r becomes 32767 and 3277 and keeps its
// index only to rounding. TotalHits comes back capped at 25000.
TEST(DifficultKeys, LongSessionIsScaledBeforeWritingAndKeepsItsIndex)
{
    TDifficultKeys keys;
    type(keys, U'e', 40000, 4000);
    type(keys, U'r', 40001, 4000);
    keys.CombineInfo();
    const double e = keys.GetIndex(U'e');
    const double r = keys.GetIndex(U'r');
    ASSERT_DOUBLE_EQ(e, 40);
    TDifficultKeys back = saveAndLoad(keys);
    EXPECT_DOUBLE_EQ(back.GetIndex(U'e'), e);
    EXPECT_NEAR(back.GetIndex(U'r'), r, 0.01);
    EXPECT_EQ(back.SampleHits[at('e')], 32760);
    EXPECT_EQ(back.TotalHits[at('e')], 25000);
}

TEST(DifficultKeys, LoadedFiguresAreCommittedAndRecentCountsCleared)
{
    TDifficultKeys keys;
    type(keys, U'k', 6, 2);
    // The counts are saved without calling CombineInfo. After loading they sit in the committed
    // arrays, and the recent counts are zero.
    TDifficultKeys back = saveAndLoad(keys);
    const int i = at('k');
    EXPECT_EQ(back.OrigSampleHits[i], 6);
    EXPECT_EQ(back.OrigErrorHits[i], 2);
    EXPECT_EQ(back.OrigTotalHits[i], 6);
    EXPECT_EQ(back.TmSampleHits[i], 0);
    EXPECT_EQ(back.LastSampleHits[i], 0);
    EXPECT_DOUBLE_EQ(back.GetIndex(U'k'), keys.GetIndex(U'k'));
}

// The user's characters above 255 come from the settings file, which is read
// before the statistics file: loading the block must not lose them, or the
// next save of the user writes them away.
TEST(DifficultKeys, LoadingTheBlockKeepsTheCharactersAbove255)
{
    TDifficultKeys keys;
    type(keys, U'k', 6, 2);
    testsupport::TempDir dir;
    fileio::TRecFile out;
    ASSERT_EQ(out.Open(dir.file("k.DTA"), fileio::TRecFile::Create), 1);
    ASSERT_EQ(keys.Save(out), 1);
    out.Close();

    // The characters above 255 are loaded first, and the later Load of the block must keep them.
    TDifficultKeys back;
    ASSERT_EQ(back.LoadUnicode(QStringLiteral("1078,6,6,3,0,6,6,3,0,0")), 1);
    fileio::TRecFile in;
    ASSERT_EQ(in.Open(dir.file("k.DTA"), fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll), 1);
    EXPECT_EQ(back.Load(in), 1);
    // 3 errors in a sample of 6: 50, the index of a character above 255.
    EXPECT_DOUBLE_EQ(back.GetIndex(U'\u0436'), 50.0);
    EXPECT_EQ(back.SampleHits[at('k')], 6);
    EXPECT_EQ(back.SaveUnicode(), QStringLiteral("1078,6,6,3,0,6,6,3,0,0"));
    EXPECT_EQ(back.GetDifficultKeys(2), QStringLiteral(u"k\u0436"));   // k: 2 of 6, 6 typed: 80
}

// 300 bytes is less than the 1338-byte block, so Load returns 0 and no character is ranked.
TEST(DifficultKeys, ShortBlockReportsEndOfData)
{
    testsupport::TempDir dir;
    dir.write("short.DTA", QByteArray(300, '\1'));
    fileio::TRecFile in;
    ASSERT_EQ(in.Open(dir.file("short.DTA"), fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll), 1);
    TDifficultKeys keys;
    EXPECT_EQ(keys.Load(in), 0);
    EXPECT_EQ(keys.GetDifficultKeys(5), QString());
}

TEST(DifficultKeySets, WordCorrectionsGoToTheActiveSetOfTheKeysTheWordIsGiven)
{
    // The two sets have combine limits of 8 and 20, and set 1 is made active.
    typing_data::DifficultKeySets sets;
    sets.setActiveIndex(1);
    EXPECT_EQ(sets.set(0).CombLimit(), 8);
    EXPECT_EQ(sets.set(1).CombLimit(), 20);
    typing_data::TWord word;
    // The word is given a function that returns the active set, not the set itself.
    word.setErrorKeys([&sets] { return &sets.active(); });
    // Typing t, deleting it and typing r counts one error on r, in set 1 only.
    word.AddChar(QLatin1Char('t'));
    word.DelChar();
    word.AddChar(QLatin1Char('r'));
    EXPECT_EQ(sets.set(1).TmErrorHits[at('r')], 1);
    EXPECT_EQ(sets.set(0).TmSampleHits[at('r')], 0);

    // A word follower given no keys counts its corrections nowhere.
    typing_data::TWord alone;
    alone.AddChar(QLatin1Char('t'));
    alone.DelChar();
    alone.AddChar(QLatin1Char('r'));
    EXPECT_EQ(sets.set(1).TmErrorHits[at('r')], 1);
    EXPECT_EQ(sets.set(0).TmErrorHits[at('r')], 0);
}

} // namespace
