// WordTris played through the harness with key scripts on the script's
// clock: fall intervals and landing rows from the trace, a whole game whose
// score is worked out by hand, "Next" as the first key, a refused close that
// lets the game go on, and games without words.
#include "harness_runner.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

struct Frame {
    quint32 t = 0;
    QString word;
    int row = 0, pile = 0, interval = 0, points = 0;
};

// The "frame" lines of a trace.
QList<Frame> framesOf(const QString& out)
{
    static const QRegularExpression line(
        QStringLiteral("^t=(\\d+) frame word=\"([^\"]*)\" row=(\\d+) pile=(\\d+) level=\\S+ interval=(\\d+) points=(-?\\d+)"),
        QRegularExpression::MultilineOption);
    QList<Frame> frames;
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        frames << Frame{m.captured(1).toUInt(), m.captured(2), m.captured(3).toInt(), m.captured(4).toInt(),
                        m.captured(5).toInt(), m.captured(6).toInt()};
    }
    return frames;
}

QString writeWords(const editortest::Installation& install, const QByteArray& lines)
{
    const QString path = install.path() + QStringLiteral("/gamewords.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(lines);
    return path;
}

// The line of a WordTris drill of `minutes` on the word file.
QString wordTris(const QString& words, int minutes = 0)
{
    return QStringLiteral("EVENT=WORDTRIS;%1;%2").arg(minutes).arg(words);
}

TEST(WordTrisHarness, WordsFallRowByRowAndLandOnThePile)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "apple\r\n");
    const testsupport::CliRun run =
        runHarness(install, {"--line", wordTris(words), "--keys", "key space\nwait 40000", "--seed", "1", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<Frame> frames = framesOf(run.out);
    ASSERT_GT(frames.size(), 30) << run.out.toStdString();
    // The first word (level 1.65 after the first adjustment) passes rows 2 to 10
    // and lands at the next frame: a new word at the top, one in the pile.
    QList<int> rows;
    int i = 0;
    for (; i < frames.size() && frames[i].pile == 0 && frames[i].row != 1; ++i)
        rows << frames[i].row;
    EXPECT_EQ(rows, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10})) << run.out.toStdString();
    ASSERT_LT(i, frames.size());
    EXPECT_EQ(frames[i].row, 1);
    EXPECT_EQ(frames[i].pile, 1);
    // The second word falls at level 1: a five-letter word moves one row per
    // 1170 ms = round(100 * 1.3 * (5 + 4)).
    EXPECT_EQ(frames[i].interval, 1170);
    for (int k = i + 1; k < frames.size() && frames[k].pile == 1; ++k)
        EXPECT_EQ(frames[k].t - frames[k - 1].t, 1170u) << k;
    // With two in the pile a word shows in rows 1 to 8 and lands after row 8.
    int lastRowWithTwo = 0;
    bool landedOnTwo = false;
    for (int k = 1; k < frames.size(); ++k) {
        if (frames[k].pile == 2)
            lastRowWithTwo = std::max(lastRowWithTwo, frames[k].row);
        if (frames[k - 1].pile == 2 && frames[k].pile == 3)
            landedOnTwo = frames[k - 1].row == 8;
    }
    EXPECT_EQ(lastRowWithTwo, 8);
    EXPECT_TRUE(landedOnTwo);
}

TEST(WordTrisHarness, WholeGameScoresAndReachesTheTopTen)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "apple\r\n");
    // Thirteen words typed at once, each confirmed with "ready" + space
    // (6 characters) at the whole level: the level starts at 1 and rises by
    // 0.65 before each word finished high in the column, so the words score
    // 6 * (1+2+2+3+4+4+5+6+6+7+8+8+9) = 390. Then six words land and end it.
    QString keys = QStringLiteral("interval 100\nkey space\n");
    for (int w = 0; w < 13; ++w)
        keys += QStringLiteral("type apple \n");
    keys += QStringLiteral("wait 90000\nkey Return\n");
    const testsupport::CliRun run =
        runHarness(install, {"--line", wordTris(words, 5), "--keys", keys, "--seed", "1", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" format=GAME ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" completed=yes ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral(" score=390$"), QRegularExpression::MultilineOption)))
        << run.out.toStdString();
    EXPECT_EQ(run.out.count("sound=4"), 5);   // five landings sound, the sixth ends the game
    EXPECT_EQ(run.out.count("sound=2"), 1);
    EXPECT_TRUE(hasLine(run.out, "result page: top ten")) << run.out.toStdString();
    // A new list holds 930, 860, ... 370, 300: 390 takes place 9.
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("^top ten 9: .* \\| 390 \\| "),
                                                    QRegularExpression::MultilineOption)))
        << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, "top ten place=9 name box at row 9")) << run.out.toStdString();
}

