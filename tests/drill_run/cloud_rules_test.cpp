// The rules of the Clouds game without a page: the level table and the
// drift speed (with the slow-down after a missed thunder cloud), the thunder
// gaps, the level's rise, the word lines and their segments, the order of
// new clouds, focus moves, typing and confirming, wrong keys, and the end
// after six missed thunder clouds. Expected values are worked out by hand.
#include "drill_run/cloud_rules.h"

#include "platform/random.h"
#include "support/platform/scripted_random.h"

#include <gtest/gtest.h>

namespace {

using drill_run::CloudGame;
using drill_run::TCloud;
namespace cl = drill_run::clouds;

constexpr int kWidth = 778, kHeight = 363;
// Word lines: a = 678, b = 250, third = 142: segment 1 [536, 678),
// segment 2 [392, 536), segment 3 [250, 392).
constexpr int kSeg1 = 536, kSeg2 = 392, kSegEnd = 678;

drill_run::CloudMeasure measure()
{
    drill_run::CloudMeasure m;
    m.pictureWidth = 103;
    m.pictureHeight = 41;
    m.textHeight = 20;
    m.textWidth = [](const QString& word) { return int(word.size()) * 10; };
    return m;
}

// A game on a scripted random source whose words come from a list in turn.
struct Game {
    testsupport::ScriptedRandom random;
    QStringList words;
    int next = 0;
    CloudGame game;
    explicit Game(QStringList list = {QStringLiteral("sun")})
        : words(std::move(list)), game(random, kWidth, kHeight, measure(), [this] { return words[next++ % words.size()]; })
    {
    }
    // Frames at 25 ms from `start`.
    CloudGame::Step frames(int n, quint32& now)
    {
        CloudGame::Step last;
        for (int i = 0; i < n; ++i) {
            now += 25;
            const CloudGame::Step step = game.Frame(now);
            last.missed = last.missed || step.missed;
            last.gameOver = last.gameOver || step.gameOver;
        }
        return last;
    }
};

TEST(CloudRules, LevelTableSetsSpeedIntervalAndDensity)
{
    struct Case {
        double level;
        bool breaks;
        double speed;
        quint32 interval;
        int pixels;
        cl::TCloudFrequency thunder;
    } cases[] = {
        {1, false, 2, 25, 90, cl::cfDense1},      // 50 / 2
        {1, true, 1.5, 25, 90, cl::cfDense1},     // 2 - 1 raised to 1.5: below 2 runs at 25 ms
        {2.9, true, 1.5, 25, 85, cl::cfDense1},
        {3, false, 2.2, 22, 85, cl::cfDense1},    // trunc(22.7)
        {3, true, 1.5, 25, 85, cl::cfDense1},     // the slow-down shows from level 3 on
        {4, false, 2.5, 20, 80, cl::cfDense1},
        {5.5, false, 2.8, 17, 75, cl::cfDense1},  // trunc(17.86)
        {6, false, 3, 16, 75, cl::cfDense2},
        {6, true, 2, 25, 75, cl::cfDense2},
        {7, false, 3.1, 16, 60, cl::cfDense2},
        {8, false, 3.2, 15, 60, cl::cfDense2},    // trunc(15.6)
        {9, false, 3.3, 15, 55, cl::cfDense2},
        {10, false, 3.5, 15, 50, cl::cfDense3},   // 14.3, at least 15
        {11.5, false, 3.5, 15, 45, cl::cfDense3}, // 50 - 10/3 x 1.5
        {13, false, 3.5, 15, 40, cl::cfDense3},
        {16, false, 3.5, 15, 40, cl::cfDense3},   // 30, at least 40
        {25, false, 3.5, 15, 40, cl::cfDense3},
        {26, false, 4, 15, 40, cl::cfDense3},
        {36, true, 3.5, 15, 40, cl::cfDense3},
        {51, false, 5, 15, 40, cl::cfDense3},
    };
    for (const Case& c : cases) {
        const cl::LevelFigures f = cl::LevelTable(c.level, c.breaks);
        EXPECT_DOUBLE_EQ(f.CloudSpeed, c.speed) << c.level << " " << c.breaks;
        EXPECT_EQ(cl::FrameInterval(f.CloudSpeed), c.interval) << c.level << " " << c.breaks;
        EXPECT_EQ(f.PixelsBetweenClouds, c.pixels) << c.level;
        EXPECT_EQ(f.ThunderFrequency, c.thunder) << c.level;
    }
    EXPECT_EQ(cl::LevelTable(1, false).SegProbability, (std::array<int, 3>{3, 1, 0}));
    EXPECT_EQ(cl::LevelTable(3.5, false).SegMaxInRow, (std::array<int, 3>{2, 2, 1}));
    EXPECT_EQ(cl::LevelTable(9, false).SegProbability, (std::array<int, 3>{1, 2, 2}));
    EXPECT_EQ(cl::LevelTable(7, false).BonusFrequency, 4);
    EXPECT_EQ(cl::LevelTable(2, false).BonusFrequency, 5);
}

TEST(CloudRules, ThunderGapsAndTheLevelsRise)
{
    struct Gap {
        cl::TCloudFrequency frequency;
        int r, gap;
    } gaps[] = {{cl::cfDense1, 0, 3},  {cl::cfDense1, 39, 3}, {cl::cfDense1, 40, 4}, {cl::cfDense1, 69, 4},
                {cl::cfDense1, 70, 2}, {cl::cfDense2, 9, 1},  {cl::cfDense2, 10, 2}, {cl::cfDense2, 40, 3},
                {cl::cfDense3, 29, 1}, {cl::cfDense3, 30, 2}, {cl::cfDense3, 79, 2}, {cl::cfDense3, 80, 3},
                {cl::cfAll, 99, 1}};
    for (const Gap& g : gaps)
        EXPECT_EQ(cl::ThunderGap(g.frequency, g.r), g.gap) << g.frequency << " " << g.r;
    struct Rise {
        bool thunder;
        double s, average, rise;
    } rises[] = {
        {true, 1.2, 0, 0},        // missed
        {true, 0.98, 0, 0},
        {true, 0.9, 0, 0.03},
        {true, 0.7, 0, 0.06},
        {true, 0.0, 0.0, 0.7},
        {true, 0.2, 0.2, 0.41},   // 0.7 - 1.45 x 0.2
        {true, 0.5, 0.4, 0.12},
        {false, 0, 0.1, 0.7},
        {false, 0, 0.5, 0.12},
    };
    for (const Rise& r : rises)
        EXPECT_NEAR(cl::LevelRise(r.thunder, r.s, r.average), r.rise, 1e-12) << r.s << " " << r.average;
}

TEST(CloudRules, LevelOneFramesAndTheFirstCloud)
{
    Game g({QStringLiteral("breeze"), QStringLiteral("storm")});
    g.game.Reset();
    EXPECT_EQ(g.game.Interval(), 25u);
    EXPECT_EQ(g.game.PixelsBetweenClouds, 90);
    EXPECT_EQ(g.game.StateMinLine, kWidth - 100);
    quint32 now = 0;
    g.frames(1, now);
    // The first frame brings a bonus cloud whose word shows at once.
    ASSERT_EQ(g.game.Clouds().size(), 1);
    const TCloud& first = g.game.Clouds()[0];
    EXPECT_EQ(first.Style, cl::csBonus);
    EXPECT_EQ(first.Word, "breeze");
    EXPECT_EQ(first.X, kWidth);
    EXPECT_EQ(first.State(), 3);
    EXPECT_EQ(first.Width, 103);
    EXPECT_EQ(first.Height, 20 + 41 + 1);
    // The next one 90 frames later, none before.
    g.frames(89, now);
    EXPECT_EQ(g.game.Clouds().size(), 1);
    EXPECT_EQ(g.game.Clouds()[0].X, kWidth - 89);
    g.frames(1, now);
    ASSERT_EQ(g.game.Clouds().size(), 2);
    // Thunder counter Random(4) = 0: a thunder cloud, grey from its line,
    // dark with its word 80 pixels later.
    const TCloud& thunder = g.game.Clouds()[1];
    EXPECT_EQ(thunder.Style, cl::csThunder);
    EXPECT_EQ(thunder.Word, "storm");
    EXPECT_EQ(thunder.State2Loc, kSeg1);      // segment 1, Random = 0
    EXPECT_EQ(thunder.State3Loc, kSeg1 - 80);
    EXPECT_EQ(thunder.State(), 1);
    g.frames(180, now);
    EXPECT_EQ(g.game.Clouds().size(), 4);
    // After the thunder cloud the gap is 3 (r = 0): a bonus cloud (bonus
    // counter 0), then plain ones (the bonus counter is 0 + 6 - 1).
    EXPECT_EQ(g.game.Clouds()[2].Style, cl::csBonus);
    EXPECT_EQ(g.game.Clouds()[3].Style, cl::csNormal);
    EXPECT_EQ(g.game.ThunderCounter, 1);
    EXPECT_EQ(g.game.BonusCounter, 4);
}

TEST(CloudRules, CloudStateByItsLines)
{
    struct Case {
        cl::TCloudStyle style;
        int x, state;
    } cases[] = {{cl::csNormal, 0, 1},   {cl::csThunder, 501, 1}, {cl::csThunder, 500, 2},
                 {cl::csThunder, 421, 2}, {cl::csThunder, 420, 3}, {cl::csBonus, 501, 1}, {cl::csBonus, 500, 3}};
    for (const Case& c : cases) {
        TCloud cloud;
        cloud.Style = c.style;
        cloud.X = c.x;
        cloud.State2Loc = 500;
        cloud.State3Loc = c.style == cl::csThunder ? 420 : 500;
        EXPECT_EQ(cloud.State(), c.state) << c.style << " " << c.x;
    }
}

TEST(CloudRules, WordLinesKeepToTheirSegments)
{
    platform::SeededRandom random(11);
    struct Case {
        double level;
        int length;
        int lowest;         // the earliest line allowed
        bool segmentThree;  // whether segment 3 is reached at all
    } cases[] = {
        {1, 4, kSeg1, false},    // weights 3, 1, 0: segment 1 only
        {1, 14, kSeg1, false},
        {4, 10, kSeg2, false},   // never segment 3
        {4, 14, kSeg1, false},   // segment 1 only
        {4, 8, 250, true},
        {9, 13, kSeg2, false},
    };
    for (const Case& c : cases) {
        CloudGame game(random, kWidth, kHeight, measure(), [] { return QString(); });
        game.Reset();
        game.SetLevel(c.level);
        const QString word(c.length, u'x');
        bool three = false;
        for (int i = 0; i < 2000; ++i) {
            const int line = game.WordLine(word);
            EXPECT_GE(line, c.lowest) << c.level << " " << c.length;
            EXPECT_LT(line, kSegEnd);
            three = three || line < kSeg2;
        }
        EXPECT_EQ(three, c.segmentThree) << c.level << " " << c.length;
    }
}

TEST(CloudRules, SegmentsInARowAreLimited)
{
    testsupport::ScriptedRandom random;
    CloudGame game(random, kWidth, kHeight, measure(), [] { return QString(); });
    game.Reset();
    game.SetLevel(4);   // weights 2, 3, 2 and at most 2, 2, 2 in a row
    // h = 0 picks segment 1 (h <= p1), h = 3 segment 2, h = 6 segment 3.
    random.whole = {0, 5, 0, 7, 0, 0, 3, 11};
    EXPECT_EQ(game.WordLine(QStringLiteral("ab")), kSeg1 + 5);
    EXPECT_EQ(game.WordLine(QStringLiteral("ab")), kSeg1 + 7);
    EXPECT_EQ(game.SegmentCounter, 2);
    // A third in segment 1 fails the try; the next try gives segment 2.
    EXPECT_EQ(game.WordLine(QStringLiteral("ab")), kSeg2 + 11);
    EXPECT_EQ(game.CreationSegment, 2);
    EXPECT_EQ(game.SegmentCounter, 1);
    // Ten failing tries: segment 1 all the same.
    random.whole.clear();
    for (int i = 0; i < 10; ++i)
        random.whole << 6;   // segment 3, too short for a word of 9
    random.whole << 4;
    EXPECT_EQ(game.WordLine(QStringLiteral("abcdefghi")), kSeg1 + 4);
}

TEST(CloudRules, TypingConfirmingAndTheFocus)
{
    Game g({QStringLiteral("rain"), QStringLiteral("hail"), QStringLiteral("snow")});
    g.game.Reset();
    quint32 now = 0;
    g.frames(181, now);   // bonus "rain", thunder "hail", bonus "snow"
    ASSERT_EQ(g.game.Clouds().size(), 3);
    EXPECT_EQ(g.game.FocusIndex, 0);
    // Space with nothing typed moves on; Backspace on the first goes to the last.
    g.game.Key(u' ', 0);
    EXPECT_EQ(g.game.FocusIndex, 1);
    g.game.Key(u'\b', 0);
    EXPECT_EQ(g.game.FocusIndex, 0);
    g.game.Key(u'\b', 0);
    EXPECT_EQ(g.game.FocusIndex, 2);
    // Enter on an unfinished cloud moves on, wrapping to the first.
    g.game.Key(u'\r', 0);
    EXPECT_EQ(g.game.FocusIndex, 0);
    // A wrong key at 200 points costs nothing, at 201 two per whole level.
    CloudGame::Typed typed = g.game.Key(u'x', 200);
    EXPECT_TRUE(typed.wrong);
    EXPECT_EQ(typed.pointsChange, 0);
    typed = g.game.Key(u'x', 201);
    EXPECT_EQ(typed.pointsChange, -2);
    // Case counts: "R" is not "r".
    EXPECT_TRUE(g.game.Key(u'R', 0).wrong);
    for (QChar c : QStringLiteral("rain"))
        EXPECT_FALSE(g.game.Key(c, 0).wrong);
    // Space confirms a finished word: a bonus word of 4 at level 1 gives 12.
    g.game.Level = 1;
    typed = g.game.Key(u' ', 0);
    EXPECT_EQ(typed.pointsChange, 12);
    EXPECT_EQ(typed.finishedWord, "rain");
    EXPECT_EQ(typed.problem, 2);   // three wrong keys
    ASSERT_EQ(g.game.Clouds().size(), 2);
    // The focus names the next cloud, the thunder cloud.
    EXPECT_EQ(g.game.FocusIndex, 0);
    EXPECT_EQ(g.game.Clouds()[0].Word, "hail");
}

TEST(CloudRules, PointsForConfirmedWords)
{
    struct Case {
        cl::TCloudStyle style;
        QString word;
        double level;
        int points;
    } cases[] = {
        {cl::csBonus, QStringLiteral("cloud"), 3.7, 45},   // 3 x 3 x 5
        {cl::csThunder, QStringLiteral("cloud"), 3.7, 15}, // 5 x 3
        {cl::csThunder, QStringLiteral("ab"), 1.99, 2},
    };
    for (const Case& c : cases) {
        Game g({c.word});
        g.game.Reset();
        quint32 now = 0;
        g.frames(1, now);
        g.game.SetLevel(c.level);
        // The first cloud stands in for the kind under test.
        const_cast<TCloud&>(g.game.Clouds()[0]).Style = c.style;
        for (QChar ch : c.word)
            g.game.Key(ch, 0);
        const CloudGame::Typed typed = g.game.Key(u'\r', 0);
        EXPECT_EQ(typed.pointsChange, c.points) << c.word.toStdString() << " " << c.level;
        EXPECT_EQ(typed.problem, 0);
        EXPECT_TRUE(g.game.Clouds().isEmpty());
    }
}

TEST(CloudRules, SamplesOfTypedThunderCloudsRaiseTheLevel)
{
    Game g;
    g.game.Reset();
    TCloud cloud;
    cloud.Style = cl::csThunder;
    cloud.Width = 103;
    cloud.State3Loc = 400;
    // Typed the moment its word shows: s = 0, average 0: +0.7.
    cloud.X = 400;
    g.game.Evaluate(cloud);
    EXPECT_NEAR(g.game.Level, 1.7, 1e-12);
    // s = 1 - 203 / 503 = 0.5964; average 0.2982: +(0.7 - 1.45 x 0.2982).
    cloud.X = 100;
    g.game.Evaluate(cloud);
    const double s = 1 - 203.0 / 503.0;
    EXPECT_NEAR(g.game.SampleAverage, s / 2, 1e-12);
    EXPECT_NEAR(g.game.Level, 1.7 + 0.7 - 1.45 * s / 2, 1e-12);
    // A third sample pushes out the first: average (s + s) / 2 >= 0.4: +0.12.
    const double before = g.game.Level;
    g.game.Evaluate(cloud);
    EXPECT_EQ(g.game.Samples, 2);
    EXPECT_NEAR(g.game.SampleAverage, s, 1e-12);
    EXPECT_NEAR(g.game.Level, before + 0.12, 1e-12);
}

TEST(CloudRules, MissedThunderCloudsSlowTheDriftFromLevelThreeAndSixEndTheGame)
{
    for (const double level : {1.0, 2.0, 3.0}) {
        Game g;
        g.game.Reset();
        g.game.SetLevel(level);
        const quint32 usual = g.game.Interval();
        quint32 now = 1000;
        g.game.PixelCounter = -1e9;   // no new clouds but the one below
        g.game.FirstCloud = false;
        g.game.ThunderCounter = 0;
        g.game.NewCloud();
        ASSERT_EQ(g.game.Clouds()[0].Style, cl::csThunder);
        // It leaves once X + 103 <= 0: after 778 + 103 frames.
        CloudGame::Step step = g.frames(880, now);
        EXPECT_FALSE(step.missed);
        step = g.frames(1, now);
        EXPECT_TRUE(step.missed);
        EXPECT_FALSE(step.gameOver);
        EXPECT_TRUE(g.game.Clouds().isEmpty());
        EXPECT_EQ(g.game.MissedClouds, 1);
        EXPECT_TRUE(g.game.Breaks);
        EXPECT_EQ(g.game.Interval(), level < 3 ? usual : 25u) << level;
        // 5.184 s later the speed is back.
        g.frames(207, now);   // 5175 ms
        EXPECT_TRUE(g.game.Breaks);
        g.frames(1, now);
        EXPECT_FALSE(g.game.Breaks);
        EXPECT_EQ(g.game.Interval(), usual);
    }
    Game g;
    g.game.Reset();
    g.game.PixelCounter = -1e9;
    g.game.FirstCloud = false;
    quint32 now = 0;
    for (int miss = 1; miss <= 6; ++miss) {
        g.game.ThunderCounter = 0;
        g.game.NewCloud();
        const CloudGame::Step step = g.frames(881, now);
        EXPECT_TRUE(step.missed);
        EXPECT_EQ(step.gameOver, miss == 6) << miss;
        EXPECT_EQ(g.game.MissedClouds, miss);
    }
}

TEST(CloudRules, FocusFollowsItsCloudWhenOthersLeave)
{
    Game g({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    g.game.Reset();
    quint32 now = 0;
    g.frames(181, now);
    // "a" at 598, "b" at 688, "c" at 778; no more clouds from here on.
    ASSERT_EQ(g.game.Clouds().size(), 3);
    EXPECT_EQ(g.game.Clouds()[0].X, 598);
    g.game.PixelCounter = -1e9;
    g.game.Key(u' ', 0);
    g.game.Key(u' ', 0);
    EXPECT_EQ(g.game.FocusIndex, 2);
    // "a" leaves at X = -103, after 701 frames: the focus stays on "c".
    g.frames(700, now);
    EXPECT_EQ(g.game.Clouds().size(), 3);
    g.frames(1, now);
    ASSERT_EQ(g.game.Clouds().size(), 2);
    EXPECT_EQ(g.game.FocusIndex, 1);
    EXPECT_EQ(g.game.Clouds()[1].Word, "c");
    // The focused "b" leaves 90 frames later and hands the focus to "c".
    g.game.Key(u'\b', 0);
    EXPECT_EQ(g.game.FocusIndex, 0);
    g.frames(90, now);
    ASSERT_EQ(g.game.Clouds().size(), 1);
    EXPECT_EQ(g.game.FocusIndex, 0);
    EXPECT_EQ(g.game.Clouds()[0].Word, "c");
    EXPECT_EQ(g.game.MissedClouds, 1);   // "b" was a thunder cloud
}

TEST(CloudRules, VerticalPlacesClearOfTheLastTwoClouds)
{
    platform::SeededRandom random(5);
    CloudGame game(random, kWidth, kHeight, measure(), [] { return QStringLiteral("w"); });
    game.Reset();
    quint32 now = 0;
    for (int i = 0; i < 40 * 90; ++i)
        game.Frame(now += 25);
    const QList<TCloud>& clouds = game.Clouds();
    ASSERT_GE(clouds.size(), 8);
    for (int i = 0; i < clouds.size(); ++i) {
        EXPECT_GE(clouds[i].Y, 3);
        EXPECT_LE(clouds[i].Y + clouds[i].Height, kHeight - 3);
        for (int k = std::max(0, i - 2); k < i; ++k)
            EXPECT_TRUE(clouds[i].Y >= clouds[k].Y + clouds[k].Height || clouds[k].Y >= clouds[i].Y + clouds[i].Height)
                << i << " " << k;
    }
}

} // namespace
