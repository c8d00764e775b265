#pragma once
// TExercInfoView: the exercise result page after ordinary drills, exams and
// typing tests. Duration, speeds and accuracy; the difficult-keys chart; a
// status; and either the stored studying tip or, for goal drills, the goal
// feedback with up to three tips. Tests and exams add report buttons, typing
// tests optionally the typing-time calculator.
#include "drill_engine/result_view.h"
#include "drill_run/event_runner.h"
#include "drill_run/goal_feedback.h"

#include <QString>
#include <memory>

namespace typing_data {
class TResultItem;
class TTypedText;
class TUser;
}

namespace typing_data::gui {
class TGraph;
}

namespace drill_engine {

// The graph control is the keyboard library's (drill_engine/graph.h).
using typing_data::gui::TGraph;
class TReports;
class TTextResultViewStg;

class TExercInfoView : public TCustomResultView {
public:
    TExercInfoView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TExercInfoView() override;

    void Load() override;
    void Unload() override;
    void ButtonClick(QObject* Sender) override;

    // The runner's goal figures of the drill shown next.
    void setGoals(const drill_run::ResultPageGoals& goals);

    // The holder form while loaded (tests look at its controls).
    TTextResultViewStg* form() const { return form_.get(); }

    TGraph* DiffKeysGraph = nullptr;
    QString DiffKeysList;
    QString KeysToReview;
    int GoalLevel = 0;
    int AccuracyLevel = 1;
    int SpeedLevel = 1;
    bool GoalReached = false;
    bool TypingTest = false;
    int VSpeed = -1;
    int VNetSpeed = 0;
    double VAccuracy = 0;
    double VDuration = 0;
    drill_run::GoalSet goals;   // GoalSystem off unless the runner showed the goals
    bool Enabled = false;
    unsigned keylevel = 1;
    const typing_data::TResultItem* ResultItem = nullptr;
    // An exam's typed text, for the detailed results: stored only after the page.
    const typing_data::TTypedText* typedText = nullptr;
    bool showDiffKeys = false;
    // What the report buttons of tests and exams draw with; none: they do nothing.
    TReports* reports = nullptr;

private:
    // The learner of the workspace; null without one.
    typing_data::TUser* learner() const;
    bool policyOn(const char* key) const;
    // A speed in characters per minute as the learner reads speeds.
    QString speedText(int cpm) const;
    void setStatus(const QString& title, const QString& text, int mark);
    void setComment(int row, const drill_run::MarkedText& comment);
    QPixmap markPicture(int mark) const;
    void fillFigures();
    void buildGraph();
    void testStatus();
    void plainStatus();
    void goalFeedback();
    void showTipRows(const QList<drill_run::TipRow>& rows);
    void calculateTypingTime();
    void openManual();

    std::unique_ptr<TTextResultViewStg> form_;
};

} // namespace drill_engine
