#pragma once
// TEvent: what every drill shares, as logic. A drill shows one practice task
// in the book window, measures it and fills one result record; the window
// side (the drill's view, its holder form TEventsStg and the modal loop) is
// reached through a DrillSurface.
//
// The drill engine's view forwards to these operations: Load and AfterLoad
// when the view is shown, KeyPressed for every character, ButtonClick for
// the drill's buttons after the book view's own handling, CloseQuery from
// the view's close, Unload when it closes.
#include "drill_run/drill_run_context.h"
#include "drill_run/event_mode.h"
#include "drill_run/goal_set.h"

#include "typing_data/result_item.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>

namespace analyzer {
class TypingAnalyzer;
}
namespace settings {
class TDynamicSettings;
class TLocalize;
}
namespace typing_data {
class TKeyDataExt;
class TTypedText;
class TUser;
}
namespace workspace {
class Workspace;
}

namespace drill_run {

class DrillSurface;

class TEvent {
public:
    TEvent(DrillSurface& surface, const DrillRunContext& context);
    virtual ~TEvent();
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    // The constructor's part that takes the stored drill line: policy values,
    // the parameter list and the goal system.
    virtual void CreateEvent(const QString& ParamString);

    virtual void Load();
    virtual void AfterLoad() {}
    // Sets key to QChar() when the drill swallows it.
    virtual void KeyPressed(QChar& key) { Q_UNUSED(key); }
    // `sender` is the button's name ("NextEventBtn", "CancelEventBtn", ...).
    virtual void ButtonClick(const QString& sender);
    virtual void CloseQuery(bool& ACancel);
    virtual void Unload();
    // Runs the drill modally; returns its close result.
    virtual int Execute();
    // The typed-text record the drill kept (typing tests), handed to the
    // runner after the run; the runner writes it only when it stores the
    // result, so an unsaved result leaves no file behind.
    virtual std::unique_ptr<typing_data::TTypedText> takeTypedText();

    // The result record the drill fills while it runs. The runner gives it
    // the record's number and what names the drill before the run, and takes
    // it back once the run is over.
    typing_data::TResultItem& result() { return result_; }
    const typing_data::TResultItem& result() const { return result_; }
    void setResult(typing_data::TResultItem result) { result_ = std::move(result); }
    typing_data::TResultItem takeResult() { return std::move(result_); }

    // Whole seconds since the drill was loaded, rounded; never negative, and
    // right across the wrap of the tick count.
    int TimeStudied() const;

    TEventMode EventMode() const { return vEventMode; }
    void setEventMode(TEventMode mode) { vEventMode = mode; }
    bool exercisesLocked() const;
    bool goalDrill() const { return goals.GoalSystem; }
    DrillSurface& surface() const { return surface_; }
    const DrillRunContext& context() const { return context_; }
    workspace::Workspace& workspace() const { return context_.workspace; }

    // A goal-level change from the goal list (item 0 is the highest level).
    void GoalLevelChanged(int item);

    // --- fields -----------------------------------------------------------
    quint32 BeginTime = 0;          // tick count when loaded
    QString Text;                   // the drill text after parsing
    QStringList ParamList;
    QString TextString;             // the raw text parameter
    quint32 KeyPressTime = 0;       // tick count of the last keystroke (0 = none yet)
    int PauseWait = 0;              // seconds without a keystroke before the drill pauses itself (0 = never)
    TEventMode vEventMode = emBegin;
    int ConsoleTop = 0;
    QString eventtype;
    int indexnumber = 0;
    int totaleventcount = 0;
    QString courseid;
    QString duratstr;
    GoalSet goals;                  // dynamicduration set by the runner, MinDuration by timed drills
    int CurGoalLevel = 0;
    int GoalAccuParam = 0;
    int AccuLevel1 = 0, AccuLevel2 = 0, AccuLevel3 = 0;
    int GoalNotifyMargin = 10;
    int FinalGoalAccu = 0;
    int Objective_ID = 0;
    bool autoloop = false;
    QChar replacesemicolon;
    QChar replacedecimalseparator;
    QString CharsStudied;
    bool ShowCancel = true;         // the record's wish for the book's Cancel button
    bool MenuVisible = false;

protected:
    // Parses the text; drills with their own material override it.
    virtual void SetEventText(const QString& source);
    // Sets the goal values of CurGoalLevel; clears GoalSystem when there are none.
    void applyGoalLevel();
    void debugLog(const QString& line) const;

    // What the drill uses of its workspace.
    const settings::TLocalize& texts() const;
    analyzer::TypingAnalyzer& analyzer() const;
    // The learner and their layout; null without them.
    typing_data::TUser* learner() const;
    typing_data::TKeyDataExt* learnerLayout() const;
    // The character the learner's layout gives for the key's caption (the
    // key itself when the layout has none for it).
    void mapToLearnerLayout(QChar& key) const;
    // The policy settings; null when there are none.
    settings::TDynamicSettings* policy() const;
    // The tick count of the workspace's clock.
    quint32 tickNow() const;
    // Sound n of the workspace's sound list (1 click, 2 drill end, 3 error).
    void playSound(int n) const;

private:
    void setUpGoals();
    QStringList courseGoals() const;

    DrillSurface& surface_;
    DrillRunContext context_;
    typing_data::TResultItem result_;
};

} // namespace drill_run
