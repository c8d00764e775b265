/*
 * Runs the cloud race on the bubble page, with the rules in a drill_run::CloudRace. The race has
 * no miss lamps, and a bottom panel of labels and a progress bar shows the words typed, the speed,
 * the time left, the level and the power-up status. Load places the area, the console and the
 * panel, builds the race from the word list, NextWord and the start tick, and runs a fixed frame
 * timer. Each tick runs one frame until the race reports its end, and then EndRace stops the timer
 * and shows the end message. The panel is deleted both in Unload and in the destructor.
 */
#include "drill_engine/cloud_race_game.h"

#include "drill_engine/book_form.h"
#include "drill_engine/bubble_stg.h"
#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "drill_engine/missed_lcd.h"
#include "drill_engine/remote_session.h"
#include "drill_engine/win_color.h"

#include "analyzer/typing_analyzer.h"
#include "drill_run/drill_surface.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

namespace drill_engine {

namespace {

constexpr quint32 kFrameMs = 16;
constexpr int kAreaLeft = 4, kAreaTop = 6, kAreaRight = 50, kAreaHeight = 419;
constexpr int kCardHeight = 309;
// The points stand below the sky at the left, the panel right of them,
// clear of the sky above and of the dark book's own buttons to the right.
constexpr QPoint kPointsPlace{20, 440}, kMissedPlace{20, 500};
constexpr int kPanelRight = 100, kPanelGap = 5;
constexpr int kWordPointSize = 12;
constexpr int kWordSound = 1, kPowerUpSound = 2, kWrongSound = 3, kPoorSound = 4;
// $BBGGRR colours.
constexpr quint32 kPanelColor = 0xF0F0F0;

// Converts a Latin-1 control name for the surface and view lookups.
QString name(const char* n) { return QString::fromLatin1(n); }

// The label is a child of the panel and is deleted with it; its text is bold 10-point black, set
// through the palette.
QLabel* panelLabel(QWidget* panel, const char* objectName, const QRect& place, const QString& text)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setGeometry(place);
    QFont font = look::interfaceFont();
    font.setPixelSize(look::pixelsOfPoints(10));
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

TCloudRaceGame::TCloudRaceGame(TEventView& view, const drill_run::DrillRunContext& context)
    : TBubbleGameEvent(view, context)
{
    WordsFromFile = true;
}

TCloudRaceGame::~TCloudRaceGame() { delete BottomTimerPanel.data(); }

void TCloudRaceGame::makePanel()
{
    // The panel is made without a parent, and putInBook places it in the book.
    auto* panel = new QFrame();
    panel->setObjectName(QStringLiteral("BottomTimerPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    // 280 by 94 holds the layout below: the bar ends at y 84, leaving a 10-pixel margin.
    panel->resize(280, 94);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, winColor(kPanelColor));
    panel->setPalette(palette);
    // The power-ups' line sits at the top right, beside the words typed.
    ScoreLabel = panelLabel(panel, "ScoreLabel", {10, 8, 90, 16}, QStringLiteral("Words: 0"));
    SpeedLabel = panelLabel(panel, "SpeedLabel", {10, 25, 120, 16}, QStringLiteral("Speed: 0 WPM"));
    TimerLabel = panelLabel(panel, "TimerLabel", {10, 42, 130, 16}, QStringLiteral("Time left: 60s"));
    DifficultyLabel = panelLabel(panel, "DifficultyLabel", {140, 42, 130, 16}, QStringLiteral("Level: Easy"));
    PowerUpStatusLabel = panelLabel(panel, "PowerUpStatusLabel", {100, 8, 170, 16}, QString());
    // The status line is smaller, at 9 points, and blue, unlike the other labels.
    QFont small = PowerUpStatusLabel->font();
    small.setPixelSize(look::pixelsOfPoints(9));
    PowerUpStatusLabel->setFont(small);
    QPalette blue = PowerUpStatusLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    PowerUpStatusLabel->setPalette(blue);
    auto* bar = new QProgressBar(panel);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setGeometry(10, 64, 260, 20);
    // The range matches the 60-second race; updateLabels sets the bar to the seconds left, so it
    // shrinks as time runs out.
    bar->setRange(0, 60);
    bar->setValue(60);
    bar->setTextVisible(false);
    ProgressBar = bar;
    BottomTimerPanel = panel;

    // The panel's left edge is 20 + 100 = 120 and its top is 6 + 419 + 5 = 430, just below the
    // sky.
    putInBook(panel, kPointsPlace.x() + kPanelRight, kAreaTop + kAreaHeight + kPanelGap);
    panel->show();
}

void TCloudRaceGame::Load()
{
    const int width = TBookFormEx::kBookWidth - kAreaLeft - kAreaRight;
    // The lamp place is 0,0 because the lamps are hidden right after.
    LoadBubblePage(kAreaLeft, kAreaTop, width, kAreaHeight, 0, 0);
    // The race has no lamps: it always ends by time.
    if (TMissedLcd* lcd = lamps())
        lcd->hide();
    placeConsole(kPointsPlace, kMissedPlace);
    // The missed title goes along with the hidden lamps.
    surface().setVisible(name("MissedTitle"), false);
    makePanel();

    sky_ = cloudSky(darkBook());
    pictures_ = cloudPictures(*pictures(), RemoteDesktop());
    // The measure uses bold at 12 points, the same as PaintRaceScene's kRacePointSize, so the
    // rules and the drawing agree on word sizes; the start tick starts the race clock at Load.
    game_ = std::make_unique<drill_run::CloudRace>(random(), width, kAreaHeight,
                                                   cloudMeasure(pictures_, kWordPointSize, true), words().WordList(),
                                                   [this] { return NextWord(false); }, tickNow());
    setPoints(0);
    // Unlike Clouds, the interval is fixed at kFrameMs and never follows the race.
    setInterval(kFrameMs);
    ShowInstructions({QStringLiteral("Type falling clouds for 60 seconds!"),
                      QStringLiteral("Game starts easy and gets harder as you improve"),
                      QStringLiteral("Sunny clouds = bonus points"),
                      QStringLiteral("Use SPACE to cycle between clouds, collect power-ups!")},
                     kCardHeight);
    surface().setText(name("MsgLabel1"), QStringLiteral("CLOUD RACE Challenge!"));
    updateLabels();
    Paint();
}

void TCloudRaceGame::updateLabels()
{
    if (!game_ || !BottomTimerPanel)
        return;
    // The seconds are read once so that the label and the bar show the same value.
    const int seconds = drill_run::cloudrace::SecondsLeft(game_->RaceTimer);
    ScoreLabel->setText(QStringLiteral("Words: %1").arg(game_->WordsCompleted));
    TimerLabel->setText(QStringLiteral("Time left: %1s").arg(seconds));
    SpeedLabel->setText(
        QStringLiteral("Speed: %1 WPM").arg(drill_run::cloudrace::Wpm(game_->WordsCompleted, game_->RaceTimer)));
    DifficultyLabel->setText(QStringLiteral("Level: ") + drill_run::cloudrace::DifficultyName(game_->CurrentDifficulty));
    PowerUpStatusLabel->setText(game_->PowerUpStatusText);
    ProgressBar->setValue(seconds);
}

void TCloudRaceGame::Paint()
{
    if (!game_ || BackBuffer.isNull())
        return;
    PaintRaceScene(BackBuffer, sky_, *game_, pictures_, words_);
    // The labels are refreshed on every paint, that is, on every frame and every key.
    updateLabels();
    GameArea = BackBuffer;
    DrawGame();
}

void TCloudRaceGame::DoGameTimer()
{
    TCustomGameEvent::DoGameTimer();
    // Once the race is lost, ticks do nothing more.
    if (EventMode() != drill_run::emRunning || !game_ || game_->GameLost)
        return;
    const drill_run::CloudRace::Step step = game_->Frame(tickNow());
    // An ended race goes to EndRace, which paints for itself.
    if (step.ended) {
        EndRace();
        return;
    }
    Paint();
}

void TCloudRaceGame::EndRace()
{
    // The race's success value selects both the end text and whether the good or the poor sound
    // plays.
    const double success = game_->EndRace();
    updateLabels();
    TimerStop();
    const drill_run::cloudrace::EndMessage message = drill_run::cloudrace::RaceEndMessage(success);
    surface().setText(name("MsgLabel2"), message.text);
    playSound(message.good ? kWordSound : kPoorSound);
    surface().setText(name("MsgLabel1"), QStringLiteral("GAME OVER. Press Enter."));
    // The three lines of the end message need the room of three: the card
    // grows below them.
    QWidget* card = view().control(name("EventMsg"));
    // The card only grows: for example, a 120-pixel card with the label's bottom at 130 becomes
    // 150. Nothing changes if either control is missing.
    if (auto* label = qobject_cast<QLabel*>(view().control(name("MsgLabel2"))); label && card) {
        label->adjustSize();
        card->resize(card->width(), std::max(card->height(), label->geometry().bottom() + 20));
    }
    Paint();
}

void TCloudRaceGame::GameKey(QChar key)
{
    if (!game_ || game_->GameLost)
        return;
    // Unlike Clouds, the race's Key is not given the points.
    const drill_run::CloudRace::Typed typed = game_->Key(key);
    if (typed.wrong)
        playSound(kWrongSound);
    if (typed.completed) {
        // Points and the analyzer report come only with a completed word, which is reported with
        // problem 0.
        setPoints(Points() + typed.pointsChange);
        analyzer().WordProblem(typed.finishedWord, 0);
        // A power-up plays its sound before the word sound.
        if (typed.powerUp)
            playSound(kPowerUpSound);
        playSound(kWordSound);
    }
    Paint();
}

void TCloudRaceGame::Unload()
{
    // The panel is deleted before the base Unload runs.
    delete BottomTimerPanel.data();
    TBubbleGameEvent::Unload();
}

QString TCloudRaceGame::traceState() const
{
    if (!game_)
        return TCustomGameEvent::traceState();
    // The race's Style indexes five one-letter kinds.
    static const char kinds[] = {'N', 'T', 'B', 'R', 'G'};
    QStringList clouds;
    for (const auto& c : game_->Clouds()) {
        QString power;
        // A cloud carrying a power-up gets a marker after its point value.
        if (c->AttachedPowerUp)
            power = c->AttachedPowerUp->PowerType == drill_run::cloudrace::puSlowMotion ? QStringLiteral("*slow")
                                                                                         : QStringLiteral("*double");
        clouds << QStringLiteral("%1\"%2\"+%3@%4,%5v%6$%7%8")
                      .arg(QLatin1Char(kinds[c->Style]))
                      .arg(c->Word)
                      .arg(c->TypingIndex)
                      .arg(c->X, 0, 'f', 1)
                      .arg(c->Y, 0, 'f', 1)
                      .arg(c->Speed, 0, 'f', 1)
                      .arg(c->PointValue)
                      .arg(power);
    }
    // The difficulty and the spawn rate are printed with two decimals, and the base speed with
    // one.
    return QStringLiteral("timer=%1 difficulty=%2 spawn=%3 base=%4 words=%5 spawned=%6 missed=%7 points=%8 focus=%9 "
                          "slow=%10 double=%11 clouds=[%12]")
        .arg(game_->RaceTimer)
        .arg(game_->CurrentDifficulty, 0, 'f', 2)
        .arg(game_->SpawnRate, 0, 'f', 2)
        .arg(game_->BaseCloudSpeed, 0, 'f', 1)
        .arg(game_->WordsCompleted)
        .arg(game_->TotalWordsSpawned)
        .arg(game_->MissedWords)
        .arg(Points())
        .arg(game_->FocusIndex)
        .arg(game_->SlowMotionTimer)
        .arg(game_->DoublePointsTimer)
        .arg(clouds.join(u' '));
}

} // namespace drill_engine
