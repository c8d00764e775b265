/*
 * Implements the bubble rules: Tbubble::MoveUp raises one bubble, the bubbles helpers split text
 * into clusters and derive speed and points, and BubblesGame runs a game with one bubble per
 * column. Frame moves bubbles, counts escapes, refills a free column and moves bobs; Key pops the
 * bubble that FPendingKey spells. Each pop or escape feeds AddSample, whose average height moves
 * Level, which sets CreateInterval, new speeds and points.
 */
#include "drill_run/bubble_rules.h"

#include "drill_run/wordtris_rules.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace drill_run {

namespace {
constexpr char16_t kVirama = 0x094D;
}

bool Tbubble::MoveUp(double f, platform::RandomSource& random)
{
    // The animation frame cycles 0 to 3, advancing only when random(30) returns 0.
    if (random.random(30) == 0)
        AnimFrame = (AnimFrame + 1) % 4;
    y -= gameSteps * speed * f * 0.75;
    if (y + Size <= 0)
        vAlive = false;
    return vAlive;
}

namespace bubbles {

QStringList Clusters(const QString& text)
{
    QStringList clusters;
    for (const QString& piece : text.split(u' ', Qt::SkipEmptyParts)) {
        qsizetype i = 0;
        while (i < piece.size()) {
            qsizetype end = i + 1;
            // Signs after a character stay in its cluster; the end + 1 check keeps a virama at the
            // end of a piece from reaching past it.
            while (end < piece.size() && wordtris::isDevanagariSign(piece[end])) {
                // A virama joins the next character to the cluster.
                end += piece[end] == kVirama && end + 1 < piece.size() ? 2 : 1;
            }
            clusters << piece.mid(i, end - i);
            i = end;
        }
    }
    // Text of spaces only falls back to one cluster per character, spaces included; empty text
    // gives none.
    if (clusters.isEmpty())
        for (QChar c : text)
            clusters << QString(c);
    return clusters;
}

int ScoreFixer(int clusters)
{
    // Short lists pay less per pop: 8 clusters or fewer divide points by 6, 9 to 12 by 3, more by
    // 1.
    if (clusters <= 8)
        return 6;
    return clusters <= 12 ? 3 : 1;
}

double BubbleSpeed(double level)
{
    // Level 1 gives 3 and a speed of 0.6, level 10 gives 11 and 2.2; the cap of 13 holds the speed
    // at 2.6.
    int v = int(std::lround(3 + 8 * (level - 1) / 9));
    if (v == 0)
        v = 1;
    return std::min(v, 13) / 5.0;
}

int PopPoints(double level, int style, int scoreFixer)
{
    const int a = style == 3 ? 13 : style == 2 ? 8 : 3;
    // E.g. level 2.5, style 2, fixer 3: (2 * 2 + 8) / 3 = 4 in integer division.
    return (2 * int(level) + a) / std::max(scoreFixer, 1);
}

bool isKeypadLayout(const QString& availableKeys)
{
    // The keypad's keys (with the caption of its Num key) and nothing else;
    // a layout file may list them in its own order.
    static const QString keypad = QStringLiteral("Num/*-789+456123\r0.|, ");
    return !availableKeys.isEmpty()
           && std::all_of(availableKeys.begin(), availableKeys.end(), [](QChar c) { return keypad.contains(c); });
}

QStringList OfferedClusters(const QStringList& clusters, const QString& availableKeys)
{
    QStringList offered;
    for (const QString& cluster : clusters)
        if (std::all_of(cluster.begin(), cluster.end(), [&](QChar c) { return availableKeys.contains(c); }))
            offered << cluster;
    return offered;
}

QStringList KeypadClusters(const QStringList& clusters, const QString& availableKeys)
{
    const QStringList offered = OfferedClusters(clusters, availableKeys);
    if (!offered.isEmpty())
        return offered;
    // Studied keys of another keyboard: the keypad's own characters then,
    // never bubbles that no key can pop.
    QStringList own;
    for (QChar c : availableKeys)
        if (c.isPrint() && !c.isSpace() && !c.isLetter() && !own.contains(QString(c)))
            own << QString(c);
    return own;
}

bool isDigits(const QString& cluster)
{
    return !cluster.isEmpty() && std::all_of(cluster.begin(), cluster.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace bubbles

using namespace bubbles;

BubblesGame::BubblesGame(platform::RandomSource& random, int width, int height, QStringList clusters, quint32 now)
    : FClusterList(std::move(clusters)), LastCreate(now), BobLastCreate(now), random_(random), width_(width),
      height_(height)
{
    scoreFixer = ScoreFixer(int(FClusterList.size()));
    for (int g = 0; g < kColumns; ++g) {
        Tbubble bubble;
        // Columns stand (width - 10) / kColumns pixels apart from x = 5, with integer division,
        // and start at the bottom edge.
        bubble.x = g * ((width_ - 10) / kColumns) + 5;
        bubble.y = height_;
        bubbles_ << bubble;
    }
}

void BubblesGame::clearHighlights()
{
    for (Tbubble& bubble : bubbles_)
        bubble.Highlighted = false;
}

void BubblesGame::AddSample(double y)
{
    // A ring buffer: SamplePtr wraps, Samples grows to the buffer's size, and the rounded average
    // covers only filled slots.
    SampleList[size_t(SamplePtr)] = y;
    SamplePtr = (SamplePtr + 1) % int(SampleList.size());
    Samples = std::min(Samples + 1, int(SampleList.size()));
    double sum = 0;
    for (int i = 0; i < Samples; ++i)
        sum += SampleList[size_t(i)];
    const double average = double(std::lround(sum / Samples));
    const double h = height_;
    // Low pops raise Level fastest: with height 400 and average 360, Level gains 0.1 + 0.2 * 40 /
    // 80 = 0.2; 80 to 120 above the bottom gives 0.03, higher 0.008.
    if (average > h - 80)
        Level += 0.1 + 0.2 * (h - average) / 80;
    else if (average > h - 120)
        Level += 0.03;
    else
        Level += 0.008;
    Level = std::max(Level, 1.0);
    CreateInterval = 1.5 - 0.95 * (Level - 1) / 9;
}

QString BubblesGame::RandomCluster(int column)
{
    const int n = int(FClusterList.size());
    QString chosen;
    if (n > 0) {
        const auto shown = [&](int i) {
            return std::find(FSlotCluster.begin(), FSlotCluster.end(), FClusterList[i]) != FSlotCluster.end();
        };
        // From a random start it looks one way, then the other, for a cluster no column shows; if
        // all are shown any is taken.
        const int start = random_.random(n);
        const int direction = random_.random(2) == 0 ? 1 : -1;
        int found = -1;
        for (int i = start; i >= 0 && i < n && found < 0; i += direction)
            if (!shown(i))
                found = i;
        for (int i = start; i >= 0 && i < n && found < 0; i -= direction)
            if (!shown(i))
                found = i;
        chosen = FClusterList[found >= 0 ? found : random_.random(n)];
    }
    FSlotCluster[size_t(column)] = chosen;
    return chosen;
}

void BubblesGame::newBubble(int column)
{
    Tbubble& bubble = bubbles_[column];
    const double speed = BubbleSpeed(Level);
    const double r = random_.randomReal() * 10;
    // r picks the style: below 7 style 1 at base speed, from 7 style 2 at 1.3 times, from 9.2
    // style 3 at 1.6 times.
    if (r >= 9.2) {
        bubble.Style = 3;
        bubble.speed = 1.6 * speed;
    } else if (r >= 7) {
        bubble.Style = 2;
        bubble.speed = 1.3 * speed;
    } else {
        bubble.Style = 1;
        bubble.speed = speed;
    }
    bubble.Colour = int(bubble.speed * 10);
    bubble.Size = kBubbleSize;
    bubble.y = height_;
    bubble.vAlive = true;
    bubble.Highlighted = false;
    bubble.vCluster = RandomCluster(column);
}

void BubblesGame::newBob()
{
    Tbubble bob;
    bob.Little = true;
    bob.vAlive = true;
    bob.Size = 4 + random_.random(5);
    bob.x = random_.random(width_);
    bob.y = height_;
    bob.speed = bob.Size - 2;
    bobs_ << bob;
}

BubblesGame::Step BubblesGame::Frame(quint32 now)
{
    Step step;
    QList<int> free;
    for (int g = 0; g < bubbles_.size(); ++g) {
        Tbubble& bubble = bubbles_[g];
        if (!bubble.vAlive) {
            free << g;
            continue;
        }
        if (bubble.MoveUp(1, random_))
            continue;
        // Escaped: it counts as a pop at the very top.
        AddSample(kEscapeSample);
        // Clearing the slot lets RandomCluster offer its cluster again; an escapee that was
        // highlighted also drops the pending keys.
        FSlotCluster[size_t(g)].clear();
        if (bubble.Highlighted) {
            FPendingKey.clear();
            clearHighlights();
        }
        ++BubblesDied;
        step.escaped = true;
        if (BubblesDied >= kEscapeLimit) {
            step.gameOver = true;
            return step;
        }
    }
    if (double(quint32(now - LastCreate)) > CreateInterval * kStepMs && !free.isEmpty()) {
        newBubble(free[random_.random(int(free.size()))]);
        LastCreate = now;
    }
    if (double(quint32(now - BobLastCreate)) > BobCreateInterval * kStepMs) {
        newBob();
        BobLastCreate = now;
    }
    for (Tbubble& bob : bobs_)
        bob.MoveUp(0.1, random_);
    bobs_.removeIf([](const Tbubble& bob) { return !bob.vAlive; });
    return step;
}

BubblesGame::Typed BubblesGame::Key(QChar key, int points, bool running)
{
    Typed typed;
    FPendingKey += key;
    for (int g = 0; g < bubbles_.size(); ++g) {
        Tbubble& bubble = bubbles_[g];
        // The first live match in column order pops; an equal cluster in another column stays.
        if (!bubble.vAlive || bubble.vCluster != FPendingKey)
            continue;
        FPendingKey.clear();
        clearHighlights();
        bubble.vAlive = false;
        FSlotCluster[size_t(g)].clear();
        typed.popped = true;
        typed.pointsChange = PopPoints(Level, bubble.Style, scoreFixer);
        LastWasError = false;
        AddSample(bubble.y);
        return typed;
    }
    bool any = false;
    for (Tbubble& bubble : bubbles_) {
        bubble.Highlighted = bubble.vAlive && bubble.vCluster.startsWith(FPendingKey);
        any = any || bubble.Highlighted;
    }
    if (any)
        return typed;
    FPendingKey.clear();
    clearHighlights();
    if (running) {
        typed.wrong = true;
        // A miss costs twice the whole level, capped by a score that it never pushes below zero;
        // e.g. level 3.4 with 5 points loses 5.
        typed.pointsChange = -std::min(std::max(points, 0), 2 * int(Level));
        LastWasError = true;
    }
    return typed;
}

} // namespace drill_run
