/*
 * Builds the exercise page of the detail pane and carries values between its widgets and its own
 * ExercisePage. fill copies a snapshot of the page's values into the widgets and keeps it in
 * values_, so later list clicks are judged against the rows on show. Name, notes and duration
 * edits go straight to the page and then to the optional changed hook. The new-keys buttons only
 * forward to the owner's callbacks with the selected item's text, and fill reads those callbacks
 * for the buttons' enabled state, so they are set before fill runs.
 */
#include "editor/exercise_details.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace editor {

ExerciseDetails::ExerciseDetails(editor_session::EditorSession& session, QWidget* parent) : QWidget(parent), page_(session)
{
    setObjectName(QStringLiteral("ExerciseDetails"));
    newKeys_ = new QListWidget(this);
    newKeys_->setObjectName(QStringLiteral("ExcNewKeysList"));
    newKeysCaption_ = new QLabel(this);
    newKeysCaption_->setObjectName(QStringLiteral("ExcNewKeysCaption"));
    newKeysCaption_->setTextFormat(Qt::PlainText);
    add_ = new QPushButton(QStringLiteral("Add..."), this);
    add_->setObjectName(QStringLiteral("AddNewKeys"));
    edit_ = new QPushButton(QStringLiteral("Edit..."), this);
    edit_->setObjectName(QStringLiteral("EditNewKeys"));
    remove_ = new QPushButton(QStringLiteral("Remove"), this);
    remove_->setObjectName(QStringLiteral("RemoveNewKeys"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("ExerciseName"));
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("ExerciseNotes"));
    notes_->setMaximumHeight(90);
    duration_ = new QLineEdit(this);
    duration_->setObjectName(QStringLiteral("ExerciseDuration"));
    durationLabel_ = new QLabel(this);
    durationLabel_->setObjectName(QStringLiteral("ExerciseDurationLabel"));
    drillCount_ = new QLabel(this);
    drillCount_->setObjectName(QStringLiteral("ExerciseInfo1"));
    activity_ = new QLabel(this);
    activity_->setObjectName(QStringLiteral("ExerciseActivity"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(edit_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto* keysRow = new QHBoxLayout;
    keysRow->addWidget(newKeys_, 1);
    keysRow->addLayout(buttons);
    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(duration_);
    durationRow->addWidget(durationLabel_, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Exercise name:"), name_);
    form->addRow(QStringLiteral("Notes:"), notes_);
    form->addRow(QStringLiteral("Duration:"), durationRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(newKeysCaption_);
    layout->addLayout(keysRow);
    layout->addLayout(form);
    layout->addWidget(drillCount_);
    layout->addWidget(activity_);
    layout->addStretch(1);

    connect(newKeys_, &QListWidget::currentRowChanged, this, &ExerciseDetails::ExcNewKeysListClick);
    // Each button checks its callback at click time, so the owner may assign or clear it after
    // construction.
    connect(add_, &QPushButton::clicked, this, [this] {
        if (addNewKeys)
            addNewKeys();
    });
    connect(edit_, &QPushButton::clicked, this, [this] {
        if (editNewKeys)
            editNewKeys(selectedNewKeysItem());
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        if (removeNewKeys)
            removeNewKeys(selectedNewKeysItem());
    });
    // textEdited fires only for user edits, so the setText on the name in fill does not echo back
    // into the page.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        page_.ExerciseNameChange(text);
        edited();
    });
    // Every change, typed, pasted or cut, reaches the notes; filling runs under a blocker.
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        page_.ExerciseNotesChange(notes_->toPlainText());
        edited();
    });
    // editingFinished also fires when focus merely leaves an untouched field; the modified flag,
    // cleared by setText in fill and here after use, lets only real edits through.
    connect(duration_, &QLineEdit::editingFinished, this, [this] {
        if (!duration_->isModified())
            return;
        duration_->setModified(false);
        page_.ExerciseDurationChange(duration_->text());
        edited();
    });
}

void ExerciseDetails::fill()
{
    // values_ keeps this snapshot so that rows clicked later are judged against the same keys the
    // list was filled with.
    values_ = page_.values();
    {
        // Blocked so that clearing and refilling the list raises no currentRowChanged against a
        // half-built list.
        const QSignalBlocker blockList(newKeys_);
        newKeys_->clear();
        newKeys_->addItems(values_.newKeys);
    }
    // Until an item is clicked both buttons stay enabled: Remove then asks
    // for a row, Edit does nothing.
    add_->setEnabled(static_cast<bool>(addNewKeys));
    edit_->setEnabled(static_cast<bool>(editNewKeys));
    remove_->setEnabled(static_cast<bool>(removeNewKeys));
    newKeysCaption_->setText(QStringLiteral("New keys: ") + values_.newKeysCaption);
    name_->setText(values_.name);
    {
        const QSignalBlocker blockNotes(notes_);
        notes_->setPlainText(values_.notes);
    }
    duration_->setText(values_.duration);
    duration_->setEnabled(values_.durationEnabled);
    durationLabel_->setText(values_.durationLabel);
    drillCount_->setText(values_.drillCount);
    activity_->setText(values_.activity);
}

void ExerciseDetails::ExcNewKeysListClick(int row)
{
    // A negative row means there is no current item, and the buttons keep the state they had.
    if (row < 0)
        return;
    // Example: if itemEditable refuses row 2, clicking it disables Edit and Remove; clicking an
    // editable row 0 enables each of them only when its callback is set.
    const bool editable = editor_session::ExercisePage::itemEditable(values_, row);
    edit_->setEnabled(editable && editNewKeys);
    remove_->setEnabled(editable && removeNewKeys);
}

QString ExerciseDetails::selectedNewKeysItem() const
{
    // Checking currentRow first gives an empty string, not some leftover item, when the list has
    // no current row.
    const QListWidgetItem* item = newKeys_->currentRow() >= 0 ? newKeys_->currentItem() : nullptr;
    return item ? item->text() : QString();
}

void ExerciseDetails::edited()
{
    // The changed hook is optional; the page has already taken the edit whether or not it is set.
    if (changed)
        changed();
}

} // namespace editor
