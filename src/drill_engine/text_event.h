#pragma once
// The text drills: a model text above (TViewCanvas) and a typing area below
// (TTypingCanvas). The learner types word by word; each finished word is
// judged by the word flow (which model word was meant), fed to the analyzer
// and marked, and the result is filled from the analyzer's figures.
//
//   TCustomTypingEvent   the model area, keystroke times, the common key part
//   TCustomTextEvent     the typing area, rhythm light, NextWord, results
//   TTextEvent           TEXT: the whole text as pages of words
//   TTextEvent2          TEXT2: Enter must end lines, divider line, hint
#include "drill_engine/traffic_light_lcd.h"
#include "drill_engine/typing_canvas.h"
#include "drill_engine/view_canvas.h"
#include "drill_run/text_word_flow.h"
#include "drill_run/timed_event.h"

#include <QPointer>
#include <memory>

namespace typing_data {
class TTypedText;
}

namespace drill_engine {

class TBookFormEx;
class TEventView;

class TCustomTypingEvent : public drill_run::TTimedEvent {
public:
    TCustomTypingEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TCustomTypingEvent() override;

    void Load() override;
    // The part every typing drill shares: a paused drill resumes, the key's
    // time is kept, the goal cards may swallow the key, and a key that got
    // through is mapped from its caption to the character.
    void KeyPressed(QChar& key) override;
    // The model ran out of words.
    virtual void TextFinished() {}

    TViewCanvas* viewCanvas() const { return ViewCanvas; }

    quint32 OldKeyPressTime = 0;    // tick count of the previous keystroke
    bool keySeen = false;           // a keystroke was seen (OldKeyPressTime is valid)
    bool ErrorsMade = false;
    int TextPointer = 0;            // characters done when the drill starts
    bool RepeatText = false;        // start again at the end: exactly when timed
    bool ForceEnter = false;        // line breaks must be typed with Enter

protected:
    void SetEndMessage() override { ShowTypingEndMessage(); }
    TEventView& view() const { return view_; }
    // The book window of the drill's view; null once it is gone.
    TBookFormEx* book() const;
    bool darkBook() const;
    // Puts a widget of ours into the book at left, top.
    void putInBook(QWidget* widget, int left, int top);
    int modelFontPixels() const;
    // The user's "LargeFonts".
    bool largeFonts() const;

    QPointer<TViewCanvas> ViewCanvas;

private:
    TEventView& view_;
};

class TCustomTextEvent : public TCustomTypingEvent {
public:
    TCustomTextEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TCustomTextEvent() override;

    void Load() override;
    void KeyPressed(QChar& key) override;
    void Unload() override;
    void TimerStart() override;
    void TimerStop() override;
    void TextFinished() override;
    int GetCompleted() const override;
    std::unique_ptr<typing_data::TTypedText> takeTypedText() override;

    // Accepts the typed word; key: what ended it.
    virtual void NextWord(QChar key);

    TTypingCanvas* typingCanvas() const { return TypingCanvas; }
    TTrafficLightLcd* trafficLight() const { return TrafficLight; }
    const drill_run::TextWordFlow& wordFlow() const { return flow_; }

    bool TipBar = true;
    bool LastWord = false;
    bool SkipNextSample = false;
    int MinSpeed = 0, MinNetSpeed = 0, MinAccuracy = 0, MinRhythm = 0;
    bool mustTypeAll = false;
    bool CheckMinCriteria = false;

protected:
    // Exams keep a typed-text record; the word flow writes into it.
    void keepTypedText();
    // The divider line, shown 5 pixels above the typing area and as wide as it.
    void showDividerAboveTyping();
    std::unique_ptr<typing_data::TTypedText> TypedText;
    QPointer<TTypingCanvas> TypingCanvas;
    QPointer<TTrafficLightLcd> TrafficLight;

private:
    void takeInterval(double t);
    drill_run::TextWordFlow flow_;
};

class TTextEvent : public TCustomTextEvent {
public:
    using TCustomTextEvent::TCustomTextEvent;
    void TextFinished() override;
};

class TTextEvent2 : public TTextEvent {
public:
    using TTextEvent::TTextEvent;
    void Load() override;
};

} // namespace drill_engine
