/*
 * Runs the shared part of every typing game on top of the timed drill. The constructor wires the
 * frame loop to the context's waker, or to a timer waker of its own when the context has none.
 * Frames step only while the game runs and no close result is set, and the keys queued during a
 * frame are handed on after it. Keys pass through KeyPressed, which queues them while a frame or
 * another key is in progress, maps them to the learner's layout and dispatches them by event mode.
 * The timer calls start and stop the frame loop, and Unload records a "GAME" result whose score is
 * the points, never below zero.
 */
#include "drill_engine/game_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/book_placement.h"
#include "drill_engine/engine_texts.h"
#include "drill_engine/event_view.h"
#include "drill_engine/win_color.h"

#include "course_model/contents.h"
#include "settings/localize.h"
#include "typing_data/keydata_ext.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QPainter>

namespace drill_engine {

namespace {

// Index into ParamList, so the word file is the fourth parameter.
constexpr int kWordFileParam = 3;
constexpr quint32 kCardBackColor = 0xFF9A95;
constexpr int kTextPressAnyKey = 340, kTextGetReady = 341, kTextGameOver = 142, kTextPressEnter = 128;
// The picture keeps kPictureLeft pixels free on both sides, so its width is the book width minus
// 12.
constexpr int kPictureLeft = 6, kPictureTop = 37, kPictureHeight = 390;

QString name(const char* n) { return QString::fromLatin1(n); }

// The paint box of a game: it shows the game's off-screen picture.
class GamePictureBox : public QWidget {
public:
    // Keeps a reference to the event's GameArea member, not a copy, so it paints whatever image
    // GameArea holds at that moment; the box must not outlive the event, and Unload and the
    // destructor delete it.
    explicit GamePictureBox(const QImage& picture) : picture_(picture) { setObjectName(QStringLiteral("GamePicture")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }

private:
    const QImage& picture_;
};

} // namespace

TCustomGameEvent::TCustomGameEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TTimedEvent(view, context),
      view_(view),
      words_(*context.workspace.services.random),
      ownWaker_(context.frameWaker ? nullptr : drill_run::makeTimerFrameWaker()),
      frames_(context.frameWaker ? *context.frameWaker : *ownWaker_, [this] { return tickNow(); })
{
    // Without a running game, or once a close result is set, frames stop stepping.
    frames_.canStep = [this] { return EventMode() == drill_run::emRunning && surface().closeResult() == 0; };
    frames_.frame = [this] { frame(); };
    // Keys that arrived during the frame are handed on in order once it ends.
    frames_.afterFrame = [this] { takeWaitingKeys(); };
}

TCustomGameEvent::~TCustomGameEvent()
{
    frames_.stop();
    // QPointer gives null here if Unload already deleted the box, and deleting null does nothing.
    delete GamePicture.data();
    for (const QPointer<QLabel>& label : std::as_const(InstrLabels))
        delete label.data();
}

TBookFormEx* TCustomGameEvent::book() const { return view_.book(); }

bool TCustomGameEvent::darkBook() const { return book() && book()->DarkMode(); }

void TCustomGameEvent::putInBook(QWidget* widget, int left, int top) { putWidgetInBook(book(), widget, left, top); }

void TCustomGameEvent::CreateEvent(const QString& ParamString)
{
    TTimedEvent::CreateEvent(ParamString);
    // With fewer parameters, WordFile keeps its previous value.
    if (ParamList.size() > kWordFileParam)
        WordFile = ParamList[kWordFileParam];
    UseGamePicture = true;
}

void TCustomGameEvent::loadWordList()
{
    // Without a course the folder is empty.
    const QString folder = context().course ? context().course->courseFolder() : QString();
    words_.load(WordFile.trimmed(), Text, folder, learnerLayout());
}

void TCustomGameEvent::paintCard(const QColor& back, const QColor& text)
{
    QWidget* card = view_.control(name("EventMsg"));
    if (!card)
        return;
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, back);
    card->setPalette(palette);
    card->setAutoFillBackground(true);
    // This also recolours the InstrLabels, since Load creates them before it paints the card.
    for (QLabel* label : card->findChildren<QLabel*>()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, text);
        label->setPalette(p);
    }
}

