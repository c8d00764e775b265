// Bubbles and the ABC game played through the harness with key scripts on
// the script's clock: frames every 15 (30) ms, a whole game whose score is
// worked out from the traced bubbles, the end after six escapes with time
// left, the numeric keypad's characters, and the ABC game's points by the
// time, wrong keys and the end message with the total time.
#include "harness_runner.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

struct Bubble {
    QString cluster;
    double y = 0;
    int style = 0;
};

struct BubblesLine {
    quint32 t = 0;
    QString what;           // "frame" or "key 'c'"
    double level = 0;
    int escaped = 0, points = 0;
    QList<Bubble> columns;  // cluster empty: free column
};

QList<BubblesLine> bubblesTrace(const QString& out)
{
    static const QRegularExpression line(
        QStringLiteral("^t=(\\d+) (frame|key '.') level=(\\S+) escaped=(\\d+) points=(-?\\d+) pending=\"[^\"]*\" "
                       "bobs=\\d+ bubbles=\\[([^\\]]*)\\]$"),
        QRegularExpression::MultilineOption);
    QList<BubblesLine> lines;
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        BubblesLine l{m.captured(1).toUInt(), m.captured(2), m.captured(3).toDouble(), m.captured(4).toInt(),
                      m.captured(5).toInt(), {}};
        for (const QString& column : m.captured(6).split(u' ')) {
            const qsizetype at = column.lastIndexOf(u'@');
            if (at < 0) {
                l.columns << Bubble{};
                continue;
            }
            const qsizetype slash = column.lastIndexOf(u'/');
            l.columns << Bubble{column.left(at), column.mid(at + 1, slash - at - 1).toDouble(), column.mid(slash + 1).toInt()};
        }
        lines << l;
    }
    return lines;
}

QString bubbles(const QString& chars, int minutes = 5)
{
    return QStringLiteral("EVENT=BUBBLES;%1;keys;%2").arg(minutes).arg(chars);
}

TEST(BubblesHarness, FramesEvery15MsAndBubblesRiseInTenColumns)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const testsupport::CliRun run = runHarness(
        install, {"--line", bubbles(QStringLiteral("asdf")), "--keys", "key space\nwait 3000", "--seed", "2", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<BubblesLine> lines = bubblesTrace(run.out);
    ASSERT_GT(lines.size(), 150) << run.out.toStdString();
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].t - lines[i - 1].t, 15u) << i;
    // No bubble before two steps of 864 ms, the first one right after.
    int first = -1;
    for (qsizetype i = 0; i < lines.size() && first < 0; ++i)
        for (const Bubble& b : lines[i].columns)
            if (!b.cluster.isEmpty())
                first = int(i);
    ASSERT_GE(first, 0);
    EXPECT_GT(lines[first].t - lines[0].t, 1728u - 15u) << run.out.toStdString();
    EXPECT_LE(lines[first].t - lines[0].t, 1728u + 15u) << run.out.toStdString();
    EXPECT_EQ(lines[first].columns.size(), 10);
    // A normal bubble rises 0.45 pixels a frame from the bottom (419).
    for (qsizetype i = first; i + 1 < lines.size(); ++i)
        for (int c = 0; c < 10; ++c) {
            const Bubble& now = lines[i].columns[c];
            const Bubble& next = lines[i + 1].columns[c];
            if (!now.cluster.isEmpty() && next.cluster == now.cluster && now.style == 1) {
                EXPECT_NEAR(now.y - next.y, 0.45, 0.051) << i << " " << c;
            }
        }
    for (const BubblesLine& l : lines)
        for (const Bubble& b : l.columns)
            EXPECT_TRUE(b.cluster.isEmpty() || QStringLiteral("asdf").contains(b.cluster)) << b.cluster.toStdString();
}

