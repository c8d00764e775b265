#pragma once
// TTextResultViewStg: the holder form of the exercise result page. The page
// moves the contents of ResultViewPanel into the book; the five pictures
// outside the panel are only sources of marks and bullets.
#include "drill_engine/book_widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QWidget>
#include <array>

namespace settings {
class TLocalize;
}

namespace drill_engine {

class TTextResultViewStg : public QWidget {
    Q_OBJECT
public:
    // `texts`: the language texts of the titles and buttons.
    explicit TTextResultViewStg(const settings::TLocalize& texts);

    TImageBox* GoalReachedPic;
    TImageBox* GoalFailedPic;
    TImageBox* GoalNonePic;
    TImageBox* TipEnabled;
    TImageBox* TipDisabled;

    QWidget* ResultViewPanel;
    TShapeBox* Shape10;
    TSpeedButton2* NextEventBtn;
    TSpeedButton2* CancelEventBtn;
    TSpeedButton2* PrintDiplomaBtn;
    TSpeedButton2* PrintResultsBtn;

    TImageBox* CommentPic;
    QLabel* StatusTitle;
    QLabel* StatusLbl;

    QLabel* DurationTitle;
    QLabel* SpeedTitle;
    QLabel* AccuracyTitle;
    QLabel* NetSpeedTitle;
    QLabel* DurationLbl;
    QLabel* SpeedLbl;
    QLabel* ErrorsLbl;
    QLabel* NetSpeedLbl;
    TImageBox* DurationPic;
    TImageBox* SpeedPic;
    TImageBox* AccuracyPic;
    TImageBox* NetSpeedPic;
    QLabel* DurationCommentLbl;
    QLabel* SpeedCommentLbl;
    QLabel* AccuracyCommentLbl;
    QLabel* NetSpeedCommentLbl;

    QStackedWidget* CommentPages;
    QComboBox* TypingTimeList;
    QLabel* TypingCalcLbl;
    QLabel* SavedTimesLbl;
    TSpeedButton2* LearnMoreBtn;
    QLabel* DiffKeysLbl;
    TSpeedButton2* ReviewBtn;
    QWidget* GraphPanel;

    QStackedWidget* CommentArea;
    QLabel* CommentTitle;
    QLabel* CommentLbl;
    QLabel* TipTitle;
    std::array<TImageBox*, 3> TipPics{};
    std::array<QLabel*, 3> TipLabels{};
    std::array<TSpeedButton2*, 3> TipBtns{};

    // Where the first tip row starts in the tips page.
    static constexpr int kFirstTipTop = 40;
};

} // namespace drill_engine
