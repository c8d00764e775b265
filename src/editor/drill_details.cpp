/*
 * Builds the drill page of the detail pane over one DrillPage: header fields, a stacked notebook
 * of five inner pages, a goal panel that can be hidden, a text-sufficiency gauge and two action
 * buttons. fill() reads DrillPageValues and a DrillShowView from the page, pushes them into every
 * control and inner page, and selects the visible inner page from the view. Author edits go to the
 * page's setters and then to edited(). Text changes from any editor funnel through EditAreaChange,
 * which keeps the shared text, the edit area and the gauge in step. A DrillKeyEvents filter
 * watches the four text editors and reports refused keys through the status callback.
 */
#include "editor/drill_details.h"

#include "editor/drill_advanced_page.h"
#include "editor/drill_key_events.h"
#include "editor/drill_key_intro_page.h"
#include "editor/drill_message_page.h"
#include "editor/drill_new_keys_page.h"
#include "editor/drill_text_page.h"
#include "editor_session/drill_key_filter.h"
#include "editor_session/drill_text_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace editor {

DrillDetails::DrillDetails(editor_session::EditorSession& session, QWidget* parent) : QWidget(parent), page_(session)
{
    setObjectName(QStringLiteral("EventDetails"));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("DrillType"));
    layout_ = new QComboBox(this);
    layout_->setObjectName(QStringLiteral("DrillLayout"));
    duration_ = new QLineEdit(this);
    duration_->setObjectName(QStringLiteral("DrillDuration"));
    duration_->setMaximumWidth(70);
    durationLabel_ = new QLabel(this);
    durationLabel_->setObjectName(QStringLiteral("DrillDurationLabel"));
    cursor_ = new QCheckBox(QStringLiteral("Show Cursor during drill"), this);
    cursor_->setObjectName(QStringLiteral("DrillCursor"));
    advanced_ = new QCheckBox(QStringLiteral("Show Advanced Goals"), this);
    advanced_->setObjectName(QStringLiteral("AdvancedGoals1"));

    // The inner notebook, in the order of editor_session::DrillInnerPage.
    notebook_ = new QStackedWidget(this);
    notebook_->setObjectName(QStringLiteral("DrillNotebook"));
    textPage_ = new DrillTextPage(notebook_);
    messagePage_ = new DrillMessagePage(page_, notebook_);
    newKeysPage_ = new DrillNewKeysPage(page_, notebook_);
    advancedPage_ = new DrillAdvancedPage(notebook_);
    keyIntroPage_ = new DrillKeyIntroPage(page_, notebook_);
    // fill() selects the current page by casting view_.page to an index, so the order of these
    // additions decides which page each view value shows.
    for (QWidget* inner : std::initializer_list<QWidget*>{textPage_, messagePage_, newKeysPage_, advancedPage_,
                                                          keyIntroPage_})
        notebook_->addWidget(inner);
    // The edit area is the text page's own editor; the other pages' memos mirror its text.
    editArea_ = textPage_->editArea();

    makeEditable_ = new QPushButton(QStringLiteral("Make a drill editable"), this);
    makeEditable_->setObjectName(QStringLiteral("MakeEditable"));
    updateReview_ = new QPushButton(QStringLiteral("Update Review Data"), this);
    updateReview_->setObjectName(QStringLiteral("UpdateReviewData"));
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("SufficiencyGauge"));
    gauge_->setRange(0, 100);
    debug_ = new QLabel(this);
    debug_->setObjectName(QStringLiteral("DrillDebugLabel"));
    debug_->setTextFormat(Qt::PlainText);
    debug_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    debug_->setEnabled(false);   // drawn in the palette's quieter text colour

    // Must run before the layout adds goals_, and before describeControls and connectFields use
    // goalFields_ and objective_, which it creates.
    buildGoals();

    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(duration_);
    durationRow->addWidget(durationLabel_, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(cursor_);
    checks->addWidget(advanced_);
    checks->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Type of Drill:"), type_);
    form->addRow(QStringLiteral("Displayed:"), layout_);
    form->addRow(QStringLiteral("Duration:"), durationRow);
    form->addRow(QString(), checks);
    auto* gaugeRow = new QHBoxLayout;
    gaugeRow->addWidget(new QLabel(QStringLiteral("Sufficiency of text for 30 WPM typist:"), this));
    gaugeRow->addWidget(gauge_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeEditable_);
    buttons->addWidget(updateReview_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(notebook_, 1);
    layout->addWidget(goals_);
    layout->addLayout(gaugeRow);
    layout->addLayout(buttons);
    layout->addWidget(debug_);
    // Starts with the panel hidden and the box unticked. fill() never touches either, so the
    // author's choice stays in force from drill to drill.
    AdvancedGoals1Click(false);
    describeControls();

    // Posts the refused-key note when a key is refused and clears the status text otherwise; with
    // no status callback set, nothing is shown.
    keyEvents_ = new DrillKeyEvents(
        page_,
        [this](bool refused) {
            if (status)
                status(refused ? editor_session::refusedKeyNote() : QString());
        },
        this);
    // All four editors are watched, so the key rule holds whichever inner page is showing.
    keyEvents_->watch(editArea_);
    keyEvents_->watch(messagePage_->memo());
    keyEvents_->watch(newKeysPage_->memo());
    keyEvents_->watch(keyIntroPage_->memo());
    connectFields();
}

void DrillDetails::describeControls()
{
    const struct {
        QWidget* control;
        const char* tip;
    } tips[] = {
        {type_, "What the learner does with this drill; changing it keeps the drill's text file"},
        {layout_, "The keyboard layouts this drill runs with: <Always> for every layout, or one layout only "
                  "(the drill is skipped with the others)"},
        {duration_, "The drill's minutes; the note beside it tells what they are a share of"},
        {cursor_, "Show the text cursor while the learner types this drill"},
        {advanced_, "Show the goal fields below: accuracy adjustment, speed goals and the lesson objective"},
        {goalFields_[0], "Added to the course's accuracy goal for this drill, in percent (may be negative); "
                         "or a lesson.exercise reference to take the value from there"},
        {goalFields_[1], "Minimum speed goal in characters per minute, or a lesson.exercise reference"},
        {goalFields_[2], "Medium speed goal in characters per minute, or a lesson.exercise reference"},
        {goalFields_[4], "Second medium speed goal in characters per minute, or a lesson.exercise reference"},
        {goalFields_[3], "Maximum speed goal in characters per minute, or a lesson.exercise reference"},
        {objective_, "The learning objective this drill's result counts toward"},
        {makeEditable_, "Give the drill a text file of its own, filled with the text it now generates, "
                        "so that the text can be edited here"},
        {updateReview_, "Collect the words of this course's drill texts again for the review drills"},
        {gauge_, "How long the text lasts a learner typing 30 words per minute, against the drill's minutes "
                 "(100% and more: the text is long enough)"},
        {debug_, "The drill's line as it is stored in the course file"},
        {editArea_, "The drill's text file, line by line as it is stored: lines are never wrapped here"},
    };
    // The speed fields appear in the table as 1, 2, 4, 3, following their on-screen order of min,
    // med, med2, max.
    for (const auto& entry : tips)
        entry.control->setToolTip(QString::fromUtf8(entry.tip));
}

void DrillDetails::buildGoals()
{
    goals_ = new QGroupBox(QStringLiteral("Goals"), this);
    goals_->setObjectName(QStringLiteral("GoalPanel"));
    auto* goalForm = new QFormLayout(goals_);
    // Field i gets the name at index i, so index 3 is the maximum and index 4 the second medium.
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
}

void DrillDetails::connectFields()
{
    connect(type_, &QComboBox::activated, this, [this](int index) {
        // A type change refills the whole page from the page's new values and view, not just the
        // combo.
        page_.DrillTypeChange(index);
        edited();
        fill();
    });
    connect(layout_, &QComboBox::activated, this, [this](int index) {
        page_.DrillLayoutChange(index);
        edited();
    });
    connect(duration_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus leaves without a change; the modified flag filters
        // those cases out and is cleared so the same edit is not applied twice.
        if (!duration_->isModified())
            return;
        duration_->setModified(false);
        // A value the page rejects is replaced by the minutes the page still holds.
        if (!page_.DrillDurationChange(duration_->text()))
            duration_->setText(QString::number(page_.values().durationMinutes));
        // The gauge depends on the minutes, so it is redrawn after both accepted and rejected
        // values.
        updateGauge();
        edited();
    });
    connect(cursor_, &QCheckBox::clicked, this, [this](bool checked) {
        page_.DrillCursorClick(checked);
        edited();
    });
    connect(advanced_, &QCheckBox::clicked, this, &DrillDetails::AdvancedGoals1Click);
    for (int i = 0; i < 5; ++i) {
        // Field i edits goal position kAccuracy + i; each lambda captures its own position by
        // value.
        const int position = editor_session::DrillPage::kAccuracy + i;
        connect(goalFields_[i], &QLineEdit::textEdited, this, [this, position](const QString& text) {
            page_.GoalsUpdated(position, text);
            edited();
        });
    }
    connect(objective_, &QComboBox::activated, this, [this](int index) {
        page_.objectComboClick(index);
        edited();
    });
    // Filling runs under blockers: these are the author's changes only.
    connect(editArea_, &QPlainTextEdit::textChanged, this,
            [this] { EditAreaChange(editArea_->toPlainText(), false); });
    // A memo's text is copied into the edit area and sent to the page. A file loaded into the
    // message page is mirrored the same way but passes byAuthor false, so the page is not told of
    // it.
    auto memoChanged = [this](const QString& text) { EditAreaChange(text, true); };
    messagePage_->textChanged = memoChanged;
    messagePage_->fileLoaded = [this](const QString& text) { EditAreaChange(text, true, false); };
    newKeysPage_->textChanged = memoChanged;
    keyIntroPage_->textChanged = memoChanged;
    messagePage_->edited = [this] { edited(); };
    newKeysPage_->edited = [this] { edited(); };
    keyIntroPage_->edited = [this] { edited(); };
    connect(makeEditable_, &QPushButton::clicked, this, [this] {
        // With no makeDrillEditable hook set, the click does nothing; fill() also disables the
        // button in that case.
        if (page_.hooks.makeDrillEditable)
            page_.hooks.makeDrillEditable();
    });
    connect(updateReview_, &QPushButton::clicked, this, [this] {
        page_.UpdateReviewData();
    });
}

