// Clouds and the cloud race played through the harness with key scripts on
// the script's clock: the drift at level 1 (25 ms a frame, a cloud every 90
// frames, the first one a bonus cloud showing its word), whole games whose
// scores are worked out by hand, the silent sixth miss, and the race's
// frames, its points (golden, rocket, plain, doubled), its end by time and
// its end message.
#include "harness_runner.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

QString writeWords(const editortest::Installation& install, const QByteArray& lines)
{
    const QString path = install.path() + QStringLiteral("/cloudwords.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(lines);
    return path;
}

// ---------------------------------------------------------------- Clouds

struct Cloud {
    QChar kind;         // N plain, T thunder, B bonus
    QString word;
    int typed = 1;      // next character, 1-based
    int x = 0, y = 0, state = 0;
};

struct CloudsLine {
    quint32 t = 0;
    QString what;       // "frame" or "key '<c>'"
    double level = 0;
    int interval = 0, points = 0, missed = 0, breaks = 0, focus = 0;
    QList<Cloud> clouds;
};

QList<CloudsLine> cloudsTrace(const QString& out)
{
    // Line by line: a traced Enter key is a carriage return inside its line.
    static const QRegularExpression line(
        QStringLiteral("^t=(\\d+) (frame|key '[\\s\\S]') level=(\\S+) interval=(\\d+) points=(-?\\d+) missed=(\\d+) "
                       "breaks=(\\d) focus=(-?\\d+) clouds=\\[([^\\]]*)\\]$"));
    static const QRegularExpression cloud(QStringLiteral("([NTB])\"([^\"]*)\"\\+(\\d+)@(-?\\d+),(-?\\d+)/(\\d)"));
    QList<CloudsLine> lines;
    for (const QString& text : out.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        CloudsLine l{m.captured(1).toUInt(), m.captured(2), m.captured(3).toDouble(), m.captured(4).toInt(),
                     m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).toInt(), {}};
        for (auto it = cloud.globalMatch(m.captured(9)); it.hasNext();) {
            const QRegularExpressionMatch c = it.next();
            l.clouds << Cloud{c.captured(1)[0], c.captured(2), c.captured(3).toInt(), c.captured(4).toInt(),
                              c.captured(5).toInt(), c.captured(6).toInt()};
        }
        lines << l;
    }
    return lines;
}

QString clouds(const QString& words, int minutes = 10)
{
    return QStringLiteral("EVENT=CLOUDS;%1;%2").arg(minutes).arg(words);
}

TEST(CloudsHarness, LevelOneDriftsAt25MsWithACloudEvery90Frames)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "sun\r\nrain\r\n");
    const testsupport::CliRun run =
        runHarness(install, {"--line", clouds(words), "--keys", "key space\nwait 9000", "--seed", "3", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<CloudsLine> lines = cloudsTrace(run.out);
    ASSERT_GT(lines.size(), 300) << run.out.left(3000).toStdString();
    // The first frame: one bonus cloud at the right edge, its word showing.
    int first = 0;
    while (first < lines.size() && lines[first].what != QLatin1String("frame"))
        ++first;
    ASSERT_LT(first, lines.size());
    ASSERT_EQ(lines[first].clouds.size(), 1);
    EXPECT_EQ(lines[first].clouds[0].kind, u'B');
    EXPECT_EQ(lines[first].clouds[0].x, 778);
    EXPECT_EQ(lines[first].clouds[0].state, 3);
    EXPECT_TRUE(lines[first].clouds[0].word == "sun" || lines[first].clouds[0].word == "rain");
    EXPECT_EQ(lines[first].interval, 25);
    // 25 ms a frame, one pixel each; a new cloud every 90 frames.
    int frames = 0;
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        if (lines[i].what != QLatin1String("frame"))
            continue;
        ++frames;
        EXPECT_EQ(lines[i].t - lines[i - 1].t, 25u) << i;
        EXPECT_EQ(lines[i].clouds[0].x, lines[i - 1].clouds[0].x - 1) << i;
        EXPECT_EQ(lines[i].clouds.size(), 1 + frames / 90) << i;
    }
    // 150 ms after the starting key (the script's pause after a key), then 9 s.
    EXPECT_EQ(frames, (150 + 9000) / 25);
    // Words show only once their cloud has passed its line.
    for (const CloudsLine& l : lines)
        for (const Cloud& c : l.clouds)
            if (c.kind == u'N')
                EXPECT_EQ(c.state, 1);
}

