#include "editor/drill_details.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace editor {

DrillDetails::DrillDetails(EditorSession& session, QWidget* parent) : QWidget(parent), page_(session)
{
    setObjectName(QStringLiteral("EventDetails"));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("DrillType"));
    type_->setEnabled(false);
    layout_ = new QComboBox(this);
    layout_->setObjectName(QStringLiteral("DrillLayout"));
    duration_ = new QLineEdit(this);
    duration_->setObjectName(QStringLiteral("DrillDuration"));
    durationLabel_ = new QLabel(this);
    durationLabel_->setObjectName(QStringLiteral("DrillDurationLabel"));
    cursor_ = new QCheckBox(QStringLiteral("Show Cursor during drill"), this);
    cursor_->setObjectName(QStringLiteral("DrillCursor"));
    advanced_ = new QCheckBox(QStringLiteral("Show Advanced Goals"), this);
    advanced_->setObjectName(QStringLiteral("AdvancedGoals1"));

    goals_ = new QGroupBox(QStringLiteral("Goals"), this);
    goals_->setObjectName(QStringLiteral("GoalPanel"));
    auto* goalForm = new QFormLayout(goals_);
    const char* names[5] = {"GoalAccuracy", "GoalMinimum", "GoalMedium", "GoalMaximum", "GoalMedium2"};
    for (int i = 0; i < 5; ++i) {
        goalFields_[i] = new QLineEdit(goals_);
        goalFields_[i]->setObjectName(QString::fromLatin1(names[i]));
    }
    auto* speeds = new QHBoxLayout;
    // Field i holds position 10 + i; the form shows the speeds as min, med, med2, max.
    for (int i : {1, 2, 4, 3})
        speeds->addWidget(goalFields_[i]);
    goalForm->addRow(QStringLiteral("Accuracy adjustment:"), goalFields_[0]);
    goalForm->addRow(QStringLiteral("Speed: min, med,med2,max (CPM)"), speeds);
    objective_ = new QComboBox(goals_);
    objective_->setObjectName(QStringLiteral("objectCombo"));
    goalForm->addRow(QStringLiteral("Lesson Objective:"), objective_);

    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(duration_);
    durationRow->addWidget(durationLabel_, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Type of Drill:"), type_);
    form->addRow(QStringLiteral("Displayed:"), layout_);
    form->addRow(QStringLiteral("Duration:"), durationRow);
    form->addRow(QString(), cursor_);
    form->addRow(QString(), advanced_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(goals_);
    layout->addStretch(1);
    AdvancedGoals1Click(false);

    connect(layout_, &QComboBox::activated, this, [this](int index) {
        page_.DrillLayoutChange(index);
        edited();
    });
    connect(duration_, &QLineEdit::editingFinished, this, [this] {
        if (!duration_->isModified())
            return;
        duration_->setModified(false);
        if (!page_.DrillDurationChange(duration_->text()))
            duration_->setText(QString::number(page_.values().durationMinutes));
        edited();
    });
    connect(cursor_, &QCheckBox::clicked, this, [this](bool checked) {
        page_.DrillCursorClick(checked);
        edited();
    });
    connect(advanced_, &QCheckBox::clicked, this, &DrillDetails::AdvancedGoals1Click);
    for (int i = 0; i < 5; ++i) {
        const int position = DrillPage::kAccuracy + i;
        connect(goalFields_[i], &QLineEdit::textEdited, this, [this, position](const QString& text) {
            page_.GoalsUpdated(position, text);
            edited();
        });
    }
    connect(objective_, &QComboBox::activated, this, [this](int index) {
        page_.objectComboClick(index);
        edited();
    });
}

void DrillDetails::fill()
{
    const DrillPageValues v = page_.values();
    type_->clear();
    type_->addItems(v.kinds);
    type_->setCurrentIndex(v.kindIndex);
    layout_->clear();
    layout_->addItems(v.layouts);
    layout_->setCurrentIndex(v.layoutIndex);
    duration_->setText(QString::number(v.durationMinutes));
    durationLabel_->setText(v.durationLabel);
    cursor_->setChecked(v.cursor);
    for (int i = 0; i < 5; ++i)
        goalFields_[i]->setText(v.goals.value(i));
    objective_->clear();
    objective_->addItems(v.objectives);
    objective_->setCurrentIndex(v.objectiveIndex);
}

void DrillDetails::AdvancedGoals1Click(bool show)
{
    advanced_->setChecked(show);
    goals_->setVisible(show);
}

void DrillDetails::edited()
{
    if (changed)
        changed();
}

} // namespace editor
