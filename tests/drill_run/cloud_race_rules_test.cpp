// The rules of the cloud race without a page: the difficulty checks and
// their names, the panel's seconds and words per minute, the word buffer
// and the choice of words by first letter, cloud kinds and points, letters
// matched without case, power-ups, clouds falling out, the race's length and
// the end message. Expected values are worked out by hand.
#include "drill_run/cloud_race_rules.h"

#include "support/platform/scripted_random.h"

#include <gtest/gtest.h>

namespace {

using drill_run::CloudRace;
namespace cr = drill_run::cloudrace;

constexpr int kWidth = 736, kHeight = 419;

drill_run::CloudMeasure measure()
{
    drill_run::CloudMeasure m;
    m.textHeight = 20;
    m.textWidth = [](const QString& word) { return int(word.size()) * 10; };
    return m;
}

struct Race {
    testsupport::ScriptedRandom random;
    CloudRace race;
    explicit Race(const QStringList& words)
        : race(random, kWidth, kHeight, measure(), words, [] { return QStringLiteral("fallback"); }, 0)
    {
    }
    // A new cloud from the buffer's word `index`, of kind number `r`
    // (Random(100)), with a power-up of `power` kind (-1: none).
    void newCloud(int index, int r, int power = -1)
    {
        random.whole = {index, r};
        if (r >= 20)
            random.whole << 0;   // speed 0.8 of the base
        random.whole << 0;       // x: at least 5
        random.whole << 0;       // y: right above the area
        if (power >= 0)
            random.whole << 0 << power;
        else
            random.whole << 50;
        race.NewCloud();
    }
    CloudRace::Typed type(const QString& keys)
    {
        CloudRace::Typed last;
        for (QChar c : keys)
            last = race.Key(c);
        return last;
    }
};

TEST(CloudRaceRules, DifficultyChecks)
{
    struct Case {
        double difficulty;
        int successful, missed;
        double rate, after, spawn, speed;
    } cases[] = {
        {1, 0, 0, 0.8, 1.10, 0.54, 32.5},    // nothing typed or missed counts as 0.8: +2 x 0.05
        {1, 9, 1, 0.9, 1.15, 0.56, 33.75},
        {1, 17, 3, 0.85, 1.10, 0.54, 32.5},  // 0.85 is no more than 0.85
        {1, 7, 3, 0.7, 1.05, 0.52, 31.25},
        {1, 3, 2, 0.6, 1, 0.5, 30},          // between 0.4 and 0.6: unchanged
        {2, 1, 3, 0.25, 1.965, 0.886, 54.125},
        {1, 0, 5, 0, 1, 0.5, 30},            // never below 1
        {5, 1, 0, 1, 5.15, 2.16, 133.75},
        {6, 5, 0, 1, 6, 2.5, 140},           // 6.15 capped; 2.56 and 158.75 capped
    };
    for (const Case& c : cases) {
        const cr::Difficulty d = cr::CheckDifficulty(c.difficulty, c.successful, c.missed, 0.05);
        EXPECT_NEAR(d.rate, c.rate, 1e-12) << c.successful << "/" << c.missed;
        EXPECT_NEAR(d.difficulty, c.after, 1e-12) << c.successful << "/" << c.missed;
        EXPECT_NEAR(d.spawnRate, c.spawn, 1e-12) << c.successful << "/" << c.missed;
        EXPECT_NEAR(d.baseSpeed, c.speed, 1e-12) << c.successful << "/" << c.missed;
    }
    // Through the race: the counters start again after a check.
    Race r({QStringLiteral("sky")});
    r.race.RunDifficultyCheck();
    EXPECT_NEAR(r.race.CurrentDifficulty, 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(r.race.RecentSuccessRate, 0.8);
    EXPECT_EQ(r.race.SuccessfulWords + r.race.MissedWords + r.race.LastPerformanceCheck, 0);
}

TEST(CloudRaceRules, NamesSecondsAndWordsPerMinute)
{
    for (auto [d, name] : {std::pair{1.0, "Easy"}, {1.39, "Easy"}, {1.4, "Medium"}, {2.19, "Medium"}, {2.2, "Hard"},
                           {3.0, "Expert"}, {4.0, "Master"}, {5.0, "Insane"}, {6.0, "Insane"}})
        EXPECT_EQ(cr::DifficultyName(d), QLatin1String(name)) << d;
    for (auto [timer, seconds] : {std::pair{3600, 60}, {3599, 60}, {3540, 60}, {3539, 59}, {60, 2}, {59, 1}, {0, 1},
                                  {-100, 0}})
        EXPECT_EQ(cr::SecondsLeft(timer), seconds) << timer;
    struct Wpm {
        int words, timer, wpm;
    } wpms[] = {{0, 3600, 0}, {5, 3600, 0}, {10, 2400, 36}, {1, 3540, 72}, {3, 3000, 22}, {0, 1800, 0}};
    for (const Wpm& w : wpms)
        EXPECT_EQ(cr::Wpm(w.words, w.timer), w.wpm) << w.words << " " << w.timer;
    EXPECT_EQ(cr::PowerUpStatus(0, 0), "");
    EXPECT_EQ(cr::PowerUpStatus(180, 0), "SLOW (4s)");
    EXPECT_EQ(cr::PowerUpStatus(59, 300), "SLOW (1s) 2X-PTS (6s)");
}

TEST(CloudRaceRules, WordBufferTakesOneWordOfEachLetterInTurn)
{
    testsupport::ScriptedRandom random;   // every swap with the first place
    const QStringList words{"Apple", "bread", " avocado ", "cherry", "Banana", "apricot", ""};
    EXPECT_EQ(cr::BuildWordBuffer(words, random),
              (QStringList{"avocado", "banana", "cherry", "apricot", "bread", "apple"}));
    EXPECT_TRUE(cr::BuildWordBuffer({}, random).isEmpty());
}

TEST(CloudRaceRules, AWordOfALetterOnScreenOnlyAfterFiftyTries)
{
    const QStringList words{"apple", "avocado", "banana"};
    {
        Race r(words);
        r.race.setWordBuffer(words);
        r.race.UsedStartingLetters = {"A"};
        r.random.whole.clear();
        for (int i = 0; i < 49; ++i)
            r.random.whole << 0;
        r.random.whole << 2;
        EXPECT_EQ(r.race.ChooseWord(), "banana");   // the fiftieth try
    }
    {
        Race r(words);
        r.race.setWordBuffer(words);
        r.race.UsedStartingLetters = {"A", "B"};
        r.random.whole.clear();
        for (int i = 0; i < 50; ++i)
            r.random.whole << 2;
        r.random.whole << 1;
        EXPECT_EQ(r.race.ChooseWord(), "avocado");  // any word after fifty
    }
    {
        // No words at all: the game's own supply.
        Race r({});
        EXPECT_EQ(r.race.ChooseWord(), "fallback");
    }
}

TEST(CloudRaceRules, KindsSpeedsAndPoints)
{
    struct Case {
        int r;
        cr::TCloudStyle style;
        double speed;
        int points;
    } cases[] = {
        {0, cr::csGolden, 21, 42},    // 0.6 x 35, 7 x 6
        {7, cr::csGolden, 21, 42},
        {8, cr::csRocket, 52.5, 30},  // 1.5 x 35, 5 x 6
        {19, cr::csRocket, 52.5, 30},
        {20, cr::csNormal, 28, 12},   // 0.8 x 35, 2 x 6
    };
    for (const Case& c : cases) {
        Race r({QStringLiteral("garden")});
        r.newCloud(0, c.r);
        ASSERT_EQ(r.race.Clouds().size(), 1u);
        const drill_run::TRaceCloud& cloud = *r.race.Clouds()[0];
        EXPECT_EQ(cloud.Word, "garden");
        EXPECT_EQ(cloud.Style, c.style) << c.r;
        EXPECT_DOUBLE_EQ(cloud.Speed, c.speed) << c.r;
        EXPECT_EQ(cloud.PointValue, c.points) << c.r;
        EXPECT_EQ(cloud.X, 5);
        EXPECT_EQ(cloud.Y, -(20 + 41 + 4));
        EXPECT_EQ(r.race.UsedStartingLetters, QStringList{"G"});
        EXPECT_EQ(r.race.TotalWordsSpawned, 1);
    }
}

TEST(CloudRaceRules, GoldenWordScoresDoubleUnderDoublePoints)
{
    Race r({QStringLiteral("garden")});
    r.newCloud(0, 0);
    CloudRace::Typed typed = r.type(QStringLiteral("garden"));
    EXPECT_TRUE(typed.completed);
    EXPECT_EQ(typed.pointsChange, 42);
    EXPECT_EQ(typed.finishedWord, "garden");
    EXPECT_TRUE(r.race.Clouds().empty());
    EXPECT_TRUE(r.race.UsedStartingLetters.isEmpty());
    EXPECT_EQ(r.race.FocusIndex, -1);
    r.race.Activate(cr::puDoublePoints);
    r.newCloud(0, 0);
    typed = r.type(QStringLiteral("garden"));
    EXPECT_EQ(typed.pointsChange, 84);
    EXPECT_EQ(r.race.WordsCompleted, 2);
    EXPECT_EQ(r.race.SuccessfulWords, 2);
}

TEST(CloudRaceRules, KeysPickCloudsWithoutCase)
{
    Race r({QStringLiteral("kite"), QStringLiteral("lamp")});
    r.race.setWordBuffer({"kite", "lamp", "kiwi"});
    r.newCloud(0, 50);   // kite
    r.newCloud(1, 50);   // lamp (the buffer holds kite, lamp again)
    // Shift+k matches the "k" of "kite" and focuses it.
    CloudRace::Typed typed = r.race.Key(u'K');
    EXPECT_TRUE(typed.matched);
    EXPECT_EQ(r.race.FocusIndex, 0);
    EXPECT_EQ(r.race.Clouds()[0]->TypingIndex, 2);
    // A key no cloud wants costs nothing and changes nothing.
    typed = r.race.Key(u'z');
    EXPECT_TRUE(typed.wrong);
    EXPECT_EQ(typed.pointsChange, 0);
    EXPECT_EQ(r.race.FocusIndex, 0);
    EXPECT_EQ(r.race.Clouds()[0]->TypingIndex, 2);
    // The focused cloud comes first, otherwise the first that matches.
    typed = r.race.Key(u'l');
    EXPECT_EQ(r.race.FocusIndex, 1);
    EXPECT_EQ(r.race.Clouds()[1]->TypingIndex, 2);
    // Space and Backspace cycle the focus.
    r.race.Key(u' ');
    EXPECT_EQ(r.race.FocusIndex, 0);
    r.race.Key(u'\b');
    EXPECT_EQ(r.race.FocusIndex, 1);
    r.race.Key(u'\b');
    r.race.Key(u'\b');
    EXPECT_EQ(r.race.FocusIndex, 1);
    EXPECT_TRUE(cr::SameLetter(u'k', u'K'));
    EXPECT_FALSE(cr::SameLetter(u'\u00e4', u'\u00c4'));   // a-z only
    EXPECT_FALSE(cr::SameLetter(u'x', u'k'));
}

TEST(CloudRaceRules, PowerUpsRideOnTheirCloudsAndAreCollected)
{
    Race r({QStringLiteral("rain")});
    r.newCloud(0, 50, cr::puDoublePoints);
    ASSERT_EQ(r.race.PowerUps().size(), 1u);
    const drill_run::TPowerUp& p = *r.race.PowerUps()[0];
    EXPECT_EQ(p.OwnerCloud, r.race.Clouds()[0].get());
    EXPECT_EQ(p.X, 5 + 35);
    EXPECT_EQ(p.Y, -65 - 15);
    r.race.SpawnRate = 0;
    r.race.Frame(16);   // falls 0.016 x 28
    EXPECT_NEAR(r.race.PowerUps()[0]->Y, -65 + 0.448 - 15, 1e-9);
    const CloudRace::Typed typed = r.type(QStringLiteral("rain"));
    EXPECT_TRUE(typed.powerUp);
    EXPECT_EQ(typed.pointsChange, 8);   // doubled from the next word on
    EXPECT_TRUE(r.race.PowerUps().empty());
    EXPECT_EQ(r.race.DoublePointsTimer, 300);
    EXPECT_EQ(r.race.PowerUpStatusText, "2X-PTS (6s)");
    // Slow motion slows the fall to 0.4.
    r.newCloud(0, 50, cr::puSlowMotion);
    r.type(QStringLiteral("rain"));
    EXPECT_EQ(r.race.SlowMotionTimer, 180);
    r.newCloud(0, 50);
    const double y = r.race.Clouds()[0]->Y;
    r.race.Frame(32);
    EXPECT_NEAR(r.race.Clouds()[0]->Y - y, 0.016 * 28 * 0.4, 1e-9);
    EXPECT_EQ(r.race.SlowMotionTimer, 179);
    EXPECT_EQ(r.race.DoublePointsTimer, 299);
}

TEST(CloudRaceRules, CloudsFallingOutAreMissed)
{
    Race r({QStringLiteral("apple"), QStringLiteral("bread")});
    r.race.setWordBuffer({"apple", "bread", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"});
    r.race.SpawnRate = 0;
    r.race.SamplePeriod = 1000000;
    r.newCloud(0, 50, cr::puSlowMotion);   // apple
    r.newCloud(0, 50);                     // bread
    r.race.Clouds()[0]->Speed = 100;
    r.race.Key(u' ');
    r.race.Key(u' ');
    EXPECT_EQ(r.race.FocusIndex, 1);
    // 504 pixels to fall: apple within 5.1 s, bread (28 pixels a second) after 18 s.
    quint32 now = 0;
    for (int i = 0; i < 320; ++i)
        r.race.Frame(now += 16);
    ASSERT_EQ(r.race.Clouds().size(), 1u);
    EXPECT_TRUE(r.race.PowerUps().empty());
    EXPECT_EQ(r.race.FocusIndex, 0);
    EXPECT_EQ(r.race.MissedWords, 1);
    EXPECT_EQ(r.race.UsedStartingLetters, QStringList{"B"});
    for (int i = 0; i < 900; ++i)
        r.race.Frame(now += 16);
    EXPECT_TRUE(r.race.Clouds().empty());
    EXPECT_EQ(r.race.FocusIndex, -1);
    EXPECT_EQ(r.race.MissedWords, 2);
}

TEST(CloudRaceRules, TheRaceRunsSixtySecondsOfFrames)
{
    Race r({QStringLiteral("one"), QStringLiteral("two")});
    quint32 now = 0;
    // A frame after a long pause counts at most 0.1 s.
    r.race.Frame(now += 1000);
    EXPECT_EQ(r.race.RaceTimer, 3600 - 6);
    for (int i = 0; i < 3593; ++i)
        EXPECT_FALSE(r.race.Frame(now += 16).ended) << i;
    EXPECT_EQ(r.race.RaceTimer, 1);
    EXPECT_TRUE(r.race.Frame(now += 16).ended);
    EXPECT_GT(r.race.TotalWordsSpawned, 10);
    const double success = r.race.EndRace();
    EXPECT_TRUE(r.race.GameLost);
    EXPECT_EQ(r.race.RaceTimer, -100);
    EXPECT_DOUBLE_EQ(success, 0);
    // After the end nothing moves.
    EXPECT_FALSE(r.race.Frame(now += 16).ended);
    EXPECT_FALSE(r.race.Key(u'o').matched);
}

TEST(CloudRaceRules, EndMessages)
{
    struct Case {
        double success;
        const char* text;
        bool good;
    } cases[] = {
        {0, "Success Rate: 0.0%\n\nKeep practicing!", false},
        {59.94, "Success Rate: 59.9%\n\nKeep practicing!", false},
        {60, "Success Rate: 60.0%\n\nGood job!", true},
        {79.96, "Success Rate: 80.0%\n\nGood job!", true},
        {80, "Success Rate: 80.0%\n\nExcellent performance!", true},
        {100, "Success Rate: 100.0%\n\nExcellent performance!", true},
    };
    for (const Case& c : cases) {
        const cr::EndMessage m = cr::RaceEndMessage(c.success);
        EXPECT_EQ(m.text, QLatin1String(c.text)) << c.success;
        EXPECT_EQ(m.good, c.good) << c.success;
    }
    // A race in which no cloud was made.
    EXPECT_DOUBLE_EQ(cr::SuccessRate(0, 0), 0);
    EXPECT_DOUBLE_EQ(cr::SuccessRate(3, 4), 75);
    Race r({QStringLiteral("one")});
    EXPECT_EQ(cr::RaceEndMessage(r.race.EndRace()).text, "Success Rate: 0.0%\n\nKeep practicing!");
}

} // namespace
