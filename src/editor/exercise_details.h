#pragma once
// ExerciseDetails: the exercise page of the detail pane, over ExercisePage.
// The new-keys buttons call the window's new-keys commands.
#include "editor_session/exercise_page.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace editor {

class ExerciseDetails : public QWidget {
    Q_OBJECT
public:
    ExerciseDetails(editor_session::EditorSession& session, QWidget* parent = nullptr);

    void fill();
    std::function<void()> changed;
    // The new-keys buttons; Edit and Remove get the selected item's text
    // (empty when none is selected). Unset: the buttons are disabled.
    std::function<void()> addNewKeys;
    std::function<void(const QString& item)> editNewKeys;
    std::function<void(const QString& item)> removeNewKeys;
    QString selectedNewKeysItem() const;

    // ExcNewKeysListClick: Edit and Remove apply to the item unless it is inherited.
    void ExcNewKeysListClick(int row);

private:
    void edited();

    editor_session::ExercisePage page_;
    editor_session::ExercisePageValues values_;
    QListWidget* newKeys_ = nullptr;
    QLabel* newKeysCaption_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* remove_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QLabel* drillCount_ = nullptr;
    QLabel* activity_ = nullptr;
};

} // namespace editor
