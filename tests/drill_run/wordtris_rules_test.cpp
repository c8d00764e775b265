// The rules of WordTris without a page: levels, fall intervals, landing,
// the end of the game, typing, confirming and scoring, and where the typed
// part of a Devanagari word may end. Expected values are worked out by hand
// from the game's formulas.
#include "drill_run/wordtris_rules.h"

#include <gtest/gtest.h>

namespace {

using drill_run::WordTrisGame;
namespace wt = drill_run::wordtris;

TEST(WordTrisRules, AdjustLevel)
{
    struct Case {
        double level;
        int pile, lastEndRow;
        double expected;
    } cases[] = {
        {1, 0, 11, 1},             // landed: -2, never below 1
        {5.5, 4, 11, 3.5},
        {1, 0, 0, 1.65},           // finished high: +0.65
        {1, 0, 3, 1.65},
        {2, 2, 1, 2.65},           // 1 < 4 - 2
        {1, 0, 4, 1 + 0.18 + 0.47 * 5.0 / 9.0},    // p = 5/9 of the way
        {2, 2, 2, 2 + 0.18 + 0.47 * 5.0 / 7.0},
        {1, 0, 10, 1 + 0.18 - 0.47 / 9.0},         // the lowest row: p below 0
        {14.9, 0, 1, 15},          // never above 15
    };
    for (const Case& c : cases)
        EXPECT_NEAR(wt::AdjustLevel(c.level, c.pile, c.lastEndRow), c.expected, 1e-9)
            << c.level << " " << c.pile << " " << c.lastEndRow;
}

TEST(WordTrisRules, WordInterval)
{
    struct Case {
        double level;
        int length;
        quint32 expected;
    } cases[] = {
        {1, 5, 1170},       // 1.3 * 9 * 100
        {14, 5, 225},       // 0.25 * 9 * 100
        {1, 0, 520},
        {15, 5, 152},       // (1.3 - 1.05 * 14 / 13) * 900 = 152.3
        {1.65, 5, 1123},    // 1.2475 * 900 = 1122.75
        {2.65, 3, 817},     // (1.3 - 1.05 * 1.65 / 13) * 700 = 816.7
    };
    for (const Case& c : cases)
        EXPECT_EQ(wt::WordInterval(c.level, c.length), c.expected) << c.level << " " << c.length;
}

TEST(WordTrisRules, WordLandsOnThePile)
{
    struct Case {
        int pile;
        int lastShownRow;
    } cases[] = {{0, 10}, {2, 8}, {5, 5}};
    for (const Case& c : cases) {
        WordTrisGame game(QStringLiteral("ready"));
        for (int i = 0; i < c.pile; ++i)
            game.BottomWordsList << QStringLiteral("old%1").arg(i);
        game.NewWord(QStringLiteral("word"));
        EXPECT_EQ(game.curWordPosition, 1);
        for (int row = 2; row <= c.lastShownRow; ++row) {
            ASSERT_EQ(game.Frame(), WordTrisGame::Fall::Moved) << c.pile << " row " << row;
            EXPECT_EQ(game.curWordPosition, row);
            EXPECT_EQ(game.Rows()[size_t(row - 1)], "word");
        }
        const WordTrisGame::Fall last = game.Frame();
        EXPECT_EQ(last, c.pile == 5 ? WordTrisGame::Fall::GameOver : WordTrisGame::Fall::Landed) << c.pile;
        EXPECT_EQ(game.curWordPosition, 0);
        EXPECT_EQ(game.LastEndRow, 11);
        ASSERT_EQ(game.BottomWordsList.size(), c.pile + 1);
        // The pile from the bottom up: the first landed word lowest.
        EXPECT_EQ(game.Rows()[9], c.pile ? "old0" : "word");
        EXPECT_EQ(game.Rows()[size_t(9 - c.pile)], "word");
    }
}

TEST(WordTrisRules, SixthLandedWordEndsTheFifthLowersTheLevel)
{
    WordTrisGame game(QStringLiteral("ready"));
    game.CurLevel = 2;
    QList<double> levels;
    for (int word = 1; word <= 6; ++word) {
        game.NewWord(QStringLiteral("w"));
        levels << game.CurLevel;
        WordTrisGame::Fall fall = WordTrisGame::Fall::Moved;
        while (fall == WordTrisGame::Fall::Moved)
            fall = game.Frame();
        EXPECT_EQ(fall, word == 6 ? WordTrisGame::Fall::GameOver : WordTrisGame::Fall::Landed) << word;
    }
    // The first word: LastEndRow 0 (nothing finished yet) gives +0.65; each
    // later one follows a landing: -2, never below 1.
    EXPECT_NEAR(levels[0], 2.65, 1e-9);
    EXPECT_NEAR(levels[1], 1, 1e-9);
    EXPECT_NEAR(levels[5], 1, 1e-9);

    WordTrisGame high(QStringLiteral("ready"));
    high.CurLevel = 5.5;
    high.LastEndRow = 11;
    high.BottomWordsList = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                            QStringLiteral("e")};
    high.NewWord(QStringLiteral("x"));   // after the fifth landed word
    EXPECT_NEAR(high.CurLevel, 3.5, 1e-9);
}