void TCustomGameEvent::setPoints(int points)
{
    VPoints = points;
    surface().setText(name("PointsLabel"), QString::number(points));
}

void TCustomGameEvent::Load()
{
    TTimedEvent::Load();
    setShowTimer(false);
    loadWordList();
    // A 100 ms interval gives ten frames a second until a game sets another.
    setInterval(100);

    // The box is made even without UseGamePicture; it is then never placed or shown, but Unload
    // still deletes it.
    auto* picture = new GamePictureBox(GameArea);
    GamePicture = picture;
    if (UseGamePicture) {
        const int width = TBookFormEx::kBookWidth - kPictureLeft - kPictureLeft;
        picture->resize(width, kPictureHeight);
        putInBook(picture, kPictureLeft, kPictureTop);
        // GameArea is replaced after the box took its reference; the box paints the new image
        // because it refers to the member itself.
        GameArea = QImage(width, kPictureHeight, QImage::Format_RGB32);
        GameArea.fill(Qt::white);
        picture->show();
    }
    if (darkBook()) {
        // The dark book's own buttons stand in for the console's.
        view_.Buttons = btnOK | btnCancel;
        if (TBookFormEx* b = book())
            b->OKBtn->setText(texts().T(kTextNext));
        surface().setVisible(name("NextEventBtn"), false);
        surface().setVisible(name("CancelEventBtn"), false);
    }
    surface().moveContentsIntoBook(name("GamePanel"));
    QWidget* card = view_.control(name("EventMsg"));
    // The card's size is kept so that TimerStop can shrink it back after a game's instruction
    // lines have grown it.
    if (card)
        cardSize_ = card->size();
    if (QWidget* start = view_.control(name("MsgLabel2")))
        startLinePlace_ = start->pos();
    // The card's own lines (the games that explain themselves fill them).
    for (int i = 0; i < 3; ++i) {
        auto* line = new QLabel(card);
        line->setObjectName(QStringLiteral("InstrLbl%1").arg(i + 1));
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        line->hide();
        InstrLabels << line;
    }
    paintCard(winColor(kCardBackColor), Qt::white);
    surface().setText(name("MsgLabel2"), texts().T(kTextPressAnyKey));
    surface().setText(name("MsgLabel1"), texts().T(kTextGetReady));
    surface().setVisible(name("EventMsg"), true);
    surface().setVisible(name("PointsTitle"), true);
    surface().setVisible(name("PointsLabel"), true);
    setPoints(0);
}

void TCustomGameEvent::DrawGame()
{
    if (UseGamePicture && GamePicture)
        GamePicture->update();
}

void TCustomGameEvent::DoGameTimer() { Tick(); }

void TCustomGameEvent::frame()
{
    DoGameTimer();
    traceLine(QStringLiteral("frame"));
}

void TCustomGameEvent::takeWaitingKeys()
{
    // Keys that came while a frame or another key was handled, in order.
    while (!waitingKeys_.isEmpty() && !frames_.inFrame() && !handlingKey_) {
        QChar key = waitingKeys_.takeFirst();
        KeyPressed(key);
    }
}

void TCustomGameEvent::TimerStart()
{
    // Not while the page is leaving, unless a close query was refused: then
    // the game goes on.
    if (view_.ExitModal && !closeQuery_)
        return;
    surface().setVisible(name("EventMsg"), false);
    // GameStart runs once per event; resuming after a pause skips it.
    if (!started_) {
        started_ = true;
        GameStart();
    }
    TTimedEvent::TimerStart();
    // Clearing the close result lets canStep allow frames again.
    surface().setCloseResult(0);
    frames_.start();
}

void TCustomGameEvent::CloseQuery(bool& ACancel)
{
    closeQuery_ = true;
    TTimedEvent::CloseQuery(ACancel);
    closeQuery_ = false;
}

