#pragma once
// The rules of the ABC game, apart from any drawing: the clusters of a fixed
// sequence stand as bubbles on a circle, and the learner types them in
// order as fast as possible. A character scores the more the earlier in the
// game it comes; a wrong key costs 100 points. Small bobs burst out of the
// centre for decoration.
#include "drill_run/bubble_rules.h"

#include <QPoint>

namespace drill_run {

namespace abc {

constexpr double kScoreSpanMs = 90000;
constexpr int kWrongKeyCost = 100;
constexpr int kCircleRadius = 185, kCircleTop = 190, kCircleLeft = 350;

// The digits of pi, a sequence with a score of its own.
QString PiDigits();
// The most a character scores: 100 for the language's alphabet
// (`alphabet`), 120 for the digits of pi, 150 for other sequences.
int MaxScore(const QString& sequence, const QString& alphabet);
// The bubbles' size for `clusters` bubbles on the circle: 40, smaller for
// more than 26, never below 20.
int BubbleSize(int clusters);
// Where bubble k of n stands on the circle (its top left corner).
QPoint CirclePlace(int k, int n);
// The points of a right character typed `elapsedMs` after the start.
int CharPoints(int maxScore, qint64 elapsedMs);

} // namespace abc

class AbcGame {
public:
    AbcGame(platform::RandomSource& random, int width, int height, QStringList clusters, int maxScore, quint32 now);

    // One frame at tick `now`: places the next bubble on the circle, lets
    // bobs burst from the centre.
    void Frame(quint32 now);

    struct Typed {
        bool right = false;     // the bubble to type was typed
        bool finished = false;  // it was the last one
        bool wrong = false;
        int pointsChange = 0;
    };
    // One key `elapsedMs` after the start; `points` the score before it.
    Typed Key(QChar key, qint64 elapsedMs, int points, bool running);
    // The cluster at g_goingChar, advancing it; a space past the end.
    QString NextCluster();

    const QList<Tbubble>& bubbleList() const { return bubbles_; }
    const QList<Tbubble>& BobList() const { return bobs_; }
    int maxBubbles() const { return int(bubbles_.size()); }

    QStringList FClusterList;
    QStringList FSlotCluster;   // one per bubble, emptied when typed
    QString FPendingKey;
    int maxScore = 150;
    int g_goingChar = 1;
    int g_nextToPress = 1;
    int g_createNext = 0;
    double CreateInterval = 0.1;
    double BobCreateInterval = 0.06;
    quint32 LastCreate = 0;
    quint32 BobLastCreate = 0;

private:
    void newBob();

    platform::RandomSource& random_;
    int width_;
    int height_;
    QList<Tbubble> bubbles_;
    QList<Tbubble> bobs_;
};

} // namespace drill_run
