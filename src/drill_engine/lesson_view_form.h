#pragma once
// TLessonViewStg: the holder form of the lesson, review and lesson-done
// pages. The pages move the contents of LessonPanel or LessonDonePanel into
// the book; the eight row pictures outside the panels are the exercise
// list's backgrounds (normal and dark).
#include "drill_engine/book_widgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QWidget>
#include <array>

namespace settings {
class TLocalize;
}

namespace drill_engine {

class TLessonViewStg : public QWidget {
    Q_OBJECT
public:
    // `texts`: the language texts of the labels and buttons.
    explicit TLessonViewStg(const settings::TLocalize& texts);

    static constexpr int kLessonButtons = 18;

    QWidget* LessonPanel;
    QLabel* LessonNameLbl;
    TSpeedButton2* CompletedBtn;
    TSpeedButton2* NextLessonBtn;
    TSpeedButton2* PrevLessonBtn;
    TShapeBox* Shape9;
    // The soft shadings at the panel's top and bottom edges.
    TImageBox* TopShadingPic;
    TImageBox* BottomShadingPic;
    QWidget* NaviPanel;
    std::array<TSpeedButton2*, kLessonButtons> LessonNavi{};
    QStackedWidget* InfoPanel;
    // Page 0: the course progress.
    QLabel* Courselbl;
    QProgressBar* CourseProgressBar;
    QLabel* CourseDone;
    QLabel* CourseLeft;
    TSpeedButton2* ContentsBtn;
    TSpeedButton2* ChangeCourseBtn;
    TSpeedButton2* DurationBtn;
    // Page 1: the review counters.
    QLabel* traininglbl;
    QLabel* beforelbl;
    QLabel* nowlbl;
    QLabel* Label8;
    QLabel* Label12;
    QLabel* Label15;
    QProgressBar* KeyIndexGraph;
    QProgressBar* CapitalIndexGraph;
    QProgressBar* WordIndexGraph;
    QProgressBar* KeyIndexGraph2;
    QProgressBar* CapitalIndexGraph2;
    QProgressBar* WordIndexGraph2;

    QWidget* LessonDonePanel;
    QLabel* MessageTitleLbl;
    QLabel* MessageText;
    QLabel* NextLes;
    QLabel* NextLessonNameLbl;
    TSpeedButton2* StartBtn;
    TSpeedButton2* CancelBtn;

    QPixmap NewPic, NewSelPic, DonePic, DoneSelPic;
    QPixmap NewPic2, NewSelPic2, DonePic2, DoneSelPic2;

    // A gauge's colour.
    static void setGaugeColor(QProgressBar* gauge, const QColor& color);

    QList<TImageBox*> shadingPictures() const { return {TopShadingPic, BottomShadingPic}; }

    // LessonPanel either takes its parent's colour and background (as
    // designed), or has its own colour.
    bool lessonPanelTakesParentColor() const { return !LessonPanel->autoFillBackground(); }
    void lessonPanelTakeParentColor();
    void setLessonPanelColor(const QColor& color);
};

} // namespace drill_engine