TEST(WordTrisHarness, NextBeforeTheFirstKeyStartsLikeSpace)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "apple\r\ngrape\r\nlemon\r\n");
    const QStringList common{"--line", wordTris(words), "--seed", "4", "--trace"};
    const testsupport::CliRun bySpace = runHarness(install, common + QStringList{"--keys", "key space\nwait 5000"});
    const testsupport::CliRun byNext =
        runHarness(install, common + QStringList{"--keys", "click left\nwait 5000", "--click", "NextEventBtn"});
    ASSERT_EQ(bySpace.exitCode, 0);
    ASSERT_EQ(byNext.exitCode, 0);
    const auto gameLines = [](const QString& out) {
        QStringList lines;
        for (const QString& line : out.split(u'\n'))
            if (line.startsWith(QLatin1String("t=")))
                lines << line;
        return lines;
    };
    EXPECT_FALSE(gameLines(bySpace.out).isEmpty());
    EXPECT_EQ(gameLines(byNext.out), gameLines(bySpace.out)) << byNext.out.toStdString();
    EXPECT_TRUE(hasLine(byNext.out, "close=0")) << byNext.out.toStdString();   // it started, it did not leave
}

TEST(WordTrisHarness, RefusedCloseQueryResumesTheFrames)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "apple\r\n");
    // Locked exercises ask before a drill is left; "no" keeps the game.
    const testsupport::CliRun run =
        runHarness(install, {"--line", wordTris(words), "--keys", "key space\nwait 2000\nkey Escape\nwait 5000",
                             "--policy", "Exercise_Lock=1", "--answer", "no", "--seed", "1", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<Frame> frames = framesOf(run.out);
    ASSERT_FALSE(frames.isEmpty());
    // Escape came at 1000000 + 2000; frames go on after it, one interval apart.
    int after = 0;
    for (const Frame& f : frames)
        if (f.t > 1002000)
            ++after;
    EXPECT_GE(after, 4) << run.out.toStdString();
    EXPECT_EQ(frames.last().row, 8) << run.out.toStdString();   // 1 + 7 frames in 7 s at 1123 ms a row
    EXPECT_TRUE(hasLine(run.out, "close=0")) << run.out.toStdString();
}

TEST(WordTrisHarness, WithoutWordsTheGameEndsByItsPile)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString empty = writeWords(install, "\r\n   \r\n");
    for (const QString& source : {QStringLiteral("missing-words.txt"), empty}) {
        const testsupport::CliRun run = runHarness(
            install, {"--line", wordTris(source, 5), "--keys", "key space\nwait 90000\nkey Return", "--trace"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QList<Frame> frames = framesOf(run.out);
        ASSERT_FALSE(frames.isEmpty());
        for (const Frame& f : frames)
            EXPECT_TRUE(f.word == "n/a" || f.row == 0) << source.toStdString();
        EXPECT_EQ(frames.last().pile, 6) << run.out.toStdString();
        // 10 + 9 + 8 + 7 + 6 + 5 frames and not one more: nothing spins.
        EXPECT_EQ(frames.size(), 45) << run.out.toStdString();
        EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(" score=0")) << run.out.toStdString();
    }
}

TEST(WordTrisHarness, WithoutWordsTheGameEndsByItsTime)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // "n/a" can be typed like any word: typed in time (most of them; the
    // level rises until one falls faster than the script types), the pile
    // never fills and the one-minute budget ends the game.
    QString keys = QStringLiteral("interval 100\nkey space\n");
    for (int w = 0; w < 40; ++w)
        keys += QStringLiteral("type n/a \nwait 1500\n");
    keys += QStringLiteral("key Return\n");
    const testsupport::CliRun run =
        runHarness(install, {"--line", wordTris(QStringLiteral("missing-words.txt"), 1), "--keys", keys, "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<Frame> frames = framesOf(run.out);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_LT(frames.last().pile, 6) << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" typing=60 ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" completed=yes ")) << run.out.toStdString();
    EXPECT_EQ(run.out.count("sound=2"), 1);
    EXPECT_LT(run.out.count("sound=4"), 5);
    EXPECT_FALSE(run.out.contains(" score=0")) << run.out.toStdString();
}

} // namespace
