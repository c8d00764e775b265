#pragma once
// The cloud race (drill kind "CLOUDRACE"): for 60 seconds clouds with words
// fall at their own speeds; the learner types any cloud's word before it
// falls out at the bottom. A panel below the sky shows words typed, time
// left, words per minute, the difficulty and the running power-ups. Its
// texts are fixed English texts. The rules live in drill_run::CloudRace;
// this is the game on the page.
#include "drill_engine/bubble_game_event.h"
#include "drill_engine/cloud_paint.h"
#include "drill_run/cloud_race_rules.h"

#include <QPointer>
#include <memory>

class QFrame;
class QLabel;
class QProgressBar;

namespace drill_engine {

class TCloudRaceGame : public TBubbleGameEvent {
public:
    TCloudRaceGame(TEventView& view, const drill_run::DrillRunContext& context);
    ~TCloudRaceGame() override;

    void Load() override;
    void Unload() override;
    void DoGameTimer() override;
    QString traceState() const override;

    const drill_run::CloudRace* game() const { return game_.get(); }

    QPointer<QFrame> BottomTimerPanel;
    QPointer<QLabel> ScoreLabel, TimerLabel, SpeedLabel, DifficultyLabel, PowerUpStatusLabel;
    QPointer<QProgressBar> ProgressBar;

protected:
    void GameKey(QChar key) override;

private:
    void makePanel();
    void updateLabels();
    void Paint();
    void EndRace();

    std::unique_ptr<drill_run::CloudRace> game_;
    CloudPictures pictures_;
    CloudWordCache words_;
    QColor sky_;
};

} // namespace drill_engine
