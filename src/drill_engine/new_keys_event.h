#pragma once
// TNewKeysEvent2 (KEY2): short key groups drawn as large key pictures; each
// group is typed again until it was typed right often enough (the lamps) or
// repeated the most times, then the next group follows after a short pause.
#include "drill_engine/held_keys.h"
#include "drill_engine/keyboard_event.h"
#include "drill_run/key_groups.h"

namespace drill_engine {

class TNewKeysEvent2 : public TCustomKeyboardEvent2 {
public:
    TNewKeysEvent2(TEventView& view, const drill_run::DrillRunContext& context);
    ~TNewKeysEvent2() override;

    void Load() override;
    void KeyPressed(QChar& key) override;
    void TimerStop() override;
    void Unload() override;

    const drill_run::KeyGroupRun& group() const { return run_; }
    QLabel* drawArea() const { return DrawArea; }
    // Waiting between two groups: keys typed meanwhile are held for the next.
    bool pausing() const { return groupPause_.active(); }
    const HeldKeys& heldKeys() const { return heldKeys_; }

    int CharIndex = 1;              // where the next group starts in Text (1-based)
    bool SpecialRepeatMode = false;

protected:
    void pollDelays() override;
    // The next group, or the same one again.
    void NextGroup();
    void Redraw();
    void showCurrent();

    drill_run::KeyGroupRun run_;
    QPointer<QLabel> DrawArea;

private:
    void advance();
    void releaseHeldKeys();
    DrillDelay groupPause_;
    HeldKeys heldKeys_;
};

} // namespace drill_engine
