#pragma once
// The rules of the bubble games, apart from any drawing. Bubbles carry one
// character, or one Devanagari letter cluster, and rise from the bottom of
// the game area in ten columns; typing a bubble's cluster pops it. The game
// speeds up while the learner pops bubbles low in the area; six escaped
// bubbles end it. Small bubbles ("bobs") rise behind them for decoration.
// The ABC game and the cloud games take the bubble objects and the cluster
// splitting from here.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace platform {
class RandomSource;
}

namespace drill_run {

// One bubble (or a decorative bob when Little).
struct Tbubble {
    int Colour = 0;             // speed x 10, truncated
    QString vCluster;
    bool vAlive = false;
    int gameSteps = 1;
    int AnimFrame = 0;          // 0..3
    bool Little = false;
    int Size = 40;
    int Style = 1;              // 1 normal, 2 fast, 3 fastest, 4 the next one (ABC)
    double x = 0, y = 0;        // the top left corner; rising makes y smaller
    double speed = 0;
    double tx = 0, ty = 0;      // a bursting bob's step (ABC)
    bool Highlighted = false;

    // Rises by factor f (with the odd change of its animation frame); false
    // once it has left the top of the area.
    bool MoveUp(double f, platform::RandomSource& random);
};

namespace bubbles {

constexpr int kColumns = 10;
constexpr int kEscapeLimit = 6;
constexpr int kBubbleSize = 40;
// The creation intervals count in steps of this many milliseconds.
constexpr double kStepMs = 864;
constexpr double kEscapeSample = -30;

// The clusters of `text`: split at spaces first, then each piece cut into a
// character with the Devanagari signs after it; a virama also takes the
// character after it. A sign standing alone is a cluster of its own. Each
// character alone when that gives nothing.
QStringList Clusters(const QString& text);
// The score divisor for `clusters` in play: 6 up to 8, 3 up to 12, else 1.
int ScoreFixer(int clusters);
// The rising speed at `level`: 0.6 at level 1 up to 2.6 from level 10.
double BubbleSpeed(double level);
// Points for popping a bubble of `style` at `level`.
int PopPoints(double level, int style, int scoreFixer);
// Whether a layout offering `availableKeys` is the numeric keypad: it offers
// nothing but "Num/*-789+456123", carriage return and "0.|, ".
bool isKeypadLayout(const QString& availableKeys);
// The clusters whose every character the layout offers.
QStringList OfferedClusters(const QStringList& clusters, const QString& availableKeys);
// The clusters a keypad layout offering `availableKeys` can type; when
// none, the keypad's own characters.
QStringList KeypadClusters(const QStringList& clusters, const QString& availableKeys);
bool isDigits(const QString& cluster);

} // namespace bubbles

class BubblesGame {
public:
    // An area of `width` x `height` pixels; `now` the tick count at loading.
    BubblesGame(platform::RandomSource& random, int width, int height, QStringList clusters, quint32 now);

    struct Step {
        bool escaped = false;   // a bubble left the top (sound 4)
        bool gameOver = false;  // the sixth escape
    };
    // One frame at tick `now`.
    Step Frame(quint32 now);

    struct Typed {
        bool popped = false;
        bool wrong = false;     // the key began no live bubble's cluster
        int pointsChange = 0;
    };
    // One key; `points` the score before it; wrong keys cost only while
    // `running`.
    Typed Key(QChar key, int points, bool running);

    // A pop height (or an escape) raises the level.
    void AddSample(double y);
    // A cluster for `column` that no column shows, when there is one.
    QString RandomCluster(int column);

    const QList<Tbubble>& bubbleList() const { return bubbles_; }
    const QList<Tbubble>& BobList() const { return bobs_; }
    int width() const { return width_; }
    int height() const { return height_; }

    QStringList FClusterList;
    std::array<QString, bubbles::kColumns> FSlotCluster;
    QString FPendingKey;
    double Level = 1;
    int BubblesDied = 0;
    int scoreFixer = 1;
    double CreateInterval = 2;
    double BobCreateInterval = 0.8;
    quint32 LastCreate = 0;
    quint32 BobLastCreate = 0;
    bool LastWasError = false;
    std::array<double, 4> SampleList{};
    int SamplePtr = 0;
    int Samples = 0;

private:
    void clearHighlights();
    void newBubble(int column);
    void newBob();

    platform::RandomSource& random_;
    int width_;
    int height_;
    QList<Tbubble> bubbles_;
    QList<Tbubble> bobs_;
};

} // namespace drill_run
