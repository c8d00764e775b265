#pragma once
// The rules of the Clouds game, apart from any drawing. Clouds drift from the
// right edge of the area to the left, one pixel a frame. Most are plain white
// clouds; thunder and bonus clouds carry a word that shows once the cloud has
// passed a line chosen for it. The learner moves a focus frame between the
// clouds, types the focused cloud's word and confirms it. A thunder cloud
// that leaves the area untyped is missed and slows the drift for a while;
// six missed ones end the game. Bonus words score three times. Quick typing
// raises the level, which raises the drift speed and the density of clouds.
#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace platform {
class RandomSource;
}

namespace drill_run {

// What the rules need to know of a cloud's size on the page.
struct CloudMeasure {
    int pictureWidth = 103;
    int pictureHeight = 41;
    int textHeight = 22;                            // "Ty" in the word's font
    std::function<int(const QString&)> textWidth;   // a word in its font (0 when unset)
};

namespace clouds {

enum TCloudStyle { csNormal = 0, csThunder = 1, csBonus = 2 };
enum TCloudFrequency { cfAll = 0, cfDense1 = 1, cfDense2 = 2, cfDense3 = 3 };

constexpr int kMissLimit = 6;
// A missed thunder cloud slows the drift for six steps of 0.864 s.
constexpr quint32 kBreakMs = 6 * 864;
// Thunder clouds turn dark (and show their word) this far past their line.
constexpr int kDarkAfter = 80;
constexpr int kMinPixelsBetweenClouds = 40;

// What the level sets.
struct LevelFigures {
    double CloudSpeed = 2;
    int PixelsBetweenClouds = 90;
    int BonusFrequency = 6;
    TCloudFrequency ThunderFrequency = cfDense1;
    std::array<int, 3> SegProbability{3, 1, 0};
    std::array<int, 3> SegMaxInRow{3, 1, 0};
};
// The level table; `breaks`: the slow-down after a missed thunder cloud.
LevelFigures LevelTable(double level, bool breaks);
// Milliseconds per frame (per pixel of drift) at `cloudSpeed`.
quint32 FrameInterval(double cloudSpeed);
// Plain or bonus clouds before the next thunder cloud, for `r` = Random(100).
int ThunderGap(TCloudFrequency frequency, int r);
// How much a typed or gone cloud raises the level: `s` its sample (0 when
// its word showed, towards 1 at the left edge), `average` that of the ring.
double LevelRise(bool thunder, double s, double average);
// The segment (1..3) that may take a word of `length` characters at all.
bool SegmentFits(int segment, int length);

} // namespace clouds

struct TCloud {
    int X = 0, Y = 0;
    QString Word;
    int TypingIndex = 1;                    // next character, 1-based
    clouds::TCloudStyle Style = clouds::csNormal;
    int State2Loc = 0, State3Loc = 0;       // x lines of the grey and the dark state
    int TypingProblems = 0;
    int Width = 0, Height = 0;

    // 1 white, 2 grey (thunder) or white (bonus), 3 with its word shown.
    int State() const;
    bool Done() const { return !Word.isEmpty() && TypingIndex > Word.size(); }
};

class CloudGame {
public:
    // An area of `width` x `height`; `nextWord` hands out the game's words.
    CloudGame(platform::RandomSource& random, int width, int height, CloudMeasure measure,
              std::function<QString()> nextWord);

    // The start of a game: counters, samples, level 1.
    void Reset();
    void SetLevel(double level);
    quint32 Interval() const { return interval_; }

    struct Step {
        bool missed = false;        // a thunder cloud left untyped (sound 4 unless gameOver)
        bool gameOver = false;      // the sixth miss
    };
    // One frame at tick `now`: the slow-down may end, the clouds drift, one
    // may come.
    Step Frame(quint32 now);

    struct Typed {
        bool wrong = false;         // sound 3
        int pointsChange = 0;
        QString finishedWord;       // a confirmed word (for the word analysis)
        int problem = 0;            // 2 when its cloud saw wrong keys
    };
    // One key at the focused cloud; `points` the score before it.
    Typed Key(QChar key, int points);

    // The x line where a word of `word` shows (and the segment bookkeeping).
    int WordLine(const QString& word);
    // A top for a cloud of `height` clear of the last two clouds.
    int VerticalPlace(int height);
    // The level after a thunder or bonus cloud was typed or has gone.
    void Evaluate(const TCloud& cloud);
    void NewCloud();

    const QList<TCloud>& Clouds() const { return clouds_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const CloudMeasure& measure() const { return measure_; }

    int FocusIndex = 0;
    double PixelCounter = 400;
    int PixelsBetweenClouds = 400;
    double CloudSpeed = 2;
    bool Breaks = false;
    quint32 BreaksTimeStamp = 0;
    clouds::TCloudFrequency ThunderFrequency = clouds::cfAll;
    int ThunderCounter = 0;
    int BonusFrequency = 6;
    int BonusCounter = 0;
    bool FirstCloud = true;
    int StateMinLine = 0, StateMaxLine = 250;
    int CreationSegment = 0;
    int SegmentCounter = 0;
    std::array<int, 3> SegProbability{10, 10, 10};
    std::array<int, 3> SegMaxInRow{1, 1, 1};
    int MissedClouds = 0;
    int SamplePtr = 0;
    int Samples = 0;
    std::array<double, 2> SampleList{};
    double SampleSum = 0;
    double SampleAverage = 0;
    double Level = 1;

private:
    void measureCloud(TCloud& cloud) const;

    platform::RandomSource& random_;
    int width_;
    int height_;
    CloudMeasure measure_;
    std::function<QString()> nextWord_;
    QList<TCloud> clouds_;
    quint32 interval_ = 33;
};

} // namespace drill_run