void TCustomGameEvent::TimerPause()
{
    TTimedEvent::TimerPause();
    frames_.stop();
}

void TCustomGameEvent::TimerStop()
{
    // The loop stops before the base's stop work, so no frame runs while the end message is set
    // up.
    frames_.stop();
    TTimedEvent::TimerStop();
    // The end message needs no more room than the card had before the game
    // explained itself on it; so it leaves the pile in sight.
    for (const QPointer<QLabel>& label : std::as_const(InstrLabels))
        if (label)
            label->hide();
    // cardSize_ stays invalid when Load found no card, and then the card is left as it is.
    if (QWidget* card = view_.control(name("EventMsg")); card && cardSize_.isValid())
        card->resize(cardSize_);
    surface().setPosition(name("MsgLabel2"), startLinePlace_.x(), startLinePlace_.y());
    surface().setText(name("MsgLabel1"), texts().T(kTextGameOver));
    surface().setText(name("MsgLabel2"), texts().T(kTextPressEnter));
}

void TCustomGameEvent::KeyPressed(QChar& key)
{
    if (key.isNull())
        return;
    if (frames_.inFrame() || handlingKey_) {
        // Never inside a frame or a key that is not finished: it waits its turn.
        waitingKeys_ << key;
        // Clearing the key tells the caller it was consumed.
        key = QChar();
        return;
    }
    TTimedEvent::KeyPressed(key);
    // The base drill's handling may have consumed the key by clearing it.
    if (key.isNull())
        return;
    mapToLearnerLayout(key);
    // While set, a key that arrives during GameKey is queued instead of re-entering.
    handlingKey_ = true;
    handleKey(key);
    handlingKey_ = false;
    traceLine(QStringLiteral("key '%1'").arg(key == u' ' ? QStringLiteral("space") : QString(key)));
    key = QChar();
    // Hands on any keys that were queued while this key was handled.
    takeWaitingKeys();
}

void TCustomGameEvent::handleKey(QChar key)
{
    KeyPressTime = tickNow();
    switch (EventMode()) {
    case drill_run::emBegin:
        TimerStart();   // the first key starts the game; it types nothing
        break;
    case drill_run::emPaused:
        // A key in a paused game resumes it and also counts as a game key.
        TimerStart();
        GameKey(key);
        break;
    case drill_run::emRunning:
        GameKey(key);
        break;
    default:
        break;
    }
}

void TCustomGameEvent::ButtonClick(const QString& sender)
{
    const bool next = sender == QLatin1String("OKBtn") || sender == QLatin1String("NextEventBtn");
    if (next && EventMode() == drill_run::emBegin) {
        // "Next" on the instruction card starts the game as a Space would.
        surface().setCloseResult(0);
        QChar space(u' ');
        // Going through KeyPressed means the Space is queued if a frame is running.
        KeyPressed(space);
        return;
    }
    TTimedEvent::ButtonClick(sender);
}

void TCustomGameEvent::Unload()
{
    frames_.stop();
    surface().setVisible(name("PointsTitle"), false);
    surface().setVisible(name("PointsLabel"), false);
    if (TBookFormEx* b = book(); b && darkBook())
        b->OKBtn->setText(texts().T(kTextOK));
    TTimedEvent::Unload();
    result().DataFormat = QStringLiteral("GAME");
    // Negative points are recorded as 0, so -5 points gives a score of 0.
    result().Score = unsigned(std::max(VPoints, 0));
    delete GamePicture.data();
    GameArea = QImage();
}

QString TCustomGameEvent::traceState() const
{
    return QStringLiteral("points=%1 interval=%2").arg(VPoints).arg(frames_.interval());
}

void TCustomGameEvent::traceLine(const QString& what) const
{
    // The line looks like "t=1200 frame points=3 interval=100".
    if (trace)
        trace(QStringLiteral("t=%1 %2 %3").arg(tickNow()).arg(what, traceState()));
}

} // namespace drill_engine
