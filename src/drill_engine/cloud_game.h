#pragma once
// Clouds (drill kind "CLOUDS"): clouds drift from right to left; thunder
// and sunny bonus clouds carry words that show once the cloud has drifted
// far enough. The learner moves the focus frame between them and types and
// confirms the focused word; six thunder clouds that get away end the game.
// The rules live in drill_run::CloudGame; this is the game on the page.
#include "drill_engine/bubble_game_event.h"
#include "drill_engine/cloud_paint.h"
#include "drill_run/cloud_rules.h"

#include <memory>

namespace drill_engine {

class TCloudGame : public TBubbleGameEvent {
public:
    TCloudGame(TEventView& view, const drill_run::DrillRunContext& context);
    ~TCloudGame() override;

    void Load() override;
    void DoGameTimer() override;
    QString traceState() const override;

    const drill_run::CloudGame* game() const { return game_.get(); }

protected:
    void GameKey(QChar key) override;

private:
    void Paint();
    // A new level may have a new drift speed.
    void followInterval();

    std::unique_ptr<drill_run::CloudGame> game_;
    CloudPictures pictures_;
    CloudWordCache words_;
    QColor sky_;
};

} // namespace drill_engine