void DrillDetails::fill()
{
    const editor_session::DrillPageValues v = page_.values();
    // view_ is taken before any control is filled, because the inner pages and the later steps
    // read it.
    view_ = page_.ShowDrill();
    {
        const QSignalBlocker blockType(type_);
        type_->clear();
        type_->addItems(v.kinds);
        type_->setCurrentIndex(v.kindIndex);
    }
    layout_->clear();
    layout_->addItems(v.layouts);
    layout_->setCurrentIndex(v.layoutIndex);
    duration_->setText(QString::number(v.durationMinutes));
    // The flag is cleared after setting the text, so a later editingFinished does not treat
    // filling as an edit.
    duration_->setModified(false);
    durationLabel_->setText(v.durationLabel);
    cursor_->setChecked(v.cursor);
    cursor_->setVisible(view_.cursorVisible);
    for (int i = 0; i < 5; ++i)
        goalFields_[i]->setText(v.goals.value(i));
    objective_->clear();
    objective_->addItems(v.objectives);
    objective_->setCurrentIndex(v.objectiveIndex);

    textPage_->fill(view_);
    messagePage_->fill(view_);
    newKeysPage_->fill(view_);
    advancedPage_->fill(view_);
    keyIntroPage_->fill(view_);
    // The visible inner page is the view's DrillInnerPage value used as an index.
    notebook_->setCurrentIndex(int(view_.page));
    makeEditable_->setVisible(view_.makeEditableVisible);
    // Enabled only when the window has set a makeDrillEditable hook.
    makeEditable_->setEnabled(static_cast<bool>(page_.hooks.makeDrillEditable));
    updateReview_->setVisible(view_.updateReviewVisible);
    updateReview_->setEnabled(page_.canUpdateReviewData());
    debug_->setText(view_.debugLine);
    updateGauge();
}