TEST(BubblesHarness, WholeGameScoresWhatThePopsGiveAndEndsAfterSixEscapes)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // Twenty characters: no divisor. Each "a".."t" key pops the first
    // column showing it (or costs 2 x level when none does).
    QString keys = QStringLiteral("key space\n");
    const QString chars = QStringLiteral("abcdefghijklmnopqrst");
    for (int i = 0; i < 16; ++i)
        keys += QStringLiteral("wait 1900\ntype %1\n").arg(chars[(i * 7) % 20]);
    keys += QStringLiteral("wait 120000\nkey Return\n");
    const testsupport::CliRun run =
        runHarness(install, {"--line", bubbles(chars), "--keys", keys, "--seed", "5", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<BubblesLine> lines = bubblesTrace(run.out);
    ASSERT_FALSE(lines.isEmpty()) << run.out.toStdString();
    // The score by hand from the state before each key: a popped bubble of
    // style s at level L gives 2 trunc(L) + 3, 8 or 13; a key that begins
    // no bubble's cluster takes 2 trunc(L), never below 0.
    int expected = 0, pops = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].what.startsWith(QLatin1String("key")))
            continue;
        const BubblesLine& before = lines[i - 1];
        if (before.escaped >= 6) {
            EXPECT_EQ(lines[i].points, expected);   // keys after the end change nothing
            continue;
        }
        const QString typed = lines[i].what.mid(5, 1);
        const int level = int(before.level);
        int change = -std::min(expected, 2 * level);
        for (const Bubble& b : before.columns)
            if (b.cluster == typed) {
                change = 2 * level + (b.style == 3 ? 13 : b.style == 2 ? 8 : 3);
                ++pops;
                break;
            }
        expected += change;
        EXPECT_EQ(lines[i].points, expected) << lines[i].t;
    }
    EXPECT_GE(pops, 4) << run.out.toStdString();
    EXPECT_GT(expected, 0);
    // Six escapes end it, long before its five minutes.
    EXPECT_EQ(lines.last().escaped, 6);
    EXPECT_LT(lines.last().t - lines.first().t, 120000u);
    EXPECT_EQ(run.out.count("sound=4"), 5);   // five escapes sound, the sixth ends the game
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" format=GAME ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral(" score=%1$").arg(expected),
                                                    QRegularExpression::MultilineOption)))
        << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, "result page: top ten")) << run.out.toStdString();
}

