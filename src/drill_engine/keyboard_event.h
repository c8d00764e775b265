#pragma once
// The keyboard drills: the on-screen keyboard shows the next key, a hand
// picture the finger to use, and the drill advances only on the right key.
//
//   TCustomTypingEvent2    a model area, every keystroke's interval, word
//                          and analyzer step, the result
//   TCustomKeyboardEvent2  the keyboard, the hand, the repetition lamps
//   TCustomKeybTextEvent2  a text typed character by character
//   TKeybRowEvent2         WORD2: rows of keys in large type
//   TKeybSentenceEvent2    SENTENCE2: sentences, Enter at line ends
// The key groups (KEY2) and the key introductions (KEYINTRO) live in their
// own files.
#include "drill_engine/keyboard_drill_parts.h"
#include "drill_engine/keyboard_page_layout.h"
#include "drill_engine/text_event.h"
#include "drill_run/key_groups.h"
#include "drill_run/keyboard_keystroke.h"

#include <optional>

namespace drill_engine {

class TCustomTypingEvent2 : public TCustomTypingEvent {
public:
    TCustomTypingEvent2(TEventView& view, const drill_run::DrillRunContext& context);

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void KeyPressed(QChar& key) override;
    void Unload() override;

    QChar DrillRightKey;            // the character expected now; null = none
    drill_run::KeyboardKeystroke keystroke;

protected:
    // The result's kind ("WORD2", "KEY2" ...).
    QString resultKind() const { return eventtype; }
};

class TCustomKeyboardEvent2 : public TCustomTypingEvent2, public KeyboardDrillParts {
public:
    TCustomKeyboardEvent2(TEventView& view, const drill_run::DrillRunContext& context);
    ~TCustomKeyboardEvent2() override;

    // The keyboard drill that runs now; the on-screen keyboard's dead keys go to it.
    static TCustomKeyboardEvent2* current();

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void KeyPressed(QChar& key) override;
    void Unload() override;

    // The next key: marked as a hint after `delay`, or highlighted at once.
    void ShowKey(QChar key);

    int delay = 0;
    int Repeats = 0;
    int MaxRepeat = 0;
    QChar RowFinishChar = QLatin1Char(' ');
    bool ShowCurrentKey = true;
    bool ShowCurrentKeyIntroMode = false;

protected:
    void Tick() override;
    // Puts the keyboard and the hand below `top` (page coordinates).
    void layOutPage(int top);
    // The console column: the lamps with their title, then the instructions
    // (`second` may be empty; both empty: none), each wrapped to the column.
    // Call once the lamps' total is known.
    void showInstructions(const QString& first, const QString& second = {});
    // Checks the waits that run on the drill's clock.
    virtual void pollDelays();
    // The finger(s) of a character on the hand and in FingerLbl.
    void markFingersOf(QChar c);
    // A key for the group being typed: it takes the keyboard drill's own
    // handling, is pressed on `group`, and a hit or the first miss is counted
    // on the expected character (`expected`); ErrorsMade follows. Nothing when
    // the key was taken on the way or the group has nothing left to type.
    std::optional<drill_run::KeyGroupRun::Press> pressOnGroup(drill_run::KeyGroupRun& group, QChar& key,
                                                              QChar* expected);
};

class TCustomKeybTextEvent2 : public TCustomKeyboardEvent2 {
public:
    using TCustomKeyboardEvent2::TCustomKeyboardEvent2;

    void Load() override;
    void KeyPressed(QChar& key) override;
    void TextFinished() override;

    int Problems = 0;
    QString CurWord;

protected:
    // The model's next character; null past the end.
    QChar modelChar() const;
    void showNext();
};

class TKeybRowEvent2 : public TCustomKeybTextEvent2 {
public:
    using TCustomKeybTextEvent2::TCustomKeybTextEvent2;
    void Load() override;
};

class TKeybSentenceEvent2 : public TCustomKeybTextEvent2 {
public:
    using TCustomKeybTextEvent2::TCustomKeybTextEvent2;
    void Load() override;
};

} // namespace drill_engine
