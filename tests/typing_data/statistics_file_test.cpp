/*
 * Checks that LoadStatistics and SaveStatistics read and write the statistics file byte for byte,
 * using fixtures assembled by hand from the dtabytes helpers: a header, one or two key blocks,
 * then word slots. Older fixtures pass words to slotBytes unscrambled and may end with two ring
 * counters. The current form starts with a word count and scrambles each word keyed by the one
 * before it. The load and save helpers wrap TRecFile and collect the results in a Loaded, and
 * further cases cover ring counters, cut words, the save limit and implausible or truncated data.
 */
#include "fileio/rec_file.h"
#include "dta_bytes.h"
#include "support/temp_dir.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/statistics_file.h"
#include "typing_data/word.h"
#include "typing_data/word_scrambler.h"

#include <gtest/gtest.h>

using namespace dtabytes;
using fileio::TRecFile;

namespace {

// Entries depend on the seed, so blocks from different seeds differ: an entry is 0 where (i*7 +
// seed) % 13 == 0, otherwise (i*(a+3) + seed) % 500; with seed 1 and i = 0 that is 1.
QByteArray keyBlocks(int seed)
{
    return keyBlock([seed](int i, int a) { return (i * 7 + seed) % 13 == 0 ? 0 : (i * (a + 3) + seed) % 500; });
}

// The test's own scrambled chain: the first word keyed by the seed, each
// later one by the word before it.
QByteArray currentWordBlock(const QList<Slot>& plainSlots, const QByteArray& seed, qint32 count)
{
    QByteArray b = i32(count);
    QByteArray key = seed;
    for (Slot s : plainSlots) {
        const QByteArray plain = s.word;
        s.word = scramble(plain, key);
        // The next key is the plain word, not its scrambled form, and loading has to unwind the
        // chain in the same order.
        key = plain;
        b += slotBytes(s);
    }
    return b;
}

struct Loaded {
    typing_data::DifficultKeySets sets;
    typing_data::TWord words;
    qint32 version = 0;
    int status = 0;
};

void load(Loaded& l, const QString& path, const QByteArray& seed)
{
    TRecFile in;
    // An ASSERT here leaves only this helper, so on a failed open the test goes on with status and
    // version still 0.
    ASSERT_EQ(in.Open(path, TRecFile::OpenRead, TRecFile::ReadShareAll), 1);
    l.status = typing_data::LoadStatistics(in, {&l.sets, &l.words, seed, 0}, &l.version);
}

QByteArray save(Loaded& l, const QString& path, const QByteArray& seed, qint32 version)
{
    TRecFile out;
    EXPECT_EQ(out.Open(path, TRecFile::Create), 1);
    EXPECT_EQ(typing_data::SaveStatistics(out, {&l.sets, &l.words, seed, 0}, version), 1);
    // The bytes are read back only after Close, so the caller compares the complete file.
    EXPECT_EQ(out.Close(), 2);
    return testsupport::readFile(path);
}

// Slot i gets source 9 when i is a multiple of 3, else 1, a word ending in byte 0xE4, ring i % 10
// + 1 and usage i % 40; slot 3, for example, has ring 4, usage 3 and samples 3 to 10, then 0 and
// 1.
QByteArray olderFixture(qint32 version, int slotCount, bool trailer)
{
    QByteArray b = header(version) + keyBlocks(1);
    if (version > 5)
        b += keyBlocks(2);
    for (int i = 1; i <= slotCount; ++i) {
        Slot s;
        s.source = i % 3 == 0 ? 9 : 1;
        s.word = "w" + QByteArray::number(i) + "\xe4";
        s.ring = i % 10 + 1;
        s.usage = i % 40;
        for (int k = 0; k < 10; ++k)
            s.samples[k] = (i + k) % 11;
        b += slotBytes(s);
    }
    // Loading an older file takes these two numbers as Int_Counter and WentOverRing, as
    // OlderFormKeepsTheStoredRingCounters checks.
    if (trailer)
        b += i32(137) + i32(2);
    return b;
}

// The current-form test scrambles with this seed but reads back with wordKeySeed of a path ending
// JohnSmith.DTA, so the two have to agree.
const QByteArray kSeed = "ohnSmith.DTA";

QList<Slot> currentSlots()
{
    // Written in the order of the save list: (percentage + usage) as text,
    // ascending, so "107" comes before "20".
    Slot alpha{1, "alpha", 1, 0, {}};
    Slot gamma{2, "gamma", 8, 7, {3, 3, 3, 3, 3, 3, 3, 3, 0, 0}};    // 100 + 7
    Slot delta{5, "delta", 2, 20, {}};                                // 0 + 20
    Slot beta{16, "beta", 4, 3, {3, 3, 3, 3, 0, 0, 0, 0, 0, 0}};      // 79 + 3
    return {alpha, gamma, delta, beta};
}

struct RoundTripCase {
    const char* name;
    QByteArray bytes;
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ReadingThenWritingIsByteIdentical)
{
    testsupport::TempDir dir;
    const QString in = dir.write("JohnSmith.DTA", GetParam().bytes);
    Loaded l;
    load(l, in, kSeed);
    EXPECT_GE(l.status, 0);
    // Saving with the version just read has to reproduce the fixture exactly, including the second
    // key block, the trailer and the scrambled words.
    EXPECT_EQ(save(l, dir.file("copy.DTA"), kSeed, l.version), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, RoundTripTest,
    ::testing::Values(RoundTripCase{"Version6", olderFixture(6, 25, false)},
                      RoundTripCase{"Version5HasOneKeySet", olderFixture(5, 3, false)},
                      RoundTripCase{"Version10FullRing", olderFixture(10, 2000, true)},
                      RoundTripCase{"Version110", header(110) + keyBlocks(3) + keyBlocks(4)
                                                      + currentWordBlock(currentSlots(), kSeed, 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatisticsFile, CurrentFormReadsThePlainWordsAndAppendsAfterThem)
{
    testsupport::TempDir dir;
    const QString in = dir.write("JohnSmith.DTA", header(110) + keyBlocks(3) + keyBlocks(4)
                                                      + currentWordBlock(currentSlots(), kSeed, 4));
    Loaded l;
    load(l, in, typing_data::wordKeySeed(in));
    EXPECT_EQ(l.version, 110);
    const auto& list = l.words.list();
    EXPECT_EQ(list.GetWordList(), QStringList({"alpha", "gamma", "delta", "beta"}));
    EXPECT_EQ(list.Int_Counter, 4);
    // The first new word takes the next free slot and leaves the last one read.
    EXPECT_EQ(l.words.list().AddOrUpdate(QStringLiteral("epsilon"), 1, 1), 5);
    EXPECT_EQ(list.slot(4).word, QByteArray("beta"));
    EXPECT_EQ(list.slot(4).usage, 3);
}

TEST(StatisticsFile, OlderFormKeepsTheStoredRingCounters)
{
    testsupport::TempDir dir;
    Loaded l;
    load(l, dir.write("u.DTA", olderFixture(10, 2000, true)), kSeed);
    // With a trailer the counters come from it, not from the 2000 slots read; without one, as
    // below, Int_Counter is the number of slots and WentOverRing 0.
    EXPECT_EQ(l.words.list().Int_Counter, 137);
    EXPECT_EQ(l.words.list().WentOverRing, 2);
    Loaded partial;
    load(partial, dir.write("p.DTA", olderFixture(10, 12, false)), kSeed);
    EXPECT_EQ(partial.status, 1);
    EXPECT_EQ(partial.words.list().Int_Counter, 12);
    EXPECT_EQ(partial.words.list().WentOverRing, 0);
}

TEST(StatisticsFile, LongAndCapitalisedWordsKeepTheKeyChain)
{
    testsupport::TempDir dir;
    Loaded l;
    const QString longWord = QStringLiteral("Q") + QString(149, QLatin1Char('q'));
    for (const QString& w : {longWord, QStringLiteral("next"), QStringLiteral("MiXed"), QStringLiteral("after")})
        l.words.list().Add(w, 0, 1);
    save(l, dir.file("JohnSmith.DTA"), kSeed, 110);
    Loaded back;
    load(back, dir.file("JohnSmith.DTA"), kSeed);
    // The 150-character word returns lowercased and cut to 120, and "MiXed" as "mixed"; "next" and
    // "after" still read back, so the chain stays in step across both changes.
    EXPECT_EQ(back.words.list().GetWordList(),
              QStringList({QString(120, QLatin1Char('q')), "next", "mixed", "after"}));
}

TEST(StatisticsFile, SaveHonoursTheWordLimit)
{
    testsupport::TempDir dir;
    Loaded l;
    for (const char* w : {"one", "two", "three"})
        l.words.list().Add(QString::fromLatin1(w), 0, 1);
    TRecFile out;
    ASSERT_EQ(out.Open(dir.file("x.DTA"), TRecFile::Create), 1);
    ASSERT_EQ(typing_data::SaveStatistics(out, {&l.sets, &l.words, kSeed, 2}), 1);
    out.Close();
    Loaded back;
    load(back, dir.file("x.DTA"), kSeed);
    EXPECT_EQ(back.words.list().GetWordList(), QStringList({"one", "two"}));
}

TEST(StatisticsFile, ImplausibleCountsAndRingValuesLoadAtMost2000CleanSlots)
{
    // The count claims 100000 words while 2010 slots follow; the load still yields 1999 slots,
    // each within the ranges checked below.
    QByteArray b = header(110) + keyBlocks(1) + keyBlocks(2) + i32(100000);
    for (int i = 1; i <= 2010; ++i) {
        Slot s;
        s.word = i == 7 ? QByteArray() : QByteArray("6162");   // slot 7: an empty word
        // Slot 5 has ring 300 and usage -5, which load as 10 and 0; slot 6's ring of -4 must also
        // end within 1 to 10.
        s.ring = i == 5 ? 300 : (i == 6 ? -4 : 2);
        s.usage = i == 5 ? -5 : 40000;
        // Samples of 999 and -3 must come back within 0 to 10, which keeps the problem percentage
        // at 100 or below.
        s.samples = {999, -3, 10, 0, 0, 0, 0, 0, 0, 0};
        b += slotBytes(s);
    }
    testsupport::TempDir dir;
    Loaded l;
    load(l, dir.write("bad.DTA", b), QByteArray());
    EXPECT_EQ(l.status, 1);
    const auto& list = l.words.list();
    EXPECT_EQ(list.Int_Counter, 1999);
    EXPECT_EQ(list.usedSlotCount(), 1999);
    for (int i = 1; i <= 1999; ++i) {
        const auto& s = list.slot(i);
        ASSERT_FALSE(s.word.isEmpty());
        ASSERT_GE(s.ringPos, 1);
        ASSERT_LE(s.ringPos, 10);
        ASSERT_GE(s.usage, 0);
        ASSERT_LE(s.usage, 32767);
        for (int k = 1; k <= 10; ++k) {
            ASSERT_GE(s.samples[k], 0);
            ASSERT_LE(s.samples[k], 10);
        }
        ASSERT_LE(list.GetProblemPercentage(i), 100);
    }
    EXPECT_EQ(list.slot(5).ringPos, 10);
    EXPECT_EQ(list.slot(5).usage, 0);
    // The ring works on: the next word replaces a slot within the bar.
    EXPECT_GT(l.words.list().AddOrUpdate(QStringLiteral("newword"), 1, 1), 0);
}

TEST(StatisticsFile, NegativeWordCountReadsNoWords)
{
    testsupport::TempDir dir;
    Loaded l;
    load(l, dir.write("neg.DTA", header(110) + keyBlocks(1) + keyBlocks(2) + i32(-7)), kSeed);
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.words.list().usedSlotCount(), 0);
}

TEST(StatisticsFile, TruncatedKeyBlockIsReportedAsEndOfData)
{
    testsupport::TempDir dir;
    Loaded l;
    // Only 500 bytes of the first key block exist; the load reports 0, the status for running out
    // of data.
    load(l, dir.write("t.DTA", header(110) + keyBlocks(1).left(500)), kSeed);
    EXPECT_EQ(l.status, 0);
}

} // namespace