TEST(WordTrisRules, TypingConfirmingAndScoring)
{
    WordTrisGame game(QStringLiteral("ready"));
    game.CurLevel = 3.7 - 0.65;   // the new word raises it to 3.7: whole level 3
    game.NewWord(QStringLiteral("cat"));
    ASSERT_NEAR(game.CurLevel, 3.7, 1e-9);
    game.Frame();
    game.Frame();   // row 3
    EXPECT_EQ(game.Target(), "cat ");
    WordTrisGame::Typed t = game.Key(u'c', 0);
    EXPECT_TRUE(t.right);
    EXPECT_EQ(game.charPosition, 2);
    // A wrong key with 200 points or less costs nothing; above, twice the level.
    t = game.Key(u'x', 200);
    EXPECT_FALSE(t.right);
    EXPECT_EQ(t.pointsChange, 0);
    t = game.Key(u'x', 201);
    EXPECT_EQ(t.pointsChange, -6);
    EXPECT_EQ(game.TypingProblems, 2);
    game.Key(u'a', 0);
    t = game.Key(u't', 0);
    // The last letter: the confirmation shows, only its space left; no points yet.
    EXPECT_TRUE(t.confirming);
    EXPECT_FALSE(t.finished);
    EXPECT_EQ(t.pointsChange, 0);
    EXPECT_EQ(game.CurrentWord, "ready");
    EXPECT_EQ(game.charPosition, 6);
    EXPECT_EQ(game.Rows()[2], "ready");
    // A letter now is wrong; only the space confirms.
    EXPECT_FALSE(game.Key(u'y', 0).right);
    t = game.Key(u' ', 0);
    EXPECT_TRUE(t.finished);
    EXPECT_EQ(t.pointsChange, 6 * 3);   // "ready " at whole level 3
    EXPECT_EQ(t.finishedWord, "cat");
    EXPECT_EQ(t.problem, 2);            // it had wrong keys
    EXPECT_EQ(game.LastEndRow, 3);
    EXPECT_EQ(game.TypingProblems, 0);

    game.NewWord(QStringLiteral("ox"));
    game.Key(u'o', 0);
    game.Key(u'x', 0);
    t = game.Key(u' ', 0);
    EXPECT_TRUE(t.finished);
    EXPECT_EQ(t.problem, 0);
}

TEST(WordTrisRules, DevanagariSplitKeepsSignsWithTheirLetters)
{
    const QString namaste = QString::fromUtf16(u"\u0928\u092E\u0938\u094D\u0924\u0947");   // न म स ् त े
    const QString ki = QString::fromUtf16(u"\u0915\u093F");                                  // क ि
    struct Case {
        QString word;
        int position;
        int expected;
    } cases[] = {
        {namaste, 1, 1},  {namaste, 2, 2},  {namaste, 3, 3},
        {namaste, 4, 3},    // the virama after स stays with it
        {namaste, 5, 5},
        {namaste, 6, 5},    // the vowel sign after त stays with it
        {namaste, 7, 7},  {namaste, 0, 1},  {namaste, 99, 7},
        {ki, 2, 1},       {QStringLiteral("abc"), 2, 2}, {QStringLiteral("abc"), 4, 4},
    };
    for (const Case& c : cases) {
        const int split = wt::SplitPoint(c.word, c.position);
        EXPECT_EQ(split, c.expected) << c.position;
        // The rest never starts with a sign.
        if (split >= 2 && split <= c.word.size())
            EXPECT_FALSE(wt::isDevanagariSign(c.word[split - 1])) << c.position;
    }
    EXPECT_TRUE(wt::isDevanagari(namaste));
    EXPECT_FALSE(wt::isDevanagari(QStringLiteral("abc")));
}

} // namespace
