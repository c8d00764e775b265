#include "drill_engine/abc_event.h"

#include "drill_engine/book_form.h"

#include "drill_engine/event_view.h"

#include "drill_run/drill_surface.h"
#include "settings/localize.h"

#include <QLabel>

namespace drill_engine {

namespace {

constexpr int kTextTime = 130, kTextAlphabet = 221, kTextRepeatedKeys = 222;
constexpr int kTextInstruction1 = 1432, kTextInstruction2 = 1433;
constexpr int kWrongSound = 3;
constexpr quint32 kFrameMs = 30;
constexpr int kAreaLeft = 4, kAreaTop = 6, kAreaRight = 50, kAreaHeight = 419;
// Below the picture: points, the running time, the lamps (clear of the
// dark book's buttons).
constexpr int kLampsLeft = 360, kLampsTop = 430;
constexpr QPoint kPointsPlace{20, 432}, kTimePlace{120, 440};
// Room for the title, two lines and the start line.
constexpr int kCardHeight = 180;

QString name(const char* n) { return QString::fromLatin1(n); }

} // namespace

TABC::TABC(TEventView& view, const drill_run::DrillRunContext& context) : TBubbleGameEvent(view, context) {}

TABC::~TABC() = default;

void TABC::Load()
{
    const int width = TBookFormEx::kBookWidth - kAreaLeft - kAreaRight;
    LoadBubblePage(kAreaLeft, kAreaTop, width, kAreaHeight, kLampsLeft, kLampsTop);
    setShowTimer(false);

    // The record's own sequence comes first ("keys" and the characters).
    // Studied keys that begin with a doubled character are no sequence to
    // type in order: the language gives one instead.
    QString studied = CharsStudied;
    if (studied.size() >= 2 && studied[0] == studied[1])
        studied = texts().T(kTextRepeatedKeys);
    const QString alphabet = texts().T(kTextAlphabet);
    charsAvailable = !bubblesChars.isEmpty() ? bubblesChars : studied.isEmpty() ? alphabet : studied;
    const QStringList clusters = drill_run::bubbles::Clusters(charsAvailable);
    game_ = std::make_unique<drill_run::AbcGame>(random(), width, kAreaHeight, clusters,
                                                 drill_run::abc::MaxScore(charsAvailable, alphabet), tickNow());
    setInterval(kFrameMs);
    TimeStamp = 0;
    surface().setText(name("MissedTitle"), texts().T(kTextTime));
    placeConsole(kPointsPlace, kTimePlace);
    Paint();
    ShowInstructions({texts().T(kTextInstruction1), texts().T(kTextInstruction2)}, kCardHeight);
}

void TABC::GameStart()
{
    // The time runs from the first key; a pause does not restart it.
    TimeStamp = tickNow();
    TBubbleGameEvent::GameStart();
}

qint64 TABC::elapsed() const { return qint64(quint32(tickNow() - TimeStamp)); }

QString TABC::ShowTime()
{
    const qint64 t = elapsed();
    const QString time = QString::asprintf("%2.2d:%2.2d.%3.3d", int(t / 60000), int(t / 1000 % 60), int(t % 1000)).left(9);
    const QString text = texts().T(kTextTime) + QStringLiteral(": ") + time;
    surface().setText(name("MissedTitle"), text);
    // The title grows with its time.
    if (auto* title = qobject_cast<QLabel*>(view().control(name("MissedTitle"))))
        title->adjustSize();
    return text;
}

void TABC::Paint()
{
    if (game_)
        TBubbleGameEvent::Paint(game_->BobList(), game_->bubbleList());
}

void TABC::DoGameTimer()
{
    TCustomGameEvent::DoGameTimer();
    if (EventMode() != drill_run::emRunning || !game_)
        return;
    ShowTime();
    game_->Frame(tickNow());
    Paint();
}

void TABC::GameKey(QChar key)
{
    if (!game_)
        return;
    const drill_run::AbcGame::Typed typed = game_->Key(key, elapsed(), Points(), EventMode() == drill_run::emRunning);
    if (typed.pointsChange != 0)
        setPoints(Points() + typed.pointsChange);
    if (typed.wrong)
        playSound(kWrongSound);
    Paint();
    if (typed.finished) {
        const QString total = ShowTime();
        TimerStop();
        surface().setText(name("MsgLabel1"), total);
    }
}

QString TABC::traceState() const
{
    if (!game_)
        return TCustomGameEvent::traceState();
    return QStringLiteral("next=%1 placed=%2 of=%3 elapsed=%4 points=%5 pending=\"%6\" bobs=%7 size=%8")
        .arg(game_->g_nextToPress)
        .arg(game_->g_createNext)
        .arg(game_->maxBubbles())
        .arg(TimeStamp == 0 ? 0 : elapsed())
        .arg(Points())
        .arg(game_->FPendingKey)
        .arg(game_->BobList().size())
        .arg(drill_run::abc::BubbleSize(game_->maxBubbles()));
}

} // namespace drill_engine