TEST(CloudsHarness, WholeGameEndsAfterSixMissedThunderCloudsWithoutTheLastSound)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "sun\r\n");
    // The first cloud's word at once: 3 (bonus) x 1 (level) x 3 letters = 9.
    // Then wrong keys (nothing lost at 9 points) and nothing else: six
    // thunder clouds get away.
    const testsupport::CliRun run =
        runHarness(install, {"--line", clouds(words), "--keys",
                             "key space\nwait 200\ntype sun\nkey Return\nwait 3000\ntype xx\nwait 200000\nkey Return",
                             "--seed", "5", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<CloudsLine> lines = cloudsTrace(run.out);
    ASSERT_FALSE(lines.isEmpty()) << run.out.left(3000).toStdString();
    int confirmed = -1;
    for (int i = 0; i < lines.size() && confirmed < 0; ++i)
        if (lines[i].what == QLatin1String("key '\r'"))
            confirmed = i;
    ASSERT_GT(confirmed, 0);
    EXPECT_EQ(lines[confirmed].points, 9);
    // The bonus cloud typed when its word showed: the level rises by 0.7.
    EXPECT_DOUBLE_EQ(lines[confirmed].level, 1.7);
    for (const CloudsLine& l : lines)
        if (l.what == QLatin1String("key 'x'"))
            EXPECT_EQ(l.points, 9);
    EXPECT_EQ(run.out.count("sound=3"), 2);
    EXPECT_EQ(lines.last().missed, 6);
    EXPECT_EQ(lines.last().points, 9);
    // Five misses sound, the sixth ends the game silently.
    EXPECT_EQ(run.out.count("sound=4"), 5);
    // The lamps count every miss; the level never slows the drift below 25 ms
    // while it stays below 3.
    for (const CloudsLine& l : lines)
        if (l.level < 3)
            EXPECT_EQ(l.interval, 25) << l.t;
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.right(2000).toStdString();
    EXPECT_TRUE(run.out.contains(" format=GAME ")) << run.out.right(2000).toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral(" score=9$"), QRegularExpression::MultilineOption)))
        << run.out.right(2000).toStdString();
}

TEST(CloudsHarness, ThunderWordTypedAtItsLevelAndBackspaceReachesTheLast)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "sun\r\n");
    // A first run without keys shows when the first thunder cloud shows its
    // word and where it stands in the list.
    const testsupport::CliRun probe =
        runHarness(install, {"--line", clouds(words), "--keys", "key space\nwait 25000", "--seed", "7", "--trace"});
    ASSERT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    const QList<CloudsLine> seen = cloudsTrace(probe.out);
    quint32 start = 0, shown = 0;
    int index = -1, count = 0;
    for (const CloudsLine& l : seen) {
        if (start == 0 && l.what == QLatin1String("frame"))
            start = l.t;
        for (int i = 0; i < l.clouds.size() && index < 0; ++i)
            if (l.clouds[i].kind == u'T' && l.clouds[i].state == 3) {
                index = i;
                count = int(l.clouds.size());
                shown = l.t;
            }
        if (index >= 0)
            break;
    }
    ASSERT_GE(index, 1) << probe.out.left(3000).toStdString();
    // The same game: at that moment Backspace from the first cloud goes to
    // the last, more Backspaces walk back to the thunder cloud; its word
    // is typed and confirmed with Return.
    QString keys = QStringLiteral("key space\nwait %1\ninterval 1\n").arg(shown - start + 50);
    for (int i = count - 1; i >= index; --i)
        keys += QStringLiteral("key BackSpace\n");
    keys += QStringLiteral("type sun\nkey Return\nwait 2000\n");
    const testsupport::CliRun run =
        runHarness(install, {"--line", clouds(words), "--keys", keys, "--seed", "7", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<CloudsLine> lines = cloudsTrace(run.out);
    int firstBackspace = -1, confirm = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (firstBackspace < 0 && lines[i].what == QLatin1String("key '\b'"))
            firstBackspace = i;
        if (confirm < 0 && lines[i].what == QLatin1String("key '\r'"))
            confirm = i;
    }
    ASSERT_GT(firstBackspace, 0) << run.out.left(3000).toStdString();
    ASSERT_GT(confirm, firstBackspace);
    EXPECT_EQ(lines[firstBackspace - 1].focus, 0);
    EXPECT_EQ(lines[firstBackspace].focus, lines[firstBackspace].clouds.size() - 1);
    const CloudsLine& before = lines[confirm - 1];
    ASSERT_LT(before.focus, before.clouds.size());
    const Cloud& target = before.clouds[before.focus];
    EXPECT_EQ(target.kind, u'T');
    EXPECT_EQ(target.state, 3);
    EXPECT_EQ(target.typed, 4);
    // A thunder word scores its length times the whole level.
    EXPECT_EQ(lines[confirm].points, 3 * int(before.level)) << before.level;
    EXPECT_EQ(lines[confirm].clouds.size(), before.clouds.size() - 1);
    EXPECT_GT(lines[confirm].level, before.level);
    EXPECT_EQ(run.out.count("sound=3"), 0);
}

