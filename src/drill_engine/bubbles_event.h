#pragma once
// Bubbles (drill kind "BUBBLES"): bubbles with the characters in play rise
// in ten columns; the learner pops them by typing their characters before
// they escape at the top. The rules live in drill_run::BubblesGame; this
// is the game on the page.
#include "drill_engine/bubble_game_event.h"
#include "drill_run/bubble_rules.h"

#include <memory>

namespace drill_engine {

class TBubbles : public TBubbleGameEvent {
public:
    TBubbles(TEventView& view, const drill_run::DrillRunContext& context);
    ~TBubbles() override;

    void Load() override;
    void DoGameTimer() override;
    QString traceState() const override;

    const drill_run::BubblesGame* game() const { return game_.get(); }
    QString charsAvailable;

protected:
    void GameKey(QChar key) override;

private:
    void Paint();

    std::unique_ptr<drill_run::BubblesGame> game_;
};

} // namespace drill_engine
