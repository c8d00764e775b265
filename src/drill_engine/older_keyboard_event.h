#pragma once
// The older keyboard drills: built on the text drills' typing base, with
// the on-screen keyboard, the hand and the repetition lamps of the keyboard
// drills, but answering mistakes, forming groups and placing the model in
// their own way.
//
//   TCustomKeyboardEvent    the keyboard, hand, lamps and indicator; every keystroke
//   TCustomKeybTextEvent    a text typed character by character
//   TKeyboardEvent          KEYBOARD: the standard model area
//   TKeybRowEvent           KEYBROW: a wide two-row model area
//   TKeybSentenceEvent      KEYBSENTENCE: a three-row model area
// KEYBPARAGRAPH, NEWKEYS and WORD live in their own files.
#include "drill_engine/keyboard_drill_parts.h"
#include "drill_engine/text_event.h"
#include "drill_run/keyboard_keystroke.h"

#include <functional>

namespace drill_engine {

class TCustomKeyboardEvent : public TCustomTypingEvent, public KeyboardDrillParts {
public:
    TCustomKeyboardEvent(TEventView& view, const drill_run::DrillRunContext& context);

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void KeyPressed(QChar& key) override;
    void Unload() override;

    // The next key: the keyboard marks it when ShowCurrentKey is set.
    void ShowKey(QChar key);

    // Told after every key (and dead-key step) what the drill shows now,
    // one line, for following a drill from outside.
    std::function<void(const QString&)> onShown;

    int Repeats = 0;
    int MaxRepeat = 0;
    QChar RowFinishChar = QLatin1Char(' ');
    bool ShowCurrentKey = true;
    QChar DrillRightKey;            // the character expected now; null = none
    drill_run::KeyboardKeystroke keystroke;

protected:
    void Tick() override;
    void deadKeyShown() override { tellShown(); }
    // What the drill shows now, for onShown.
    virtual QString shownLine() const;
    void tellShown() const;
    // The keyboard and the hand below `top`; the lamps in the console.
    void layOutPage(int top);
    // The hand marks the finger of `c` when the layout teaches fingers.
    void markFingerOf(QChar c);
    bool fingersOfLayout() const;
    // The model's font: `points`, regular.
    void setModelFont(int points);
};

class TCustomKeybTextEvent : public TCustomKeyboardEvent {
public:
    using TCustomKeyboardEvent::TCustomKeyboardEvent;

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void KeyPressed(QChar& key) override;
    void TextFinished() override;

    int Problems = 0;
    QString CurWord;

protected:
    // The model's next character; null past the end.
    QChar modelChar() const;
    QString shownLine() const override;
    void prepareDeadKey() override;
    int GetCompleted() const override;
    // Puts the model area at `area` with `points` and `text` from `pointer`,
    // shows its first key and lays the page out below it.
    void placeModel(const QRect& area, int points, const QString& text, int pointer);
};

// KEYBOARD keeps the model area of the common load.
class TKeyboardEvent : public TCustomKeybTextEvent {
public:
    using TCustomKeybTextEvent::TCustomKeybTextEvent;
};

class TKeybRowEvent : public TCustomKeybTextEvent {
public:
    using TCustomKeybTextEvent::TCustomKeybTextEvent;
    void Load() override;
};

class TKeybSentenceEvent : public TCustomKeybTextEvent {
public:
    using TCustomKeybTextEvent::TCustomKeybTextEvent;
    void Load() override;
};

// The wide model areas start right of the page's shading frame and below
// the book's title; they end where the page column ends.
constexpr int kWideModelLeft = 20, kWideModelTop = 39;

// A key for a one-line trace: Space and Enter by name.
QString shownKey(QChar c);

} // namespace drill_engine