// ---------------------------------------------------------------- the race

struct RaceCloud {
    QChar kind;         // N plain, R rocket, G golden
    QString word;
    int typed = 1;
    int points = 0;
    QString power;
};

struct RaceLine {
    quint32 t = 0;
    QString what;
    int timer = 0, words = 0, spawned = 0, points = 0, focus = 0, doubled = 0;
    QList<RaceCloud> clouds;
};

QList<RaceLine> raceTrace(const QString& out)
{
    static const QRegularExpression line(
        QStringLiteral("^t=(\\d+) (frame|key '[\\s\\S]') timer=(-?\\d+) difficulty=\\S+ spawn=\\S+ base=\\S+ words=(\\d+) "
                       "spawned=(\\d+) missed=\\d+ points=(-?\\d+) focus=(-?\\d+) slow=\\d+ double=(\\d+) "
                       "clouds=\\[([^\\]]*)\\]$"));
    static const QRegularExpression cloud(
        QStringLiteral("([NRG])\"([^\"]*)\"\\+(\\d+)@\\S+?,\\S+?v\\S+?\\$(\\d+)(\\*\\w+)?"));
    QList<RaceLine> lines;
    for (const QString& text : out.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        RaceLine l{m.captured(1).toUInt(), m.captured(2), m.captured(3).toInt(), m.captured(4).toInt(),
                   m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).toInt(), {}};
        for (auto it = cloud.globalMatch(m.captured(9)); it.hasNext();) {
            const QRegularExpressionMatch c = it.next();
            l.clouds << RaceCloud{c.captured(1)[0], c.captured(2), c.captured(3).toInt(), c.captured(4).toInt(),
                                  c.captured(5)};
        }
        lines << l;
    }
    return lines;
}

