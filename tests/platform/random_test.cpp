/*
 * Checks the RandomSource implementations. SeededRandom repeats its sequence for a given seed and
 * again after setSeed. random(range) stays in [0, range) and randomReal in [0, 1). FixedSeedRandom
 * keeps its sequence even after randomize. draw collects count values of random(range) so whole
 * sequences can be compared.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace platform;

namespace {
std::vector<int> draw(RandomSource& r, int count, int range)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(r.random(range));
    return out;
}
} // namespace

TEST(Random, SameSeedGivesTheSameSequence)
{
    SeededRandom a(42), b(42), c(43);
    const auto seqA = draw(a, 50, 1000);
    EXPECT_EQ(seqA, draw(b, 50, 1000));
    EXPECT_NE(seqA, draw(c, 50, 1000));
    // Reseeding starts the sequence over.
    a.setSeed(42);
    EXPECT_EQ(draw(a, 50, 1000), seqA);
}

// A range of zero or less gives 0, and a range of 1 can only give 0.
TEST(Random, EmptyOrNegativeRangeGivesZero)
{
    SeededRandom r(7);
    for (int range : {0, -1, -1000})
        EXPECT_EQ(r.random(range), 0) << range;
    for (int v : draw(r, 100, 1))
        EXPECT_EQ(v, 0);
}

// Over 2000 draws among seven values, every value from 0 to 6 is expected to appear.
TEST(Random, ValuesStayInRangeAndReachEveryValue)
{
    SeededRandom r(1);
    std::set<int> seen;
    for (int v : draw(r, 2000, 7)) {
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 1000; ++i) {
        const double x = r.randomReal();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

TEST(Random, FixedSeedIgnoresRandomize)
{
    FixedSeedRandom a(5), b(5);
    a.randomize();
    EXPECT_EQ(draw(a, 20, 100), draw(b, 20, 100));
}
