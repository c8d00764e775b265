#pragma once
// The rules of the cloud race, apart from any drawing: for 60 seconds clouds
// carrying words fall from above the area at their own speeds; typing any
// cloud's word (its first matching letter picks the cloud) before it falls
// out at the bottom scores. Rocket clouds fall fast and golden ones slowly,
// each worth more than a plain cloud; some clouds carry a power-up that
// typing their word collects. Every few seconds the difficulty follows the
// learner's recent success rate.
#include "drill_run/cloud_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class RandomSource;
}

namespace drill_run {

namespace cloudrace {

// The race's own cloud kinds; it uses csNormal, csRocket and csGolden.
enum TCloudStyle { csNormal = 0, csThunder = 1, csBonus = 2, csRocket = 3, csGolden = 4 };
enum TPowerUpType { puSlowMotion = 0, puDoublePoints = 1, puMagnet = 2, puLightning = 3, puClearAll = 4 };

constexpr int kRaceTicks = 3600;            // 60 s in sixtieths
constexpr int kSamplePeriod = 240;          // frames between difficulty checks
constexpr int kSlowMotionFrames = 180, kDoublePointsFrames = 300;
constexpr int kEndedTimer = -100;
constexpr int kWordTries = 50;

// The difficulty after a check with `successful` and `missed` words.
struct Difficulty {
    double rate = 0.8;
    double difficulty = 1;
    double spawnRate = 0.6;
    double baseSpeed = 35;
};
Difficulty CheckDifficulty(double difficulty, int successful, int missed, double ramp);
// "Easy", "Medium", "Hard", "Expert", "Master" or "Insane".
QString DifficultyName(double difficulty);
// Seconds shown for `raceTimer` sixtieths left: 1..60, 0 at the end.
int SecondsLeft(int raceTimer);
// Words per minute after `words` in the time the race has run.
int Wpm(int words, int raceTimer);
// The words grouped by first letter, each group shuffled, then taken one
// from each group in turn: neighbours start with different letters.
QStringList BuildWordBuffer(const QStringList& words, platform::RandomSource& random);
// The key matches the word's character: a-z without case, others exactly.
bool SameLetter(QChar key, QChar wordChar);
// "+N" points, the status line of the running power-ups.
QString PowerUpStatus(int slowMotionTimer, int doublePointsTimer);
// The success rate in percent; 0 when no cloud was made.
double SuccessRate(int completed, int spawned);
// The end message below "GAME OVER": the success rate and a word on it;
// `good` from 60 % on (the cheerful sound, else the poor one).
struct EndMessage {
    QString text;
    bool good = false;
};
EndMessage RaceEndMessage(double success);

} // namespace cloudrace

struct TRaceCloud;

struct TPowerUp {
    double X = 0, Y = 0;
    cloudrace::TPowerUpType PowerType = cloudrace::puSlowMotion;
    TRaceCloud* OwnerCloud = nullptr;
    double OffsetX = 35, OffsetY = -15;
};

struct TRaceCloud {
    double X = 0, Y = 0;
    double Speed = 0;                       // pixels per second
    QString Word;                           // lower case
    int TypingIndex = 1;
    cloudrace::TCloudStyle Style = cloudrace::csNormal;
    int PointValue = 0;
    TPowerUp* AttachedPowerUp = nullptr;
    int Width = 80, Height = 50;

    TRaceCloud() = default;
    TRaceCloud(const TRaceCloud&) = delete;
    TRaceCloud& operator=(const TRaceCloud&) = delete;
    // A power-up riding on it is left without its cloud.
    ~TRaceCloud();
};

class CloudRace {
public:
    // An area of `width` x `height`; `words` the game's word list, `nextWord`
    // the game's own supply when the list gives nothing; `now` the tick count.
    CloudRace(platform::RandomSource& random, int width, int height, CloudMeasure measure, QStringList words,
              std::function<QString()> nextWord, quint32 now);
    ~CloudRace();

    struct Step {
        bool ended = false;         // the time ran out at this frame
        bool missed = false;
    };
    // One frame at tick `now`.
    Step Frame(quint32 now);

    struct Typed {
        bool matched = false;
        bool wrong = false;         // no cloud's next letter (sound 3)
        bool completed = false;     // a word typed (sound 1)
        bool powerUp = false;       // its power-up collected (sound 2)
        int pointsChange = 0;
        QString finishedWord;
    };
    Typed Key(QChar key);

    void NewCloud();
    QString ChooseWord();
    void RunDifficultyCheck();
    // Ends the race: the success rate in percent.
    double EndRace();
    void Activate(cloudrace::TPowerUpType type);

    const std::vector<std::unique_ptr<TRaceCloud>>& Clouds() const { return clouds_; }
    const std::vector<std::unique_ptr<TPowerUp>>& PowerUps() const { return powerUps_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const QStringList& WordBuffer() const { return wordBuffer_; }
    void setWordBuffer(const QStringList& words) { wordBuffer_ = words; }

    int FocusIndex = -1;
    int RaceTimer = cloudrace::kRaceTicks;
    bool GameLost = false;
    int WordsCompleted = 0;
    int TotalWordsSpawned = 0;
    double CurrentDifficulty = 1;
    double SpawnRate = 0.6;
    double BaseCloudSpeed = 35;
    double DifficultyRampRate = 0.05;
    QStringList UsedStartingLetters;
    int LastPerformanceCheck = 0;
    double RecentSuccessRate = 0.8;
    int SuccessfulWords = 0;
    int MissedWords = 0;
    int SamplePeriod = cloudrace::kSamplePeriod;
    quint32 LastUpdateTime = 0;
    double SpawnCounter = 0;
    int SlowMotionTimer = 0;
    int DoublePointsTimer = 0;
    QString PowerUpStatusText;

private:
    void removeCloud(size_t index);
    void forgetLetter(const QString& word);

    platform::RandomSource& random_;
    int width_;
    int height_;
    CloudMeasure measure_;
    QStringList words_;
    std::function<QString()> nextWord_;
    QStringList wordBuffer_;
    std::vector<std::unique_ptr<TRaceCloud>> clouds_;
    std::vector<std::unique_ptr<TPowerUp>> powerUps_;
};

} // namespace drill_run
