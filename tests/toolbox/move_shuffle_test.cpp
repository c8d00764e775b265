/*
 * Checks that toolbox::moveShuffle leaves a list in the same order as a loop that moves each item
 * but the last to a random index, when both use the same seeded numbers. It also checks that
 * moveShuffle draws exactly one number per move. A second test shuffles a long list and checks
 * that every item is still there once and that the order changed.
 */
#include "toolbox/move_shuffle.h"

#include "platform/random.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The shuffle as the stored programs made it, one move at a time.
QStringList movedOneByOne(QStringList items, quint32 seed)
{
    platform::SeededRandom random(seed);
    // The size is a signed int, so n - 2 is negative for an empty or one-item list and the loop
    // makes no moves.
    const int n = int(items.size());
    for (int i = 0; i <= n - 2; ++i)
        items.move(i, random.random(n - 1));
    return items;
}

QStringList numbered(int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QString::number(i);
    return items;
}

} // namespace

TEST(MoveShuffle, GivesTheOrderOfTheOneByOneMoves)
{
    for (const int n : {0, 1, 2, 3, 4, 7, 50, 1000, 5001}) {
        for (const quint32 seed : {1u, 7u, 12345u}) {
            QStringList items = numbered(n);
            platform::SeededRandom random(seed);
            int calls = 0;
            toolbox::moveShuffle(items, [&](int range) {
                ++calls;
                return random.random(range);
            });
            EXPECT_EQ(items, movedOneByOne(numbered(n), seed)) << n << " items, seed " << seed;
            // There is one draw per move, so n items take n - 1 draws; max keeps the expected
            // count at 0 for the empty list.
            EXPECT_EQ(calls, std::max(0, n - 1)) << n;
        }
    }
}

TEST(MoveShuffle, ALongListKeepsEveryItemOnce)
{
    QStringList items = numbered(100000);
    platform::SeededRandom random(3);
    toolbox::moveShuffle(items, [&](int range) { return random.random(range); });
    ASSERT_EQ(items.size(), 100000);
    QStringList sorted = items;
    // Sorting both lists puts them in the same string order, so they compare equal only if no item
    // was lost or repeated.
    std::sort(sorted.begin(), sorted.end());
    QStringList expected = numbered(100000);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(items, numbered(100000));
}
