/*
 * Runs the Clouds game on the bubble page, with the rules in a drill_run::CloudGame. Load lays out
 * the picture area and the lamps, picks the sky, the cloud pictures and the lamp colour, and
 * builds the game, which pulls each new word from NextWord. Each timer tick advances the game by
 * one frame at the current tick, shows misses on the lamps, follows a changed drift interval,
 * repaints, and stops the timer once the game is over. Each key goes to the game, and its result
 * changes the points, plays the wrong-key sound or reports a finished word to the analyzer.
 */
#include "drill_engine/cloud_game.h"

#include "drill_engine/book_form.h"
#include "drill_engine/bubble_stg.h"
#include "drill_engine/missed_lcd.h"
#include "drill_engine/remote_session.h"
#include "drill_engine/win_color.h"

#include "analyzer/typing_analyzer.h"
#include "drill_run/drill_surface.h"
#include "settings/localize.h"

namespace drill_engine {

namespace {

constexpr int kTextInstruction1 = 279;
constexpr int kMissedSound = 4, kWrongSound = 3;
// The area where the base puts the game's picture, less the room the lamps
// and the console take below it.
constexpr int kAreaLeft = 6, kAreaTop = 37, kAreaHeight = 363;
constexpr int kLampsLeft = 265, kLampsTop = 463;
constexpr int kCardHeight = 309;
constexpr QPoint kPointsPlace{20, 420}, kMissedPlace{210, 465};
constexpr int kWordPointSize = 14;
// $BBGGRR colours.
constexpr quint32 kLampsBack = 0xFAE5D5;

} // namespace

TCloudGame::TCloudGame(TEventView& view, const drill_run::DrillRunContext& context) : TBubbleGameEvent(view, context)
{
    WordsFromFile = true;
}

TCloudGame::~TCloudGame() = default;

void TCloudGame::Load()
{
    // kAreaLeft comes off both sides, so the area is centred in the book's width.
    const int width = TBookFormEx::kBookWidth - 2 * kAreaLeft;
    LoadBubblePage(kAreaLeft, kAreaTop, width, kAreaHeight, kLampsLeft, kLampsTop);
    const bool dark = darkBook();
    sky_ = cloudSky(dark);
    // A remote desktop gets the flat low-colour pictures.
    pictures_ = cloudPictures(*pictures(), RemoteDesktop());
    if (TMissedLcd* lcd = lamps()) {
        lcd->SetPictures(pictures()->CloudOff, pictures()->CloudOn);
        // The dark book uses a fixed dark gray for the lamps; otherwise kLampsBack is converted
        // from its $BBGGRR form.
        lcd->setColor(dark ? QColor(0x30, 0x30, 0x30) : winColor(kLampsBack));
    }
    // The rules size clouds and words with the same non-bold kWordPointSize font that
    // PaintCloudScene draws with, so hit areas and drawing agree.
    game_ = std::make_unique<drill_run::CloudGame>(random(), width, kAreaHeight,
                                                   cloudMeasure(pictures_, kWordPointSize, false),
                                                   [this] { return NextWord(false); });
    // Reset comes before Interval is read, so the timer starts at the interval of the reset game.
    game_->Reset();
    setInterval(game_->Interval());
    placeConsole(kPointsPlace, kMissedPlace);
    Paint();
    QStringList lines;
    // The four instruction lines are the consecutive text ids starting at kTextInstruction1.
    for (int i = 0; i < 4; ++i)
        lines << texts().T(kTextInstruction1 + i);
    ShowInstructions(lines, kCardHeight);
}

void TCloudGame::followInterval()
{
    // setInterval is called only when the game's interval has changed, for example after a new
    // level.
    if (game_ && Interval() != game_->Interval())
        setInterval(game_->Interval());
}

void TCloudGame::Paint()
{
    // Paint does nothing before Load has built the game or while there is no back buffer.
    if (!game_ || BackBuffer.isNull())
        return;
    PaintCloudScene(BackBuffer, sky_, cloudTypedColor(darkBook()), *game_, pictures_, words_);
    GameArea = BackBuffer;
    DrawGame();
}

void TCloudGame::DoGameTimer()
{
    // The base timer runs first and may end the event, which is why the mode is checked
    // afterwards.
    TCustomGameEvent::DoGameTimer();
    if (EventMode() != drill_run::emRunning || !game_)
        return;   // the time ran out
    const drill_run::CloudGame::Step step = game_->Frame(tickNow());
    if (step.missed && lamps())
        lamps()->SetMissed(game_->MissedClouds);
    followInterval();
    Paint();
    // The sixth miss ends the game without the miss's sound.
    if (step.gameOver)
        TimerStop();
    else if (step.missed)
        playSound(kMissedSound);
}

void TCloudGame::GameKey(QChar key)
{
    if (!game_)
        return;
    // The game receives the current points and returns a change, which is added to them.
    const drill_run::CloudGame::Typed typed = game_->Key(key, Points());
    if (typed.pointsChange != 0)
        setPoints(Points() + typed.pointsChange);
    if (typed.wrong)
        playSound(kWrongSound);
    // Only a finished word is reported to the analyzer, with the problem the game found in it.
    if (!typed.finishedWord.isEmpty())
        analyzer().WordProblem(typed.finishedWord, typed.problem);
    // A typed word can change the level, and with it the interval.
    followInterval();
    Paint();
}

QString TCloudGame::traceState() const
{
    if (!game_)
        return TCustomGameEvent::traceState();
    // A cloud's Style indexes this table to give its one-letter kind in the trace.
    static const char kinds[] = {'N', 'T', 'B'};
    QStringList clouds;
    for (const drill_run::TCloud& c : game_->Clouds())
        clouds << QStringLiteral("%1\"%2\"+%3@%4,%5/%6")
                      .arg(QLatin1Char(kinds[c.Style]))
                      .arg(c.Word)
                      .arg(c.TypingIndex)
                      .arg(c.X)
                      .arg(c.Y)
                      .arg(c.State());
    // A sample line: level=1.250 interval=40 points=30 missed=2 breaks=0 focus=1
    // clouds=[T"rain"+2@120,40/3].
    return QStringLiteral("level=%1 interval=%2 points=%3 missed=%4 breaks=%5 focus=%6 clouds=[%7]")
        .arg(game_->Level, 0, 'f', 3)
        .arg(Interval())
        .arg(Points())
        .arg(game_->MissedClouds)
        .arg(game_->Breaks ? 1 : 0)
        .arg(game_->FocusIndex)
        .arg(clouds.join(u' '));
}

} // namespace drill_engine