TEST(BubblesHarness, WrongKeyWithOnePointCostsThatPoint)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // "z" is no character in play: each costs 2 x level, never below 0.
    const testsupport::CliRun run = runHarness(
        install, {"--line", bubbles(QStringLiteral("asdfg")), "--keys", "key space\nwait 500\ntype zz", "--seed", "1", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<BubblesLine> lines = bubblesTrace(run.out);
    int keys = 0;
    for (const BubblesLine& l : lines)
        if (l.what == QLatin1String("key 'z'")) {
            EXPECT_EQ(l.points, 0);
            ++keys;
        }
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(run.out.count("sound=3"), 2);
}

TEST(BubblesHarness, KeypadCourseShowsOnlyKeypadKeys)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // The learner's studied keys are letters, which the keypad cannot type:
    // its own characters take their place.
    const testsupport::CliRun run =
        runHarness(install, {"--line", QStringLiteral("EVENT=BUBBLES;5;none"), "--keyboard", "numpad.kbd", "--keys",
                             "key space\nwait 20000", "--seed", "3", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QList<BubblesLine> lines = bubblesTrace(run.out);
    ASSERT_FALSE(lines.isEmpty()) << run.out.toStdString();
    int shown = 0;
    for (const BubblesLine& l : lines)
        for (const Bubble& b : l.columns)
            if (!b.cluster.isEmpty()) {
                ++shown;
                EXPECT_TRUE(QStringLiteral("/*-789+456123\r0.,").contains(b.cluster)) << b.cluster.toStdString();
            }
    EXPECT_GT(shown, 0);
}

// ---------------------------------------------------------------- ABC

struct AbcLine {
    quint32 t = 0;
    QString what;
    int next = 0, placed = 0, of = 0, points = 0, size = 0;
    qint64 elapsed = 0;
};

QList<AbcLine> abcTrace(const QString& out)
{
    static const QRegularExpression line(
        QStringLiteral("^t=(\\d+) (frame|key '.') next=(\\d+) placed=(\\d+) of=(\\d+) elapsed=(\\d+) points=(-?\\d+) "
                       "pending=\"[^\"]*\" bobs=\\d+ size=(\\d+)$"),
        QRegularExpression::MultilineOption);
    QList<AbcLine> lines;
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        lines << AbcLine{m.captured(1).toUInt(), m.captured(2), m.captured(3).toInt(), m.captured(4).toInt(),
                         m.captured(5).toInt(), m.captured(7).toInt(), m.captured(8).toInt(), m.captured(6).toLongLong()};
    }
    return lines;
}

QString abcLine(const QString& chars, int minutes = 5)
{
    return QStringLiteral("EVENT=ABC;%1;keys;%2").arg(minutes).arg(chars);
}

TEST(AbcHarness, AlphabetAt45SecondsScoresHalfAndTheEndShowsTheTime)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // 45 s after the start the letters come at once: each but the last
    // (which ends the game) scores round(100 x (1 - 45000 / 90000)) = 50.
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const testsupport::CliRun run = runHarness(
        install, {"--line", abcLine(alphabet), "--keys",
                  QStringLiteral("interval 0\nkey space\nwait 45000\ntype %1\nwait 500\nkey Return").arg(alphabet),
                  "--seed", "1", "--trace", "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<AbcLine> lines = abcTrace(run.out);
    ASSERT_FALSE(lines.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(lines.first().of, 26);
    EXPECT_EQ(lines.first().size, 40);
    // Frames every 30 ms while it runs; all 26 placed long before 45 s.
    EXPECT_EQ(lines[1].t - lines[0].t, 30u);
    int keys = 0;
    for (const AbcLine& l : lines)
        if (l.what.startsWith(QLatin1String("key"))) {
            ++keys;
            EXPECT_EQ(l.placed, 26);
            EXPECT_EQ(l.elapsed, 45000);
        }
    EXPECT_EQ(keys, 26);
    EXPECT_EQ(lines.last().next, 27);
    EXPECT_EQ(lines.last().points, 25 * 50);
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral(" score=1250$"), QRegularExpression::MultilineOption)))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" format=GAME ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Time: 00:45.000"))) << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, "result page: top ten")) << run.out.toStdString();
}

TEST(AbcHarness, LateLettersAndWrongKeysTakePointsNeverBelowZero)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // "a" at 1 s: round(150 x (1 - 1/90)) = 148; "x" costs 100; "b" at
    // 100 s: round(150 x (1 - 100/90)) = -17; "y", "z" wrong: 31 - 100 -> 0.
    const testsupport::CliRun run = runHarness(
        install, {"--line", abcLine(QStringLiteral("abcd")), "--keys",
                  "interval 0\nkey space\nwait 1000\ntype ax\nwait 99000\ntype byz\nwait 100", "--seed", "1", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<int> points;
    for (const AbcLine& l : abcTrace(run.out))
        if (l.what.startsWith(QLatin1String("key")))
            points << l.points;
    EXPECT_EQ(points, (QList<int>{148, 48, 31, 0, 0})) << run.out.toStdString();
    EXPECT_EQ(run.out.count("sound=3"), 3);
}

TEST(AbcHarness, FiftyClustersMakeSmallerBubbles)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    QString fifty;
    for (int i = 0; i < 50; ++i)
        fifty += QChar(0x0100 + i);
    for (auto [chars, size] : {std::pair{fifty, 25}, {QStringLiteral("abcdefghij"), 40}}) {
        const testsupport::CliRun run = runHarness(
            install, {"--line", abcLine(chars), "--keys", "key space\nwait 6000", "--seed", "1", "--trace"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QList<AbcLine> lines = abcTrace(run.out);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.last().size, size);
        EXPECT_EQ(lines.last().placed, int(chars.size()));   // one each 86.4 ms: all within 6 s
    }
}

} // namespace
