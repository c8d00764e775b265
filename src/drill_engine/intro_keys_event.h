#pragma once
// TIntroKeysEvent (KEYINTRO): introduces new keys. In view mode it is a page
// to read, closed with Space or Enter; in press mode the learner presses the
// new keys one by one, each described (which finger, which control key) and
// answered with praise or a correction that shows for a second.
#include "drill_engine/held_keys.h"
#include "drill_engine/keyboard_event.h"
#include "drill_run/key_groups.h"

namespace drill_engine {

class TIntroKeysEvent : public TCustomKeyboardEvent2 {
public:
    TIntroKeysEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TIntroKeysEvent() override;

    void Load() override;
    void KeyPressed(QChar& key) override;
    void TimerStop() override;
    void Unload() override;

    QLabel* introText() const { return IntroText; }
    QLabel* introRow1() const { return IntroRow1; }
    QLabel* introRow2() const { return IntroRow2; }
    const drill_run::KeyGroupRun& group() const { return run_; }
    // Keys typed during the feedback second, answered after it.
    const HeldKeys& heldKeys() const { return heldKeys_; }

    QString keyseries;
    bool pressMode = false;
    bool SpecialRepeatMode = false;
    int CharIndex = 1;
    // The three texts the feedback replaces for a second.
    QString grow1, grow2, grow3;

protected:
    void pollDelays() override;

private:
    void describeNext();
    void restoreTexts();
    void feedback(const QString& text);
    void groupDone();
    // The feedback second or the pause before closing runs.
    bool waiting() const;
    void releaseHeldKeys();

    drill_run::KeyGroupRun run_;
    QPointer<QLabel> IntroText;
    QPointer<QLabel> IntroRow1;
    QPointer<QLabel> IntroRow2;
    DrillDelay DelayTimer;
    DrillDelay endPause_;
    HeldKeys heldKeys_;
};

} // namespace drill_engine
