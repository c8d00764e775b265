// The rules of the bubble game without a page: clusters (with the virama
// rule), the score divisor, speeds, the level from the pop heights, popping
// and scoring, multi-key clusters with their highlighted candidates, wrong
// keys, the choice of clusters and the end after six escapes. Expected
// values are worked out by hand from the game's formulas.
#include "drill_run/bubble_rules.h"

#include "platform/random.h"
#include "support/platform/scripted_random.h"

#include <gtest/gtest.h>

namespace {

using drill_run::BubblesGame;
namespace bb = drill_run::bubbles;

constexpr int kWidth = 650, kHeight = 419;
constexpr quint32 kStart = 1000000;

// A game without bobs, so that the scripted numbers go to the bubbles: per
// frame one animation draw for each live bubble, then column, style (a
// real), start and direction of the cluster for a new bubble.
struct Game {
    testsupport::ScriptedRandom random;
    BubblesGame game;
    explicit Game(const QString& chars) : game(random, kWidth, kHeight, bb::Clusters(chars), kStart)
    {
        game.BobCreateInterval = 1e9;
    }
    // A new bubble in the first free column whose index among the free ones
    // is `freeIndex`, of style real `r`, with the cluster walk from `start`.
    void newBubble(quint32 at, int animations, int freeIndex, double r, int start, int direction = 0)
    {
        for (int i = 0; i < animations; ++i)
            random.whole << 1;
        random.whole << freeIndex << start << direction;
        random.real << r;
        game.Frame(at);
    }
    const drill_run::Tbubble& column(int g) const { return game.bubbleList()[g]; }
};

TEST(BubbleRules, Clusters)
{
    struct Case {
        QString text;
        QStringList expected;
    } cases[] = {
        {"asdf", {"a", "s", "d", "f"}},
        {"a s  df", {"a", "s", "d", "f"}},
        {u"\u0915\u093F\u0916"_qs, {u"\u0915\u093F"_qs, u"\u0916"_qs}},                    // a vowel sign stays with its letter
        {u"\u0915\u094D\u0937"_qs, {u"\u0915\u094D\u0937"_qs}},                            // the virama joins the next letter
        {u"\u0915\u094D\u0937\u093F\u0902"_qs, {u"\u0915\u094D\u0937\u093F\u0902"_qs}},    // and the signs after it
        {u"\u0915\u094D"_qs, {u"\u0915\u094D"_qs}},                                        // a virama at the end
        {u"\u093F\u0915"_qs, {u"\u093F"_qs, u"\u0915"_qs}},                                // a sign alone
        {u"\u0915\u0903 \u0963"_qs, {u"\u0915\u0903"_qs, u"\u0963"_qs}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bb::Clusters(c.text), c.expected) << c.text.toStdString();
}

TEST(BubbleRules, ScoreFixerSpeedAndPoints)
{
    for (auto [clusters, fixer] : {std::pair{1, 6}, {5, 6}, {8, 6}, {9, 3}, {12, 3}, {13, 1}, {20, 1}})
        EXPECT_EQ(bb::ScoreFixer(clusters), fixer) << clusters;
    // v = round(3 + 8 (level - 1) / 9), at most 13, over 5.
    for (auto [level, speed] : {std::pair{1.0, 0.6}, {5.5, 1.4}, {10.0, 2.2}, {11.7, 2.6}, {30.0, 2.6}})
        EXPECT_DOUBLE_EQ(bb::BubbleSpeed(level), speed) << level;
    struct Case {
        double level;
        int style, fixer, points;
    } cases[] = {
        {1, 1, 6, 0},     // (2 + 3) div 6
        {1, 3, 6, 2},     // (2 + 13) div 6
        {1, 1, 1, 5},
        {1, 2, 3, 3},     // (2 + 8) div 3
        {2.9, 3, 1, 17},  // the level counts whole: 2 * 2 + 13
    };
    for (const Case& c : cases)
        EXPECT_EQ(bb::PopPoints(c.level, c.style, c.fixer), c.points) << c.level << " " << c.style;
}

TEST(BubbleRules, KeypadOffersOnlyItsKeys)
{
    const QString keypad = QStringLiteral("Num/*-789+456123\r0.|, ");
    EXPECT_TRUE(bb::isKeypadLayout(keypad));
    EXPECT_TRUE(bb::isKeypadLayout(QStringLiteral("/*-789+456123\r0.")));   // our layout file's keys
    EXPECT_FALSE(bb::isKeypadLayout(QStringLiteral("asdfghjkl;")));
    EXPECT_FALSE(bb::isKeypadLayout(QStringLiteral("/*-789+456123\r0.q")));
    EXPECT_FALSE(bb::isKeypadLayout(QString()));
    EXPECT_EQ(bb::OfferedClusters(bb::Clusters(QStringLiteral("12ab3.x,")), keypad),
              (QStringList{"1", "2", "3", ".", ","}));
    EXPECT_EQ(bb::KeypadClusters(bb::Clusters(QStringLiteral("12ab3.x,")), keypad),
              (QStringList{"1", "2", "3", ".", ","}));
    // Nothing of the studied keys on the keypad: its own characters.
    EXPECT_EQ(bb::KeypadClusters(bb::Clusters(QStringLiteral("asdf")), QStringLiteral("/*-789\r0.")),
              (QStringList{"/", "*", "-", "7", "8", "9", "0", "."}));
}

TEST(BubbleRules, LevelFromTheRingOfPopHeights)
{
    struct Case {
        QList<double> samples;
        double level;
    } cases[] = {
        {{419}, 1.1},                       // at the bottom edge: +0.1
        {{379}, 1.2},                       // 40 above the edge: 0.1 + 0.2 * 40 / 80
        {{339.6}, 1 + 0.1 + 0.2 * 79 / 80},  // rounded mean 340, just inside the band
        {{320}, 1.03},
        {{100}, 1.008},
        // Four at the edge, then an escape: the mean of 419 x 3 and -30 is
        // 306.75, rounded 307: +0.03.
        {{419, 419, 419, 419, -30}, 1.43},
        // A fifth sample pushes out the first: 100 x 4 (each +0.008), then
        // 419 x 4 with means 180, 260, 339 (+0.008, +0.008, +0.03) and 419.
        {{100, 100, 100, 100, 419, 419, 419, 419}, 1 + 6 * 0.008 + 0.03 + 0.1},
    };
    for (const Case& c : cases) {
        Game g(QStringLiteral("asdf"));
        for (double y : c.samples)
            g.game.AddSample(y);
        EXPECT_NEAR(g.game.Level, c.level, 1e-9) << c.samples.size();
        EXPECT_NEAR(g.game.CreateInterval, 1.5 - 0.95 * (c.level - 1) / 9, 1e-9);
    }
}

TEST(BubbleRules, NewBubblesComeAfterTheCreationInterval)
{
    Game g(QStringLiteral("asdfg"));
    // Two steps of 864 ms: nothing at 1728, a bubble after it.
    g.newBubble(kStart + 1728, 0, 3, 0.5, 0);
    for (const drill_run::Tbubble& b : g.game.bubbleList())
        EXPECT_FALSE(b.vAlive);
    g.newBubble(kStart + 1729, 0, 3, 0.5, 0);
    const drill_run::Tbubble& b = g.column(3);
    EXPECT_TRUE(b.vAlive);
    EXPECT_EQ(b.x, 3 * 64 + 5);     // (650 - 10) div 10 per column
    EXPECT_EQ(b.y, kHeight);
    EXPECT_EQ(b.vCluster, "a");
    EXPECT_EQ(g.game.FSlotCluster[3], "a");
    // Style by the real r in [0, 10): below 7 normal, from 7 fast, from 9.2 fastest.
    struct Case {
        double r;
        int style;
        double speed;
    } cases[] = {{0.69, 1, 0.6}, {0.70, 2, 0.78}, {0.919, 2, 0.78}, {0.92, 3, 0.96}};
    for (const Case& c : cases) {
        Game s(QStringLiteral("asdfg"));
        s.newBubble(kStart + 2000, 0, 0, c.r, 0);
        EXPECT_EQ(s.column(0).Style, c.style) << c.r;
        EXPECT_NEAR(s.column(0).speed, c.speed, 1e-9) << c.r;
    }
}

TEST(BubbleRules, RandomClusterSkipsWhatIsShown)
{
    Game g(QStringLiteral("abcde"));
    g.game.FSlotCluster = {"c", "d", "", "", "", "", "", "", "", ""};
    struct Case {
        int start, direction;   // direction draw: 0 up the list, 1 down
        QString chosen;
    } cases[] = {{2, 0, "e"}, {2, 1, "b"}, {3, 0, "e"}, {0, 1, "a"}, {4, 0, "e"}};
    for (const Case& c : cases) {
        g.random.whole = {c.start, c.direction};
        EXPECT_EQ(g.game.RandomCluster(9), c.chosen) << c.start << " " << c.direction;
        g.game.FSlotCluster[9].clear();
    }
    // Walking up from "d" finds nothing: the walk turns back from the start.
    g.game.FSlotCluster = {"c", "d", "e", "", "", "", "", "", "", ""};
    g.random.whole = {3, 0};
    EXPECT_EQ(g.game.RandomCluster(5), "b");
    EXPECT_EQ(g.game.FSlotCluster[5], "b");
    // All on screen: any one.
    g.game.FSlotCluster = {"a", "b", "c", "d", "e", "", "", "", "", ""};
    g.random.whole = {1, 0, 4};
    EXPECT_EQ(g.game.RandomCluster(6), "e");
}

TEST(BubbleRules, FiveStudiedKeysScoreLittle)
{
    // Five clusters: divisor 6. A fastest bubble gives (2 + 13) div 6 = 2,
    // then a normal one (2 * 1 + 3) div 6 = 0 (the level is 1.1 by then).
    Game g(QStringLiteral("asdfg"));
    EXPECT_EQ(g.game.scoreFixer, 6);
    g.newBubble(kStart + 2000, 0, 0, 0.95, 0);
    BubblesGame::Typed typed = g.game.Key(u'a', 0, true);
    EXPECT_TRUE(typed.popped);
    EXPECT_EQ(typed.pointsChange, 2);
    EXPECT_FALSE(g.column(0).vAlive);
    EXPECT_EQ(g.game.FSlotCluster[0], "");
    EXPECT_NEAR(g.game.Level, 1.1, 1e-9);   // popped at the bottom edge
    // The next one after 1.5 - 0.95 * 0.1 / 9 steps.
    // 1.4894 steps are 1286.9 ms.
    g.newBubble(kStart + 2000 + 1286, 0, 0, 0.1, 1);
    EXPECT_FALSE(g.column(0).vAlive);
    g.newBubble(kStart + 2000 + 1287, 0, 0, 0.1, 1);
    ASSERT_TRUE(g.column(0).vAlive);
    EXPECT_EQ(g.column(0).vCluster, "s");
    typed = g.game.Key(u's', 2, true);
    EXPECT_TRUE(typed.popped);
    EXPECT_EQ(typed.pointsChange, 0);
}

TEST(BubbleRules, TwentyCharactersScoreFiveForANormalBubble)
{
    Game g(QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(g.game.scoreFixer, 1);
    g.newBubble(kStart + 2000, 0, 5, 0.0, 7);
    EXPECT_EQ(g.column(5).vCluster, "h");
    const BubblesGame::Typed typed = g.game.Key(u'h', 0, true);
    EXPECT_TRUE(typed.popped);
    EXPECT_EQ(typed.pointsChange, 5);
}

TEST(BubbleRules, DevanagariClusterNeedsBothKeysAndHighlightsCandidates)
{
    const QString ksa = u"\u0915\u094D\u0937"_qs, ki = u"\u0915\u093F"_qs;
    Game g(ksa + u' ' + ki + u" \u0916"_qs);
    g.newBubble(kStart + 2000, 0, 0, 0.0, 0);           // column 0: ksa
    g.newBubble(kStart + 4000, 1, 0, 0.0, 0);           // column 1: ksa is shown, ki
    g.newBubble(kStart + 6000, 2, 0, 0.0, 2);           // column 2: kha
    ASSERT_EQ(g.column(0).vCluster, ksa);
    ASSERT_EQ(g.column(1).vCluster, ki);
    ASSERT_EQ(g.column(2).vCluster, u"\u0916"_qs);
    // The first key: both bubbles that begin with ka are candidates.
    BubblesGame::Typed typed = g.game.Key(QChar(0x0915), 10, true);
    EXPECT_FALSE(typed.popped);
    EXPECT_FALSE(typed.wrong);
    EXPECT_EQ(g.game.FPendingKey, QString(QChar(0x0915)));
    EXPECT_TRUE(g.column(0).Highlighted);
    EXPECT_TRUE(g.column(1).Highlighted);
    EXPECT_FALSE(g.column(2).Highlighted);
    // The virama leaves one candidate.
    typed = g.game.Key(QChar(0x094D), 10, true);
    EXPECT_TRUE(g.column(0).Highlighted);
    EXPECT_FALSE(g.column(1).Highlighted);
    // The third key pops it; no highlight is left.
    typed = g.game.Key(QChar(0x0937), 10, true);
    EXPECT_TRUE(typed.popped);
    EXPECT_FALSE(g.column(0).vAlive);
    EXPECT_TRUE(g.column(1).vAlive);
    EXPECT_FALSE(g.column(1).Highlighted);
    EXPECT_EQ(g.game.FPendingKey, "");
    // A wrong second key drops the candidates and costs.
    g.game.Key(QChar(0x0915), 10, true);
    EXPECT_TRUE(g.column(1).Highlighted);
    typed = g.game.Key(u'x', 10, true);
    EXPECT_TRUE(typed.wrong);
    EXPECT_EQ(typed.pointsChange, -2);
    EXPECT_FALSE(g.column(1).Highlighted);
    EXPECT_EQ(g.game.FPendingKey, "");
}

TEST(BubbleRules, WrongKeyCostsTwiceTheLevelNeverBelowZero)
{
    struct Case {
        double level;
        int points;
        bool running;
        int change;
    } cases[] = {
        {1, 10, true, -2}, {1, 1, true, -1}, {1, 0, true, 0}, {3.7, 10, true, -6}, {3.7, 4, true, -4},
        {1, 10, false, 0},  // before the game runs a key costs nothing
    };
    for (const Case& c : cases) {
        Game g(QStringLiteral("asdf"));
        g.game.Level = c.level;
        const BubblesGame::Typed typed = g.game.Key(u'z', c.points, c.running);
        EXPECT_FALSE(typed.popped);
        EXPECT_EQ(typed.wrong, c.running);
        EXPECT_EQ(typed.pointsChange, c.change) << c.level << " " << c.points;
        EXPECT_EQ(g.game.LastWasError, c.running);
    }
}

TEST(BubbleRules, SixthEscapeEndsTheGame)
{
    // A low area: bubbles (speed 0.6, 0.45 px a frame) escape quickly.
    platform::SeededRandom random(7);
    BubblesGame game(random, kWidth, 30, bb::Clusters(QStringLiteral("asdf")), kStart);
    int escapes = 0;
    bool over = false;
    quint32 now = kStart;
    for (int frame = 0; frame < 100000 && !over; ++frame) {
        now += 15;
        const BubblesGame::Step step = game.Frame(now);
        escapes += step.escaped ? 1 : 0;
        over = step.gameOver;
        for (const drill_run::Tbubble& b : game.bubbleList())
            if (b.vAlive) {
                EXPECT_GT(b.y + b.Size, 0);
            }
    }
    EXPECT_TRUE(over);
    EXPECT_EQ(escapes, 6);
    EXPECT_EQ(game.BubblesDied, 6);
    EXPECT_FALSE(game.BobList().isEmpty());
    // Escapes count as pops at -30, which in an area 30 high lies within
    // 80 of its bottom: each raises the level by 0.1 + 0.2 x 60 / 80.
    EXPECT_NEAR(game.Level, 1 + 6 * 0.25, 1e-9);
}

TEST(BubbleRules, EscapedCandidateClearsTheTypedKeys)
{
    // A low area; a two-key cluster half typed when its bubble escapes.
    const QString ksa = u"\u0915\u094D\u0937"_qs;
    testsupport::ScriptedRandom random;
    BubblesGame game(random, kWidth, 30, bb::Clusters(ksa), kStart);
    game.BobCreateInterval = 1e9;
    random.whole = {0, 0, 0};
    game.Frame(kStart + 2000);
    ASSERT_TRUE(game.bubbleList()[0].vAlive);
    game.Key(QChar(0x0915), 0, true);
    ASSERT_TRUE(game.bubbleList()[0].Highlighted);
    // 70 pixels at 0.45 a frame: gone at the 156th frame.
    int frames = 0;
    while (game.bubbleList()[0].vAlive && frames < 1000) {
        random.whole = {1};
        game.Frame(kStart + 2000 + quint32(++frames));
    }
    EXPECT_EQ(frames, 156);
    EXPECT_EQ(game.BubblesDied, 1);
    EXPECT_EQ(game.FPendingKey, "");
    EXPECT_FALSE(game.bubbleList()[0].Highlighted);
    EXPECT_EQ(game.FSlotCluster[0], "");
}

} // namespace
