#pragma once
// TTestViewStg: the holder form of the typing test's chooser page. Page1
// holds the test list with its duration and buttons on the left and the
// learner's earlier test results with their figures and report buttons on
// the right; the page moves its contents into the book.
#include "drill_engine/book_widgets.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QWidget>

namespace drill_engine {

class TTestViewStg : public QWidget {
    Q_OBJECT
public:
    TTestViewStg();

    QWidget* Page1;
    QLabel* Title1;
    QLabel* TestText;
    QListWidget* TextList;
    QLabel* Copyright;
    QLabel* Duration;
    QComboBox* DurationList;
    TSpeedButton2* AddTextBtn;
    TSpeedButton2* AddMenuBtn;   // opens AddMenu beside the add button
    TSpeedButton2* DeleteBtn;
    TSpeedButton2* OKBtn;
    TSpeedButton2* ContinueBtn;

    QLabel* Completed;
    QListWidget* ResultList;
    QLabel* Dura;
    QLabel* Gross;
    QLabel* Accuracy;
    QLabel* Net;
    QLabel* DurationLbl;
    QLabel* GrossSpeedLbl;
    QLabel* AccuracyLbl;
    QLabel* NetSpeedLbl;
    TSpeedButton2* DiplomaBtn;
    TSpeedButton2* ResultBtn;
    TSpeedButton2* BetaReportBtn;

    // The add button's menu.
    QMenu* AddMenu;
    QAction* AddCustomTestItem;
    QAction* ImportDocumentItem;
    QAction* ImportPackItem;
    QAction* BrowseLibraryItem;
};

} // namespace drill_engine