// Keeps view_.text and the gauge in step with every text change. With fromMemo, the memo's text is
// copied into the edit area under a blocker, so the edit area's own textChanged does not run this
// again. Only byAuthor changes reach the page and the textEdited callback.
void DrillDetails::EditAreaChange(const QString& text, bool fromMemo, bool byAuthor)
{
    if (fromMemo) {
        const QSignalBlocker block(editArea_);
        editArea_->setPlainText(text);
    }
    view_.text = text;
    if (byAuthor) {
        page_.EditAreaChange(text);
        if (textEdited)
            textEdited();
    }
    updateGauge();
}

void DrillDetails::showDrillText()
{
    // Reloads the text from the page into view_ and all four editors; nothing is sent back to the
    // page.
    const QString text = page_.drillText();
    view_.text = text;
    for (QPlainTextEdit* area : {editArea_, messagePage_->memo(), newKeysPage_->memo(), keyIntroPage_->memo()}) {
        // Setting the same text again would only move the author's cursor.
        if (area->toPlainText() == text)
            continue;
        const QSignalBlocker block(area);
        area->setPlainText(text);
    }
    updateGauge();
}

void DrillDetails::updateGauge()
{
    // The percentage compares the edit area's text with the drill's minutes. The bar is capped at
    // 100 but its label shows the full value, so 150% fills the bar and reads "150%".
    const int percent = editor_session::sufficiencyPercent(editArea_->toPlainText(), page_.values().durationMinutes);
    gauge_->setValue(qMin(percent, 100));
    gauge_->setFormat(QString::number(percent) + u'%');
}

void DrillDetails::AdvancedGoals1Click(bool show)
{
    // Ticks the box as well, so the constructor's call and the author's clicks leave the box and
    // the panel matching.
    advanced_->setChecked(show);
    goals_->setVisible(show);
}

void DrillDetails::edited()
{
    // With no callback set, edits still reach the page; only the window's notice is skipped.
    if (changed)
        changed();
}

} // namespace editor
