#pragma once
// NEWKEYS: the drill text cut into groups of four keys (blanks and line
// breaks passed over), each ended by the row finish key and drawn as key
// pictures; a group is typed again until it was typed right often enough
// (the lamps) or as often as allowed.
#include "drill_engine/older_keyboard_event.h"
#include "drill_run/key_groups.h"

namespace drill_engine {

class TNewKeysEvent : public TCustomKeyboardEvent {
public:
    TNewKeysEvent(TEventView& view, const drill_run::DrillRunContext& context);
    ~TNewKeysEvent() override;

    void Load() override;
    void KeyPressed(QChar& key) override;
    void TimerStop() override;
    int GetCompleted() const override;

    const drill_run::KeyGroupRun& group() const { return run_; }
    QLabel* drawArea() const { return DrawArea; }

    int CharIndex = 1;              // where the next group starts in Text (1-based)
    bool SpecialRepeatMode = false;

protected:
    QString shownLine() const override;
    // The next group, or the same one again.
    void NextGroup();
    void Redraw();
    // The key at SeqIndex (Enter once the drill ended) on the keyboard, the
    // hand and the finger label.
    void showCurrent();

    drill_run::KeyGroupRun run_;
    QPointer<QLabel> DrawArea;

private:
    void advance(bool errorsAtLastKey);
};

} // namespace drill_engine
