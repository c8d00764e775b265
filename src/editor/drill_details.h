#pragma once
// EventDetails: the drill page of the detail pane, over DrillPage. The
// fields every kind shares (kind, layout, duration, cursor, goals and
// objective), the inner notebook of the kind's own page, and the
// sufficiency gauge of the drill text.
#include "editor_session/drill_page.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace editor {

class DrillAdvancedPage;
class DrillKeyEvents;
class DrillKeyIntroPage;
class DrillMessagePage;
class DrillNewKeysPage;
class DrillTextPage;

class DrillDetails : public QWidget {
    Q_OBJECT
public:
    DrillDetails(editor_session::EditorSession& session, QWidget* parent = nullptr);

    // ShowDrill for the current drill.
    void fill();
    // After an author's edit of a course field (the caption gets its "*").
    std::function<void()> changed;
    // After an author's change of the drill text (Save All and Undo now apply).
    std::function<void()> textEdited;
    // A note for the status bar; empty clears it.
    std::function<void(const QString&)> status;
    editor_session::DrillPage::Hooks& hooks() { return page_.hooks; }
    const editor_session::DrillShowView& shown() const { return view_; }

    // The session's drill text into the editing area and its memos, after a
    // command changed it (Undo, Save All).
    void showDrillText();

    // "Show Advanced Goals": shows or hides the goal panel.
    void AdvancedGoals1Click(bool show);

private:
    void buildGoals();
    // Tool tips for the controls whose label does not say it all.
    void describeControls();
    void connectFields();
    void edited();
    // The drill text changed in the editing area or one of its memos; an
    // author's change (not a file loaded) marks the drill text changed.
    void EditAreaChange(const QString& text, bool fromMemo, bool byAuthor = true);
    void updateGauge();

    editor_session::DrillPage page_;
    editor_session::DrillShowView view_;
    QComboBox* type_ = nullptr;
    QComboBox* layout_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QCheckBox* cursor_ = nullptr;
    QCheckBox* advanced_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    DrillTextPage* textPage_ = nullptr;
    DrillMessagePage* messagePage_ = nullptr;
    DrillNewKeysPage* newKeysPage_ = nullptr;
    DrillAdvancedPage* advancedPage_ = nullptr;
    DrillKeyIntroPage* keyIntroPage_ = nullptr;
    QPlainTextEdit* editArea_ = nullptr;
    DrillKeyEvents* keyEvents_ = nullptr;
    QPushButton* makeEditable_ = nullptr;
    QPushButton* updateReview_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLabel* debug_ = nullptr;
    QGroupBox* goals_ = nullptr;
    QLineEdit* goalFields_[5] = {};
    QComboBox* objective_ = nullptr;
};

} // namespace editor