TEST(CloudRaceHarness, WholeRaceScoresItsCloudsAndEndsByTime)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // Every cloud says "go": "g" picks the first cloud still untouched (or
    // the focused one), "o" finishes it.
    const QString words = writeWords(install, "go\r\n");
    QString keys = QStringLiteral("key space\n");
    for (int i = 0; i < 40; ++i)
        keys += QStringLiteral("wait 1400\ntype go\n");
    keys += QStringLiteral("wait 10000\nkey Return\n");
    const testsupport::CliRun run = runHarness(
        install, {"--line", QStringLiteral("EVENT=CLOUDRACE;5;%1").arg(words), "--keys", keys, "--seed", "4", "--trace",
                  "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<RaceLine> lines = raceTrace(run.out);
    ASSERT_GT(lines.size(), 1000) << run.out.left(3000).toStdString();
    // Frames every 16 ms, each taking one sixtieth of a second off the race.
    int frames = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].what == QLatin1String("frame") && lines[i - 1].what == QLatin1String("frame")
            && lines[i].timer > 0) {
            EXPECT_EQ(lines[i].t - lines[i - 1].t, 16u) << i;
            EXPECT_EQ(lines[i - 1].timer - lines[i].timer, 1) << i;
            ++frames;
        }
    EXPECT_GT(frames, 3000);
    // The score by hand: each finished word gives its cloud's points, twice
    // while double points run.
    int expected = 0, finished = 0, golden = 0, rockets = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].words == lines[i - 1].words)
            continue;
        const RaceLine& before = lines[i - 1];
        ASSERT_EQ(lines[i].what, QLatin1String("key 'o'")) << i;
        ASSERT_GE(before.focus, 0);
        const RaceCloud& done = before.clouds[before.focus];
        EXPECT_EQ(done.typed, 2);
        const int base = done.kind == u'G' ? 7 * 2 : done.kind == u'R' ? 5 * 2 : 2 * 2;
        EXPECT_EQ(done.points, base);
        expected += base * (before.doubled > 0 ? 2 : 1);
        golden += done.kind == u'G' ? 1 : 0;
        rockets += done.kind == u'R' ? 1 : 0;
        ++finished;
        EXPECT_EQ(lines[i].points, expected) << lines[i].t;
        EXPECT_EQ(lines[i].focus, -1);
    }
    EXPECT_GE(finished, 30);
    EXPECT_GT(golden + rockets, 0);
    // The race ends by time: then nothing moves, keys change nothing.
    EXPECT_EQ(lines.last().timer, -100);
    EXPECT_EQ(lines.last().points, expected);
    const RaceLine& last = lines.last();
    const double success = 100.0 * last.words / last.spawned;
    EXPECT_TRUE(run.out.contains(QStringLiteral("Success Rate: %1%").arg(QString::asprintf("%.1f", success))))
        << run.out.right(4000).toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("GAME OVER. Press Enter."))) << run.out.right(4000).toStdString();
    EXPECT_TRUE(run.out.contains(" format=GAME ")) << run.out.right(2000).toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral(" score=%1$").arg(expected),
                                                    QRegularExpression::MultilineOption)))
        << run.out.right(2000).toStdString();
}

TEST(CloudRaceHarness, ShiftedLettersTypeLowerCaseWordsAndStrayKeysCostNothing)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "go\r\n");
    // The first cloud comes after 1/0.6 s; "GO" typed with Shift finishes
    // it, "z" matches no cloud.
    const testsupport::CliRun run = runHarness(
        install, {"--line", QStringLiteral("EVENT=CLOUDRACE;5;%1").arg(words), "--keys", "key space\nwait 2500\ntype zGO",
                  "--seed", "6", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<RaceLine> lines = raceTrace(run.out);
    int stray = -1, finished = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].what == QLatin1String("key 'z'"))
            stray = i;
        if (lines[i].what == QLatin1String("key 'O'"))
            finished = i;
    }
    ASSERT_GT(stray, 0) << run.out.left(3000).toStdString();
    ASSERT_GT(finished, stray);
    EXPECT_EQ(lines[stray].points, 0);
    EXPECT_EQ(lines[stray].clouds.size(), lines[stray - 1].clouds.size());
    EXPECT_EQ(lines[finished].words, 1);
    const RaceLine& before = lines[finished - 1];
    ASSERT_GE(before.focus, 0);
    EXPECT_EQ(lines[finished].points, before.clouds[before.focus].points);
    EXPECT_EQ(run.out.count("sound=3"), 1);
    EXPECT_EQ(run.out.count("sound=1"), 1);
}

TEST(CloudRaceHarness, ReturnAfterTheRaceGivesTheGameResult)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString words = writeWords(install, "go\r\n");
    // Nothing typed: every cloud falls out; the score is 0 and the success
    // rate 0.0 %.
    const testsupport::CliRun run = runHarness(
        install, {"--line", QStringLiteral("EVENT=CLOUDRACE;5;%1").arg(words), "--keys",
                  "key space\nwait 61000\ntype xyz\nkey Return", "--seed", "2", "--trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<RaceLine> lines = raceTrace(run.out);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().timer, -100);
    EXPECT_EQ(lines.last().points, 0);
    EXPECT_GT(lines.last().spawned, 20);
    // The race's sounds: "Keep practicing!", and nothing for keys after the end.
    EXPECT_EQ(run.out.count("sound=4"), 1);
    EXPECT_EQ(run.out.count("sound=3"), 0);
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.right(2000).toStdString();
    EXPECT_TRUE(run.out.contains(" format=GAME ")) << run.out.right(2000).toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral(" score=0$"), QRegularExpression::MultilineOption)));
}

} // namespace
