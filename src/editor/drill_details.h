#pragma once
// EventDetails: the drill page of the detail pane, over DrillPage. This
// slice shows the fields every kind shares (layout, kind, duration, cursor,
// goals and objective); the per-kind inner pages come later, and the kind
// is shown but cannot be changed yet.
#include "editor_session/drill_page.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace editor {

class DrillDetails : public QWidget {
    Q_OBJECT
public:
    DrillDetails(EditorSession& session, QWidget* parent = nullptr);

    void fill();
    std::function<void()> changed;

    // "Show Advanced Goals": shows or hides the goal panel.
    void AdvancedGoals1Click(bool show);

private:
    void edited();

    DrillPage page_;
    QComboBox* type_ = nullptr;
    QComboBox* layout_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QCheckBox* cursor_ = nullptr;
    QCheckBox* advanced_ = nullptr;
    QGroupBox* goals_ = nullptr;
    QLineEdit* goalFields_[5] = {};
    QComboBox* objective_ = nullptr;
};

} // namespace editor
