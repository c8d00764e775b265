// The rules of the pipe game without a page: pipe shapes and rotations, the
// level paths, the generation with its repairs and the solver, the water,
// winning, leaking, speed keys, points and the learner's layout. The
// expected paths and speeds are worked out by hand from the grid and the
// level table.
#include "drill_run/pipe_rules.h"

#include "platform/random.h"

#include <gtest/gtest.h>

namespace {

using drill_run::PipeGameRules;
using namespace drill_run::pipes;

constexpr quint32 kFrame = 16;

// Runs frames of 16 ms until the level ends or `limit` frames passed.
PipeGameRules::Step runWater(PipeGameRules& game, quint32& now, int limit = 20000)
{
    PipeGameRules::Step step = PipeGameRules::Step::Running;
    for (int i = 0; i < limit && step == PipeGameRules::Step::Running; ++i) {
        now += kFrame;
        step = game.Frame(now);
    }
    return step;
}

void play(PipeGameRules& game, const QString& keys)
{
    for (const QChar k : keys)
        game.Press(k.toLower());
}

TEST(PipeRules, OpeningsOfEveryShape)
{
    struct Case {
        TPipeType type;
        TPipeOrientation orientation;
        int angle;
        const char* open;   // l r t b
    } cases[] = {
        {ptStraight, poHorizontal, 0, "lr"}, {ptStraight, poVertical, 0, "tb"},
        {ptStraight, poTopRight, 0, ""},     {ptCorner, poTopRight, 0, "rt"},
        {ptCorner, poRightBottom, 0, "rb"},  {ptCorner, poBottomLeft, 0, "lb"},
        {ptCorner, poLeftTop, 0, "lt"},      {ptCorner, poHorizontal, 0, ""},
        {ptTJunction, poHorizontal, 0, "lrt"}, {ptTJunction, poHorizontal, 90, "rtb"},
        {ptTJunction, poHorizontal, 180, "lrb"}, {ptTJunction, poHorizontal, 270, "ltb"},
    };
    for (const Case& c : cases) {
        TPipeCell cell;
        cell.setShape(c.type, c.orientation, c.angle);
        QString open;
        if (cell.OpenToLeft) open += u'l';
        if (cell.OpenToRight) open += u'r';
        if (cell.OpenToTop) open += u't';
        if (cell.OpenToBottom) open += u'b';
        EXPECT_EQ(open, QString::fromLatin1(c.open)) << c.type << " " << c.orientation << " " << c.angle;
    }
}

TEST(PipeRules, RotationsAndTheirInverse)
{
    TPipeCell corner;
    corner.setShape(ptCorner, poTopRight);
    const TPipeOrientation order[] = {poRightBottom, poBottomLeft, poLeftTop, poTopRight};
    for (const TPipeOrientation o : order) {
        corner.RotateClockwise();
        EXPECT_EQ(corner.Orientation, o);
    }
    for (TPipeType type : {ptStraight, ptCorner, ptTJunction}) {
        TPipeCell cell;
        cell.setShape(type, type == ptCorner ? poLeftTop : poVertical, 270);
        TPipeCell before = cell;
        cell.RotateClockwise();
        cell.RotateCounterClockwise();
        EXPECT_EQ(cell.Orientation, before.Orientation);
        EXPECT_EQ(cell.RandomTileVariation, before.RandomTileVariation);
        EXPECT_EQ(cell.OpenToLeft, before.OpenToLeft);
    }
    TPipeCell t;
    t.setShape(ptTJunction, poHorizontal, 270);
    t.RotateClockwise();
    EXPECT_EQ(t.RandomTileVariation, 0);
    EXPECT_EQ(t.TileIndex(), 3);
}

TEST(PipeRules, SpeedsOfLevels)
{
    // trunc(L/10 + 2); above 21 trunc(L/10 + that).
    struct Case {
        int level, speed;
    } cases[] = {{1, 2}, {9, 2}, {10, 3}, {21, 4}, {22, 6}, {30, 8}, {40, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(WaterFlowSpeedFor(c.level), c.speed) << c.level;
}

TEST(PipeRules, SpaceRaisesTheSpeedOnlyBelowTwelveAndBackspaceSlows)
{
    platform::FixedSeedRandom random(3);
    PipeGameRules game(random);
    struct Case {
        int before, after;
    } cases[] = {{10, 12}, {11, 13}, {12, 12}, {13, 13}, {2, 4}};
    for (const Case& c : cases) {
        game.WaterFlowSpeed = c.before;
        game.SpeedUp();
        EXPECT_EQ(game.WaterFlowSpeed, c.after) << c.before;
    }
    game.SlowDown();
    EXPECT_EQ(game.WaterFlowSpeed, 2);
}

TEST(PipeRules, LevelOneHasNoGapsAndItsSolutionRunsAlongTheKeys)
{
    platform::FixedSeedRandom random(7);
    PipeGameRules game(random);
    game.InitializeLevel(1);
    EXPECT_EQ(game.LevelKeys, QStringLiteral("asderfghjki"));
    EXPECT_EQ(game.bridgesAdded(), 0);
    EXPECT_TRUE(game.validated());
    EXPECT_FALSE(game.fellBack());
    ASSERT_TRUE(game.FirstCell);
    EXPECT_EQ(game.FirstCell->KeyChar, u'A');
    play(game, game.SolutionKeys());
    // A S D, up to E R, down to F, along G H J K, up to I; open to the right.
    const struct {
        char from, to;
        Direction way;
    } links[] = {{'A', 'S', dRight}, {'S', 'D', dRight}, {'D', 'E', dTop},   {'E', 'R', dRight}, {'R', 'F', dBottom},
                 {'F', 'G', dRight}, {'G', 'H', dRight}, {'H', 'J', dRight}, {'J', 'K', dRight}, {'K', 'I', dTop}};
    const auto back = [](Direction d) { return Direction((int(d) + 1) % 4 + 1); };
    for (const auto& l : links) {
        auto* a = game.GetCellForKey(QChar::fromLatin1(l.from));
        auto* b = game.GetCellForKey(QChar::fromLatin1(l.to));
        EXPECT_EQ(a->neighbour(l.way), b) << l.from << l.to;
        EXPECT_TRUE(a->opens(l.way) && b->opens(back(l.way))) << l.from << l.to;
    }
    EXPECT_TRUE(game.GetCellForKey(u'I')->OpenToRight);
    EXPECT_TRUE(game.GetCellForKey(u'A')->OpenToTop);
}

TEST(PipeRules, TheLastLevelsFindNoBridgeAndStaySolvable)
{
    // 0 -> q has no bridge; p -> l and . -> ; would bridge over ; and -,
    // which are path keys already: the path stays as it is.
    for (const int level : {23, 31, 40}) {
        platform::FixedSeedRandom random{quint32(level)};
        PipeGameRules game(random);
        game.InitializeLevel(level);
        EXPECT_EQ(game.LevelKeys, QStringLiteral("1234567890qwertyuioplkjhgfdsazxcvbnm,.;-"));
        EXPECT_EQ(game.bridgesAdded(), 0);
        EXPECT_TRUE(game.validated());
    }
}

TEST(PipeRules, AGapGetsItsBridgeCell)
{
    // Level 2: E D F G T... "G" (4,2) -> "T" (4,1) are side by side; level 9
    // "W E R T Y H" ... all side by side; a made-up path "AD" (0,2)->(2,2)
    // is bridged by S, A's right neighbour.
    platform::FixedSeedRandom random(1);
    PipeGameRules game(random);
    game.InitializeLevel(2, QStringLiteral("AD"));
    EXPECT_EQ(game.LevelKeys, QStringLiteral("ASD"));
    EXPECT_EQ(game.bridgesAdded(), 1);
    EXPECT_TRUE(game.validated());
}

TEST(PipeRules, AnUnsolvablePathFallsBackToTheShortestWay)
{
    // q (0,1) to 0 (9,0): no bridge, and a few helper corners never span
    // the board; the shortest path stands in, which the solver accepts.
    platform::FixedSeedRandom random(5);
    PipeGameRules game(random);
    game.InitializeLevel(1, QStringLiteral("q0"));
    EXPECT_TRUE(game.fellBack());
    EXPECT_TRUE(game.validated());
    EXPECT_EQ(game.LevelKeys.size(), 11);   // 9 columns and 1 row apart, both ends counted
    EXPECT_TRUE(sameKey(game.LevelKeys.front(), u'q'));
    EXPECT_EQ(game.LevelKeys.back(), u'0');
    quint32 now = 0;
    play(game, game.SolutionKeys());
    EXPECT_EQ(runWater(game, now), PipeGameRules::Step::Won);
}

TEST(PipeRules, EveryLevelIsSolvableAndItsSolutionWins)
{
    for (int level = 1; level <= 40; ++level)
        for (quint32 seed = 1; seed <= 20; ++seed) {
            platform::FixedSeedRandom random(seed * 7919u + quint32(level));
            PipeGameRules game(random);
            game.InitializeLevel(level);
            ASSERT_TRUE(game.validated()) << level << " " << seed;
            quint32 now = 0;
            game.StartClock(now);
            play(game, game.SolutionKeys());
            EXPECT_EQ(runWater(game, now), PipeGameRules::Step::Won) << level << " " << seed;
        }
}

TEST(PipeRules, LeakingWaterLosesTheLevel)
{
    platform::FixedSeedRandom random(2);
    PipeGameRules game(random);
    game.InitializeLevel(1, QStringLiteral("AS"));
    play(game, game.SolutionKeys());
    // S is the end: turned away from the right, the water has nowhere to go.
    auto* s = game.GetCellForKey(u'S');
    while (s->OpenToRight)
        s->RotateClockwise();
    quint32 now = 0;
    EXPECT_EQ(runWater(game, now), PipeGameRules::Step::Lost);
    EXPECT_TRUE(game.GameOver);
}

TEST(PipeRules, WaterTakesAHundredFramesAtSpeedTwoAndTwentyAtTwelve)
{
    for (const auto& [speed, frames] : {std::pair{2, 100}, std::pair{12, 20}}) {
        platform::FixedSeedRandom random(4);
        PipeGameRules game(random);
        game.InitializeLevel(1, QStringLiteral("AS"));
        play(game, game.SolutionKeys());
        game.WaterFlowSpeed = speed;
        quint32 now = 0;
        game.StartClock(now);
        auto* a = game.GetCellForKey(u'A');
        int n = 0;
        while (!a->WaterPassed && n < 1000) {
            now += kFrame;
            game.Frame(now);
            ++n;
        }
        EXPECT_EQ(n, frames) << speed;
    }
}

TEST(PipeRules, TurningAPipeWithWaterEarnsNothingAndKeepsThePassedWater)
{
    platform::FixedSeedRandom random(8);
    PipeGameRules game(random);
    game.InitializeLevel(1, QStringLiteral("ASDF"));
    play(game, game.SolutionKeys());
    quint32 now = 0;
    game.StartClock(now);
    auto* a = game.GetCellForKey(u'A');
    auto* s = game.GetCellForKey(u'S');
    while (!s->HasWater) {
        now += kFrame;
        game.Frame(now);
    }
    EXPECT_EQ(game.Press(u'a').points, 0);   // A holds water
    EXPECT_TRUE(a->WaterPassed);
    EXPECT_FALSE(a->IsLeaking);
    game.Press(u'a');
    game.Press(u'a');
    game.Press(u'a');
    EXPECT_EQ(game.Press(u'f').points, 1);   // F is dry and on the path
    game.Press(u'F');                        // Shift turns it back
    EXPECT_EQ(runWater(game, now), PipeGameRules::Step::Won);
}

TEST(PipeRules, TheLearnersLayoutLabelsAndTurnsTheCells)
{
    platform::FixedSeedRandom random(9);
    PipeGameRules game(random);
    std::array<QString, CellCount> plain, shifted;
    for (int y = 0; y < GridHeight; ++y)
        for (int x = 0; x < GridWidth; ++x) {
            plain[size_t(y * GridWidth + x)] = QString(QwertyAt(x, y)).toLower();
            shifted[size_t(y * GridWidth + x)] = QString(QwertyAt(x, y)).toUpper();
        }
    // An AZERTY-like swap: the Q key types "a", the A key types "q"; the
    // key of ";" types a dead accent (no character), the "1" key "&".
    plain[10] = QStringLiteral("a");
    shifted[10] = QStringLiteral("A");
    plain[20] = QStringLiteral("q");
    shifted[20] = QStringLiteral("Q");
    plain[29] = QString();
    shifted[29] = QString();
    plain[0] = QStringLiteral("&");
    shifted[0] = QStringLiteral("1");
    game.setLabels(plain, shifted);
    game.InitializeLevel(1);
    auto* q = game.GetCellAtGrid(0, 1);
    EXPECT_EQ(q->DisplayChar, QStringLiteral("a"));
    const struct {
        QChar typed;
        int x, y;
        bool ccw;
    } cases[] = {{u'a', 0, 1, false}, {u'A', 0, 1, true}, {u'q', 0, 2, false}, {u'&', 0, 0, false}, {u'1', 0, 0, true}};
    for (const auto& c : cases) {
        const PipeGameRules::Pressed pressed = game.Press(c.typed);
        EXPECT_EQ(pressed.cell, game.GetCellAtGrid(c.x, c.y)) << int(c.typed.unicode());
        EXPECT_EQ(pressed.counterClockwise, c.ccw) << int(c.typed.unicode());
    }
    // Keys that reach no cell turn nothing, not the QWERTY key of that name.
    std::vector<int> before;
    for (int i = 0; i < CellCount; ++i)
        before.push_back(game.cell(i).Orientation * 1000 + game.cell(i).RandomTileVariation);
    for (const QChar k : {u';', u'\u00b4', u'\u00e9', u'\t'})
        EXPECT_EQ(game.Press(k).cell, nullptr) << int(k.unicode());
    for (int i = 0; i < CellCount; ++i)
        EXPECT_EQ(game.cell(i).Orientation * 1000 + game.cell(i).RandomTileVariation, before[size_t(i)]);
}

TEST(PipeRules, TheSameSeedMakesTheSameLevel)
{
    QString boards[2];
    for (QString& board : boards) {
        platform::FixedSeedRandom random(42);
        PipeGameRules game(random);
        game.InitializeLevel(12);
        board = game.boardText();
    }
    EXPECT_EQ(boards[0], boards[1]);
    EXPECT_FALSE(boards[0].isEmpty());
}

} // namespace
