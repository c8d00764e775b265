#pragma once
// TCustomGameEvent: the base of the typing games. A timed drill that adds
// the frame loop (a frame every Interval milliseconds while the game runs),
// the score on the console (Points), the word supply, an off-screen picture
// for games that paint themselves, the instruction card and the "GAME"
// result with its score. A game overrides DoGameTimer (one frame) and
// KeyPressed, and GameStart for what its first key sets up.
//
// The frames come from a wake-up at the moment the next one is due (see
// GameFrameLoop): the program sleeps between frames, a key never enters a
// frame that is not finished (a key that arrives during one waits for it),
// and a paused game has no wake-up at all.
#include "drill_run/frame_loop.h"
#include "drill_run/game_words.h"
#include "drill_run/timed_event.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>

class QColor;
class QLabel;
class QWidget;

namespace drill_engine {

class TBookFormEx;
class TEventView;

class TCustomGameEvent : public drill_run::TTimedEvent {
public:
    TCustomGameEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TCustomGameEvent() override;

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void KeyPressed(QChar& key) override;
    void ButtonClick(const QString& sender) override;
    void CloseQuery(bool& ACancel) override;
    void Unload() override;
    void TimerStart() override;
    void TimerStop() override;
    void TimerPause() override;
    // One frame; the base runs the timed drill's tick.
    virtual void DoGameTimer();
    // Copies GameArea to GamePicture.
    void DrawGame();

    int Points() const { return VPoints; }
    void setPoints(int points);
    quint32 Interval() const { return frames_.interval(); }
    // A new frame interval, counted from now.
    void setInterval(quint32 ms) { frames_.setInterval(ms); }

    void SetNewWordlist(const QStringList& words) { words_.SetNewWordlist(words); }
    QString NextWord(bool lower) { return words_.NextWord(lower); }
    const drill_run::GameWords& words() const { return words_; }
    QString CurrentWord() const { return words_.CurrentWord(); }
    const drill_run::GameFrameLoop& frames() const { return frames_; }

    // Told one line per frame and per key (the harness's --trace).
    std::function<void(const QString&)> trace;
    // What a trace line shows of the game's state.
    virtual QString traceState() const;

    QString WordFile;
    bool UseGamePicture = true;

protected:
    // The game's own start at its first key (the frames start after it).
    virtual void GameStart() {}
    // The game's key while it runs (after the base's key handling).
    virtual void GameKey(QChar key) { Q_UNUSED(key); }

    TEventView& view() const { return view_; }
    TBookFormEx* book() const;
    bool darkBook() const;
    void putInBook(QWidget* widget, int left, int top);
    void traceLine(const QString& what) const;
    // The instruction card's colours and those of its texts.
    void paintCard(const QColor& back, const QColor& text);

    QPointer<QWidget> GamePicture;
    QImage GameArea;
    // The instruction card's own lines, below its title (MsgLabel1).
    QList<QPointer<QLabel>> InstrLabels;

private:
    void frame();
    void takeWaitingKeys();
    void handleKey(QChar key);
    void loadWordList();

    TEventView& view_;
    drill_run::GameWords words_;
    std::unique_ptr<drill_run::FrameWaker> ownWaker_;
    drill_run::GameFrameLoop frames_;
    int VPoints = 0;
    bool started_ = false;
    bool handlingKey_ = false;
    bool closeQuery_ = false;
    QList<QChar> waitingKeys_;
    QSize cardSize_;            // the instruction card as the holder made it
    QPoint startLinePlace_;
};

} // namespace drill_engine
