#pragma once
// The ABC game (drill kind "ABC"): the characters of a sequence (the
// language's alphabet, the digits of pi, or the studied keys) stand as
// bubbles on a circle, and the learner types them in order as fast as
// possible while the running time shows. The rules live in
// drill_run::AbcGame; this is the game on the page.
#include "drill_engine/bubble_game_event.h"
#include "drill_run/abc_rules.h"

#include <memory>

namespace drill_engine {

class TABC : public TBubbleGameEvent {
public:
    TABC(TEventView& view, const drill_run::DrillRunContext& context);
    ~TABC() override;

    void Load() override;
    void DoGameTimer() override;
    QString traceState() const override;

    const drill_run::AbcGame* game() const { return game_.get(); }
    QString charsAvailable;
    quint32 TimeStamp = 0;

protected:
    void GameStart() override;
    void GameKey(QChar key) override;

private:
    void Paint();
    qint64 elapsed() const;
    // "Time: mm:ss.zzz" on the console.
    QString ShowTime();

    std::unique_ptr<drill_run::AbcGame> game_;
};

} // namespace drill_engine
