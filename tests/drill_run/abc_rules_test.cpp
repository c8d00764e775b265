// The rules of the ABC game without a page: the maximum score of a
// sequence, the bubble size, the places on the circle, the points that fall
// with time, wrong keys, multi-key clusters, the end at the last character,
// and the placing of bubbles and bobs frame by frame. Expected values are
// worked out by hand from the game's formulas.
#include "drill_run/abc_rules.h"

#include "platform/random.h"

#include <gtest/gtest.h>

namespace {

using drill_run::AbcGame;
namespace abc = drill_run::abc;

constexpr quint32 kStart = 1000000;
const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

TEST(AbcRules, MaxScoreBubbleSizeAndPoints)
{
    EXPECT_EQ(abc::MaxScore(kAlphabet, kAlphabet), 100);
    EXPECT_EQ(abc::MaxScore(QStringLiteral("3141592653589793238462643383279502884197169399"), kAlphabet), 120);
    EXPECT_EQ(abc::MaxScore(QStringLiteral("asdfjkl"), kAlphabet), 150);
    // round(40 - 0.625 (n - 26)) within 20..40.
    for (auto [n, size] : {std::pair{50, 25}, {10, 40}, {26, 40}, {27, 39}, {58, 20}, {100, 20}, {1, 40}})
        EXPECT_EQ(abc::BubbleSize(n), size) << n;
    struct Case {
        int maxScore;
        qint64 ms;
        int points;
    } cases[] = {
        {100, 0, 100}, {100, 45000, 50}, {100, 90000, 0}, {100, 99000, -10},   // negative after 90 s
        {150, 30000, 100}, {120, 1, 120}, {100, 44400, 51},
    };
    for (const Case& c : cases)
        EXPECT_EQ(abc::CharPoints(c.maxScore, c.ms), c.points) << c.maxScore << " " << c.ms;
}

TEST(AbcRules, PlacesOnTheCircle)
{
    // Angle pi/2 - 2 pi / n (k + 3n div 4); x = sin * 185 + 350, y = cos * 185 + 190.
    struct Case {
        int k, n, x, y;
    } cases[] = {
        {0, 4, 350, 5},     // the first stands at the top
        {1, 4, 535, 190},   // then clockwise
        {2, 4, 350, 375},
        {3, 4, 165, 190},
        {0, 26, 328, 6},    // 3n div 4 = 19 of 26: a little left of the top
        {13, 26, 372, 374},
        {0, 10, 293, 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(abc::CirclePlace(c.k, c.n), QPoint(c.x, c.y)) << c.k << " of " << c.n;
}

TEST(AbcRules, BubblesArePlacedOneByOneAndBobsBurstFromTheCentre)
{
    platform::SeededRandom random(3);
    AbcGame game(random, 736, 419, drill_run::bubbles::Clusters(QStringLiteral("abcd")), 150, kStart);
    ASSERT_EQ(game.maxBubbles(), 4);
    for (const drill_run::Tbubble& b : game.bubbleList()) {
        EXPECT_TRUE(b.vAlive);
        EXPECT_EQ(b.x, 4576);   // off the area until placed
    }
    EXPECT_EQ(game.bubbleList()[2].vCluster, "c");
    EXPECT_EQ(game.NextCluster(), " ");   // all handed out
    // 0.1 steps = 86.4 ms between placings.
    game.Frame(kStart + 86);
    EXPECT_EQ(game.g_createNext, 0);
    game.Frame(kStart + 87);
    EXPECT_EQ(game.g_createNext, 1);
    game.Frame(kStart + 87 + 87);
    game.Frame(kStart + 87 * 3);
    game.Frame(kStart + 87 * 4);
    game.Frame(kStart + 87 * 5);
    EXPECT_EQ(game.g_createNext, 4);
    const QList<drill_run::Tbubble>& b = game.bubbleList();
    EXPECT_EQ(b[0].Style, 4);
    EXPECT_EQ(b[1].Style, 2);
    EXPECT_EQ(b[3].Style, 2);
    EXPECT_EQ(QPoint(int(b[1].x), int(b[1].y)), QPoint(535, 190));
    EXPECT_EQ(b[1].Size, 40);
    // A bob each frame (0.06 steps = 51.8 ms); born at the centre two steps
    // out, each moving by steps of 1..3.
    ASSERT_FALSE(game.BobList().isEmpty());
    for (const drill_run::Tbubble& bob : game.BobList()) {
        EXPECT_GE(std::abs(bob.tx), 1);
        EXPECT_LE(std::abs(bob.tx), 3);
        EXPECT_GE(bob.Size, 4);
        EXPECT_LE(bob.Size, 8);
    }
    const drill_run::Tbubble& last = game.BobList().last();
    EXPECT_EQ(last.x, 368 + 2 * last.tx);
    EXPECT_EQ(last.y, 209 + 2 * last.ty);
}

TEST(AbcRules, TheAlphabetAt45SecondsScoresHalfAndTheLastEnds)
{
    platform::SeededRandom random(1);
    AbcGame game(random, 736, 419, drill_run::bubbles::Clusters(kAlphabet), 100, kStart);
    int points = 0;
    for (int i = 0; i < 26; ++i) {
        const AbcGame::Typed typed = game.Key(kAlphabet[i], 45000, points, true);
        EXPECT_TRUE(typed.right);
        EXPECT_EQ(typed.finished, i == 25);
        // Each letter but the last (which ends the game) scores 50.
        EXPECT_EQ(typed.pointsChange, i == 25 ? 0 : 50) << i;
        points += typed.pointsChange;
        EXPECT_FALSE(game.bubbleList()[i].vAlive);
        EXPECT_EQ(game.FSlotCluster[i], "");
        if (i < 25) {
            EXPECT_EQ(game.bubbleList()[i + 1].Style, 4);
        }
    }
    EXPECT_EQ(points, 25 * 50);
    EXPECT_EQ(game.g_nextToPress, 27);
    // Nothing more after the end.
    EXPECT_FALSE(game.Key(u'a', 46000, points, true).right);
    // After 90 s a letter takes points away.
    AbcGame late(random, 736, 419, drill_run::bubbles::Clusters(kAlphabet), 100, kStart);
    EXPECT_EQ(late.Key(u'a', 120000, 500, true).pointsChange, -33);
}

TEST(AbcRules, WrongKeysCostAHundredNeverBelowZero)
{
    platform::SeededRandom random(1);
    struct Case {
        int points;
        bool running;
        int change;
    } cases[] = {{250, true, -100}, {100, true, -100}, {40, true, -40}, {0, true, 0}, {250, false, 0}};
    for (const Case& c : cases) {
        AbcGame game(random, 736, 419, drill_run::bubbles::Clusters(kAlphabet), 100, kStart);
        const AbcGame::Typed typed = game.Key(u'b', 1000, c.points, c.running);
        EXPECT_FALSE(typed.right);
        EXPECT_EQ(typed.wrong, c.running);
        EXPECT_EQ(typed.pointsChange, c.change) << c.points;
        EXPECT_EQ(game.g_nextToPress, 1);
        EXPECT_EQ(game.FPendingKey, "");
    }
}

TEST(AbcRules, MultiKeyClusterWaitsForItsLastKey)
{
    platform::SeededRandom random(1);
    const QString ksa = u"\u0915\u094D\u0937"_qs;
    AbcGame game(random, 736, 419, drill_run::bubbles::Clusters(ksa + u'\u0916'), 150, kStart);
    ASSERT_EQ(game.maxBubbles(), 2);
    AbcGame::Typed typed = game.Key(QChar(0x0915), 0, 0, true);
    EXPECT_FALSE(typed.right);
    EXPECT_FALSE(typed.wrong);
    typed = game.Key(QChar(0x094D), 0, 0, true);
    EXPECT_FALSE(typed.wrong);
    typed = game.Key(QChar(0x0937), 0, 0, true);
    EXPECT_TRUE(typed.right);
    EXPECT_EQ(typed.pointsChange, 150);
    EXPECT_EQ(game.g_nextToPress, 2);
}

} // namespace
