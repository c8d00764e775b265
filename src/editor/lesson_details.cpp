/*
 * Builds the lesson page of the detail pane over its own LessonPage: fill copies the page's values
 * into the widgets, and name and duration edits go back to the page, then to the optional changed
 * hook. The key list is for display only, and a duration the page refuses is replaced in the field
 * by the page's current value.
 */
#include "editor/lesson_details.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace editor {

LessonDetails::LessonDetails(editor_session::EditorSession& session, QWidget* parent) : QWidget(parent), page_(session)
{
    setObjectName(QStringLiteral("ChapterDetails"));
    newKeys_ = new QListWidget(this);
    newKeys_->setObjectName(QStringLiteral("LessonNewKeyList"));
    // No selection, since no command acts on a single key of a lesson.
    newKeys_->setSelectionMode(QAbstractItemView::NoSelection);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("LessonName"));
    duration_ = new QLineEdit(this);
    duration_->setObjectName(QStringLiteral("LessonDuration"));
    durationLabel_ = new QLabel(this);
    durationLabel_->setObjectName(QStringLiteral("LessonDurationLabel"));
    info1_ = new QLabel(this);
    info1_->setObjectName(QStringLiteral("LessonInfo1"));

    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(duration_);
    durationRow->addWidget(durationLabel_, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lesson name:"), name_);
    form->addRow(QStringLiteral("Duration:"), durationRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Keys introduced in this lesson:"), this));
    layout->addWidget(newKeys_);
    layout->addLayout(form);
    layout->addWidget(info1_);
    layout->addStretch(1);

    // textEdited fires only on user typing, so the setText in fill reports no change.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        page_.LessonNameChange(text);
        if (changed)
            changed();
    });
    // The duration is taken when the author leaves the field, so that a half
    // typed number is not refused on its way.
    connect(duration_, &QLineEdit::editingFinished, this, [this] {
        if (!duration_->isModified())
            return;
        duration_->setModified(false);
        // A refused duration is swapped for the page's current one; changed is still called for
        // refused and accepted text alike.
        if (!page_.LessonDurationChange(duration_->text()))
            duration_->setText(page_.values().duration);
        if (changed)
            changed();
    });
}

void LessonDetails::fill()
{
    // Values are read afresh on every fill; nothing is kept, since no row is ever selected for
    // later use.
    const editor_session::LessonPageValues v = page_.values();
    newKeys_->clear();
    newKeys_->addItems(v.newKeys);
    name_->setText(v.name);
    // setText clears the modified flag, so refilling never counts as an edit when focus later
    // leaves the field.
    duration_->setText(v.duration);
    duration_->setEnabled(v.durationEnabled);
    durationLabel_->setText(v.durationLabel);
    info1_->setText(v.exerciseCount);
}

} // namespace editor
