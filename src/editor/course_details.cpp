/*
 * Builds the course page of the detail pane over a CoursePage, which does all reading and writing
 * of the course. The constructor creates the form, four read-only info labels and a fixed hint
 * line. It wires each author signal to the matching CoursePage setter, followed by edited(), which
 * forwards to the changed callback. fill() takes one CoursePageValues snapshot and copies it into
 * every control; the combo lists are rebuilt each time so they follow the current course.
 */
#include "editor/course_details.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace editor {

namespace {

// Creates a named label in plain-text mode, so markup characters in a course text are shown
// literally rather than read as rich text.
QLabel* infoLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The texts come from course files.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in its typed member in one expression.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// The session goes only to page_; the widgets display and forward. Every widget is parented to
// this page, so Qt deletes them with it.
CourseDetails::CourseDetails(editor_session::EditorSession& session, QWidget* parent) : QWidget(parent), page_(session)
{
    setObjectName(QStringLiteral("ContentsDetails"));
    name_ = named(new QLineEdit(this), "CourseShortName");
    description_ = named(new QPlainTextEdit(this), "CourseDescription");
    description_->setMaximumHeight(90);
    language_ = named(new QComboBox(this), "ContentsLanguageCombo");
    keyboard_ = named(new QComboBox(this), "ContentsKeyboardCombo");
    alternate_ = named(new QCheckBox(QStringLiteral("Alternate keyboards"), this), "AlternateKeyboards");
    courseTime_ = named(new QComboBox(this), "CourseTime");
    newKeysLoop_ = named(new QLineEdit(this), "ContentsNewKeysLoop");
    // Kept in the course, not shown to the author.
    wordLoop_ = named(new QLineEdit(this), "ContentsWordLoop");
    wordMaxLoop_ = named(new QLineEdit(this), "ContentsWordMaxLoop");
    wordLoop_->hide();
    wordMaxLoop_->hide();
    info1_ = infoLabel("CourseInfo1", this);
    total_ = infoLabel("TotalDuration", this);
    info2_ = infoLabel("CourseInfo2", this);
    info3_ = infoLabel("CourseInfo3", this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Course name:"), name_);
    form->addRow(QStringLiteral("Description:"), description_);
    form->addRow(QStringLiteral("Language:"), language_);
    form->addRow(QStringLiteral("Keyboard:"), keyboard_);
    // The empty label puts the check box in the field column, under the keyboard combo.
    form->addRow(QString(), alternate_);
    form->addRow(QStringLiteral("Lesson time:"), courseTime_);
    form->addRow(QStringLiteral("New keys loops:"), newKeysLoop_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The labels are stacked in the order fill() gives them values: lesson count, total duration,
    // file name, review database.
    for (QLabel* label : {info1_, total_, info2_, info3_})
        layout->addWidget(label);
    // The hint text is set once here; fill() never changes it.
    auto* debug = infoLabel("DebugLabel", this);
    debug->setText(QStringLiteral("Choose one of the lessons to edit the study material."));
    layout->addWidget(debug);
    layout->addStretch(1);

    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        page_.CourseShortNameChange(text);
        edited();
    });
    // A plain text edit has no user-only signal: filling runs under a blocker.
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        page_.CourseDescriptionChange(description_->toPlainText());
        edited();
    });
    // activated fires only for the author's choice, not for setCurrentIndex in fill(), so filling
    // never reaches the setter.
    connect(language_, &QComboBox::activated, this, [this](int index) {
        page_.ContentsLanguageComboChange(index);
        edited();
    });
    connect(keyboard_, &QComboBox::activated, this, [this](int index) {
        // The page reports whether alternate keyboards apply to the chosen keyboard. When they do
        // not, the box is disabled and unticked here; setChecked does not emit clicked, so
        // AlternateKeyboardsClick is not called for that untick.
        const bool enabled = page_.ContentsKeyboardComboChange(index);
        alternate_->setEnabled(enabled);
        if (!enabled)
            alternate_->setChecked(false);
        edited();
    });
    connect(alternate_, &QCheckBox::clicked, this, [this](bool checked) {
        page_.AlternateKeyboardsClick(checked);
        edited();
    });
    connect(courseTime_, &QComboBox::activated, this, [this](int index) {
        page_.CourseTimeChange(index);
        edited();
    });
    // One handler serves all three fields and always sends the three current texts together, so
    // editing one field passes the other two unchanged.
    for (QLineEdit* loop : {newKeysLoop_, wordLoop_, wordMaxLoop_})
        connect(loop, &QLineEdit::textEdited, this, [this] {
            page_.ContentsNewKeysLoopChange(newKeysLoop_->text(), wordLoop_->text(), wordMaxLoop_->text());
            edited();
        });
}

void CourseDetails::fill()
{
    const editor_session::CoursePageValues v = page_.values();
    // The description is the only control whose handled signal, textChanged, also fires for
    // programmatic text, so it alone is blocked while filling.
    const QSignalBlocker blockDescription(description_);
    name_->setText(v.name);
    description_->setPlainText(v.description);
    language_->clear();
    language_->addItems(v.languages);
    language_->setCurrentIndex(v.languageIndex);
    keyboard_->clear();
    keyboard_->addItems(v.keyboards);
    keyboard_->setCurrentIndex(v.keyboardIndex);
    alternate_->setEnabled(v.alternateEnabled);
    alternate_->setChecked(v.alternateChecked);
    courseTime_->clear();
    courseTime_->addItems(v.courseTimes);
    courseTime_->setCurrentIndex(v.courseTimeIndex);
    newKeysLoop_->setText(QString::number(v.newKeysLoop));
    wordLoop_->setText(QString::number(v.wordLoop));
    wordMaxLoop_->setText(QString::number(v.wordMaxLoop));
    info1_->setText(v.lessonCount);
    total_->setText(v.totalDuration);
    info2_->setText(v.fileName);
    info3_->setText(v.reviewDatabase);
}

void CourseDetails::edited()
{
    // With no callback set, edits are still applied to the page; only the notice is skipped.
    if (changed)
        changed();
}

} // namespace editor
