#pragma once
// TEventsStg: the holder form of the drills' shared controls. A drill moves
// the console's contents into the book while it runs; the cards (end of
// drill, goal card, goal result card) are moved in when they are shown.
#include "drill_engine/book_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QWidget>

namespace settings {
class TLocalize;
}
namespace toolbox {
class DefinedTexts;
}

namespace drill_engine {

class TEventsStg : public QWidget {
    Q_OBJECT
public:
    // `texts`: the language texts of the captions and buttons.
    explicit TEventsStg(const settings::TLocalize& texts);

    // The drill console and what lies on it.
    QWidget* EventConsole;
    TSpeedButton2* NextEventBtn;
    TSpeedButton2* CancelEventBtn;
    TImageBox* TopShadingPic;
    TShapeBox* DividerLine;
    QWidget* GoalPanel;
    QLabel* excgoals;
    TImageBox* ProgressBarPic;
    TImageBox* ProgressBarFullPic;
    QWidget* TimePanel;
    QLabel* TimeLbl;
    TPieGauge* TimeGraph;
    QLabel* TimeLabel;
    TSpeedButton2* PauseBtn;
    QLabel* RhythmTitle;
    QLabel* PointsTitle;
    QLabel* PointsLabel;      // the games' score
    QLabel* MissedTitle;
    QLabel* TypedTitle;
    QLabel* CorrectTitle;
    QWidget* TypeHerePanel;
    QLabel* TypeLbl;
    QWidget* InstructionCard;
    QWidget* MessagePanel;
    TImageBox* TopshadingMsg;
    QLabel* MessageTitleLbl;
    QLabel* MessageImg;       // a label: GIF pictures play through a QMovie
    QLabel* MessageText;
    QLabel* MessagePageLbl;
    TSpeedButton2* MessageNextBtn;
    TSpeedButton2* MessageCancelBtn;
    TShapeBox* Shape8;
    QWidget* GamePanel;
    QWidget* NewKeys;

    // The end-of-drill message.
    QWidget* EventMsg;
    QLabel* MsgLabel1;
    QLabel* MsgLabel2;

    // The goal card before a goal drill.
    QWidget* ViewGoalMsg;
    QLabel* ViewGoal_Title;
    QLabel* GoalCardTitle1;   // objective
    QLabel* GoalCardTitle2;   // duration
    QLabel* GoalCardTitle3;   // accuracy goal
    QLabel* ViewGoal_Objective;
    QLabel* ViewGoal_Duration;
    TImageBox* ViewGoal_OptimizedPic;
    QListWidget* AccuracyGoalList;
    TSpeedButton2* GoalBeginBtn;

    // The goal result card.
    QWidget* GoalStatusMsg;
    QLabel* GoalStatus_Title;
    QLabel* GoalStatus_Text;
    TImageBox* GoalStatus_Pic;
    TSpeedButton2* GoalStatus_ResultsBtn;
    TSpeedButton2* GoalStatus_ContinueBtn;
    QCheckBox* GoalStatus_Disable;

    // Tips under the typing area.
    QWidget* DrillTipPanel;
    TImageBox* TipPic1;
    QLabel* TipText1;
    TImageBox* TipPic2;
    QLabel* TipText2;

    // The shading pictures a remote session goes without.
    QList<TImageBox*> shadingPictures() const;
    // Sets the progress bar for a goal progress of 0 to 100.
    void setProgressBar(int progress);

private:
    void buildConsole(const toolbox::DefinedTexts& texts);
    void buildCards(const toolbox::DefinedTexts& texts);
    void buildMessagePanel(const toolbox::DefinedTexts& texts);
    TImageBox* bottomShadingPic_;
    TImageBox* leftShadingPic_;
    TImageBox* rightShadingPic_;
    TImageBox* timeShadingPic_;
};

} // namespace drill_engine
