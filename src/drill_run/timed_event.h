#pragma once
// TTimedEvent: the base of every timed drill (typing drills and games). It
// adds the time budget with its countdown, the 100 ms tick with automatic
// pause and the end by time, the goal cards and the goal progress bar.
//
// The tick reads the workspace's clock and the typing timer of the
// workspace's analyzer, so a test or a harness drives it with a fake clock
// and FireTimer().
#include "drill_run/event.h"

#include <memory>

class QTimer;

namespace drill_run {

// Seconds without a keystroke after which typing drills pause themselves.
constexpr int kTypingPauseWait = 5;

class TTimedEvent : public TEvent {
public:
    TTimedEvent(DrillSurface& surface, const DrillRunContext& context);
    ~TTimedEvent() override;

    void CreateEvent(const QString& ParamString) override;
    void Load() override;
    void AfterLoad() override;
    void KeyPressed(QChar& key) override;
    void Unload() override;
    void ButtonClick(const QString& sender) override;
    void CloseQuery(bool& ACancel) override;
    int Execute() override;

    // The percentage of the drill done; text drills return their view's.
    virtual int GetCompleted() const { return 0; }
    virtual void TimerPause();
    virtual void TimerStop();
    virtual void TimerStart();

    // What a typing drill does with every keystroke that KeyPressed let
    // through, before handling it: remembers its time and starts (or
    // resumes) the clock.
    void KeyStroke();
    // One tick of the 100 ms timer; nothing while the timer is off.
    void FireTimer();
    bool timerEnabled() const { return timerEnabled_; }

    // The goal cards' buttons ("GoalBeginBtn", "GoalStatus_ContinueBtn",
    // "GoalStatus_ResultsBtn").
    void GoalCardButtonClick(const QString& sender);
    // Recomputes CurProgress and the progress bar from the analyzer's figures.
    int RecomputeProgress();

    int Duration() const { return VDuration; }
    void setDuration(int seconds) { VDuration = seconds; }
    bool ShowTimer() const { return VShowTimer; }
    void setShowTimer(bool show);
    int Completed() const { return VCompleted; }
    void setCompleted(int percent);
    // Tip pictures with their texts; an empty tip hides its picture and text.
    void ShowTips(const QString& Tip1, int X1, int Y1, const QString& Tip2, int X2, int Y2);

    bool DoNotInterruptGoals = false;
    int VCompleted = 0;
    int VDuration = 0;              // seconds; 0 = no time limit
    bool VShowTimer = true;
    int LastTimeLeft = -1;          // seconds last shown; -1 = none
    quint32 EventEndTime = 0;       // tick count of the end
    int CurProgress = 0;            // goal progress 0..100
    int maxDurationDynamic = 0;     // seconds

protected:
    virtual void Tick();
    // Typing drills set their end message here (ShowTypingEndMessage).
    virtual void SetEndMessage() {}
    // "Time is up!" / "Press Enter to continue." and the console's Next button.
    void ShowTypingEndMessage();

private:
    void setTimerEnabled(bool on);
    void fillGoalResultCard();
    void showEarlyFinishCard();
    void pauseWithNotice();
    bool resultCardShown() const;
    bool goalCardShown() const;

    std::unique_ptr<QTimer> timer_;
    bool timerEnabled_ = false;
};

} // namespace drill_run
