/*
 * Implements the ABC rules: the abc helpers give the score ceiling, bubble size, circle place and
 * points, and AbcGame uses them. The constructor makes one unplaced bubble per cluster; Frame
 * places them on the circle one at a time and moves bobs; Key collects keys in FPendingKey until
 * they spell the next cluster in order.
 */
#include "drill_run/abc_rules.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drill_run {

namespace abc {

QString PiDigits() { return QStringLiteral("3141592653589793238462643383279502884197169399"); }

int MaxScore(const QString& sequence, const QString& alphabet)
{
    if (sequence == alphabet)
        return 100;
    return sequence == PiDigits() ? 120 : 150;
}

// E.g. 26 clusters or fewer give 40, 34 give 35, 58 or more give 20.
int BubbleSize(int clusters) { return std::clamp(int(std::lround(40 - 0.625 * (clusters - 26))), 20, 40); }

QPoint CirclePlace(int k, int n)
{
    // n * 3 / 4 is integer division and each k turns 2π/n clockwise; e.g. n = 4, k = 0 gives a =
    // -π and the place (350, 5) at the top, k = 1 gives (535, 190) on the right.
    const double a = std::numbers::pi / 2 - 2 * std::numbers::pi / n * (k + n * 3 / 4);
    return QPoint(int(std::lround(std::sin(a) * kCircleRadius + kCircleLeft)),
                  int(std::lround(std::cos(a) * kCircleRadius + kCircleTop)));
}

int CharPoints(int maxScore, qint64 elapsedMs)
{
    // Points fall linearly with time: maxScore 150 at 45 s gives 75, at 90 s 0.
    return int(std::lround(maxScore * (1 - double(elapsedMs) / kScoreSpanMs)));
}

} // namespace abc

using namespace abc;

AbcGame::AbcGame(platform::RandomSource& random, int width, int height, QStringList clusters, int maxScore_,
                 quint32 now)
    : FClusterList(std::move(clusters)), maxScore(maxScore_), LastCreate(now), BobLastCreate(now), random_(random),
      width_(width), height_(height)
{
    FSlotCluster = FClusterList;
    for (qsizetype k = 0; k < FClusterList.size(); ++k) {
        Tbubble bubble;
        bubble.vAlive = true;
        bubble.speed = 1;
        bubble.x = 4576;    // off the area until its turn to be placed
        bubble.vCluster = NextCluster();
        bubbles_ << bubble;
    }
}

QString AbcGame::NextCluster()
{
    // g_goingChar is 1-based; outside 1..size it stays put.
    if (g_goingChar < 1 || g_goingChar > FClusterList.size())
        return QStringLiteral(" ");
    return FClusterList[g_goingChar++ - 1];
}

void AbcGame::newBob()
{
    Tbubble bob;
    bob.Little = true;
    bob.vAlive = true;
    bob.Size = 4 + random_.random(5);
    bob.speed = 5 + random_.random(2);
    bob.x = width_ / 2;
    bob.y = height_ / 2;
    bob.tx = (1 + random_.random(3)) * (random_.random(2) == 0 ? 1 : -1);
    bob.ty = (1 + random_.random(3)) * (random_.random(2) == 0 ? 1 : -1);
    // Born two steps out of the centre.
    bob.x += 2 * bob.tx;
    bob.y += 2 * bob.ty;
    bobs_ << bob;
}

void AbcGame::Frame(quint32 now)
{
    const int n = maxBubbles();
    // The unsigned difference keeps elapsed ticks right across a wrap of the counter; at most one
    // bubble is placed per frame until all n stand.
    if (double(quint32(now - LastCreate)) > CreateInterval * bubbles::kStepMs && g_createNext < n) {
        Tbubble& bubble = bubbles_[g_createNext];
        // Style 4 marks the bubble to type now; Key passes it on.
        bubble.Style = g_createNext == 0 ? 4 : 2;
        bubble.Size = BubbleSize(n);
        const QPoint place = CirclePlace(g_createNext, n);
        bubble.x = place.x();
        bubble.y = place.y();
        LastCreate = now;
        ++g_createNext;
    }
    if (double(quint32(now - BobLastCreate)) > BobCreateInterval * bubbles::kStepMs) {
        newBob();
        BobLastCreate = now;
    }
    // The bob born in this frame has made its steps already.
    for (qsizetype i = 0; i + 1 < bobs_.size(); ++i) {
        Tbubble& bob = bobs_[i];
        bob.x += bob.tx;
        bob.y += bob.ty;
        if (bob.x + bob.Size < 0 || bob.y + bob.Size < 0 || bob.x > width_ || bob.y > height_)
            bob.vAlive = false;
    }
    bobs_.removeIf([](const Tbubble& bob) { return !bob.vAlive; });
}

AbcGame::Typed AbcGame::Key(QChar key, qint64 elapsedMs, int points, bool running)
{
    Typed typed;
    const int n = maxBubbles();
    if (g_nextToPress < 1 || g_nextToPress > n)
        return typed;
    FPendingKey += key;
    const QString& target = FClusterList[g_nextToPress - 1];
    if (FPendingKey == target) {
        FPendingKey.clear();
        FSlotCluster[g_nextToPress - 1].clear();
        bubbles_[g_nextToPress - 1].vAlive = false;
        ++g_nextToPress;
        typed.right = true;
        // The last bubble ends the game and scores nothing; earlier ones score CharPoints.
        if (g_nextToPress > n) {
            typed.finished = true;
            return typed;
        }
        bubbles_[g_nextToPress - 1].Style = 4;
        typed.pointsChange = CharPoints(maxScore, elapsedMs);
        return typed;
    }
    if (target.startsWith(FPendingKey))
        return typed;   // the first keys of a cluster typed with several
    FPendingKey.clear();
    if (running) {
        typed.wrong = true;
        // The penalty is 100 or the whole score if lower, so it never pushes the score below zero;
        // before the game runs a wrong key only clears the pending keys.
        typed.pointsChange = -std::min(std::max(points, 0), kWrongKeyCost);
    }
    return typed;
}

} // namespace drill_run
