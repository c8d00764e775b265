/*
 * Puts the bubble game on the book page. Load lays out the play area, picks the characters in
 * play, creates the BubblesGame and starts a 15 ms timer. On each tick DoGameTimer advances the
 * game one frame, updates the missed lamps and repaints. GameKey passes each typed character to
 * the game and applies the points change it returns, and traceState writes the game's state as one
 * line. game_ stays null until Load runs, and each of the other methods checks for that first.
 */
#include "drill_engine/bubbles_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/missed_lcd.h"

#include "platform/random.h"
#include "drill_run/drill_surface.h"
#include "settings/localize.h"
#include "typing_data/keydata_ext.h"

namespace drill_engine {

namespace {

constexpr int kTextDefaultKeys = 90, kTextInstruction1 = 93;
constexpr int kEscapeSound = 4, kWrongSound = 3;
constexpr quint32 kFrameMs = 15;
// The picture leaves room for the console at the sides; the lamps sit
// below it.
constexpr int kAreaLeft = 70, kAreaTop = 6, kAreaHeight = 419;
constexpr int kLampsLeft = 265, kLampsTop = 463;
constexpr int kCardHeight = 237;
// The console in the margin right of the picture; the missed title left of the lamps.
constexpr QPoint kPointsPlace{726, 70}, kMissedPlace{210, 465};

} // namespace

TBubbles::TBubbles(TEventView& view, const drill_run::DrillRunContext& context) : TBubbleGameEvent(view, context) {}

TBubbles::~TBubbles() = default;

void TBubbles::Load()
{
    // The area is the book width less the left margin on both sides, so the picture stays centred.
    // The game gets this same width.
    const int width = TBookFormEx::kBookWidth - 2 * kAreaLeft;
    LoadBubblePage(kAreaLeft, kAreaTop, width, kAreaHeight, kLampsLeft, kLampsTop);

    // True only when the drill set no bubble characters and the studied ones are used instead; the
    // keypad narrowing below applies only in that case.
    const bool fromStudied = bubblesChars.isEmpty() && !CharsStudied.isEmpty();
    // Order of choice: the drill's own bubble characters, then the studied characters, then the
    // default key text.
    charsAvailable = !bubblesChars.isEmpty() ? bubblesChars : !CharsStudied.isEmpty() ? CharsStudied : texts().T(kTextDefaultKeys);
    QStringList clusters = drill_run::bubbles::Clusters(charsAvailable);
    // On the numeric keypad only what its keys can type.
    if (typing_data::TKeyDataExt* layout = learnerLayout();
        fromStudied && layout && drill_run::bubbles::isKeypadLayout(layout->GAvailableKeys))
        clusters = drill_run::bubbles::KeypadClusters(clusters, layout->GAvailableKeys);

    random().randomize();
    // The game gets the start tick here and a fresh tickNow on each Frame call.
    game_ = std::make_unique<drill_run::BubblesGame>(random(), width, kAreaHeight, clusters, tickNow());
    setInterval(kFrameMs);
    placeConsole(kPointsPlace, kMissedPlace);
    Paint();
    ShowInstructions({texts().T(kTextInstruction1), texts().T(kTextInstruction1 + 1), texts().T(kTextInstruction1 + 2)},
                     kCardHeight);
}

void TBubbles::Paint()
{
    if (game_)
        TBubbleGameEvent::Paint(game_->BobList(), game_->bubbleList());
}

void TBubbles::DoGameTimer()
{
    // The base handler runs first, so a drill it has just stopped is caught by the mode check
    // below.
    TCustomGameEvent::DoGameTimer();
    if (EventMode() != drill_run::emRunning || !game_)
        return;   // the time ran out
    const drill_run::BubblesGame::Step step = game_->Frame(tickNow());
    // BubblesDied is the running count of escapes. The lamps may be absent, hence the check.
    if (step.escaped && lamps())
        lamps()->SetMissed(game_->BubblesDied);
    Paint();
    // When the game ends the timer stops, and no escape sound plays even if that last frame had an
    // escape.
    if (step.gameOver)
        TimerStop();
    else if (step.escaped)
        playSound(kEscapeSound);
}

void TBubbles::GameKey(QChar key)
{
    if (!game_)
        return;
    // The game gets the current points and whether the drill is running. It answers with a points
    // delta and a wrong-key flag.
    const drill_run::BubblesGame::Typed typed = game_->Key(key, Points(), EventMode() == drill_run::emRunning);
    if (typed.pointsChange != 0)
        setPoints(Points() + typed.pointsChange);
    if (typed.wrong)
        playSound(kWrongSound);
    Paint();
}

QString TBubbles::traceState() const
{
    if (!game_)
        return TCustomGameEvent::traceState();
    QStringList columns;
    for (const drill_run::Tbubble& bubble : game_->bubbleList())
        columns << (bubble.vAlive ? QStringLiteral("%1@%2/%3").arg(bubble.vCluster).arg(bubble.y, 0, 'f', 1).arg(bubble.Style)
                                  : QStringLiteral("-"));
    return QStringLiteral("level=%1 escaped=%2 points=%3 pending=\"%4\" bobs=%5 bubbles=[%6]")
        .arg(game_->Level, 0, 'f', 3)
        .arg(game_->BubblesDied)
        .arg(Points())
        .arg(game_->FPendingKey)
        .arg(game_->BobList().size())
        .arg(columns.join(u' '));
}

} // namespace drill_engine
