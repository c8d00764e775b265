/*
 * Builds the new-keys page: the key-series memo, two repeat-count fields and "Generate Drill".
 * Count edits go to the DrillPage and to edited. Memo changes go out through textChanged. fill
 * loads a DrillShowView without echoing anything back. "Generate Drill" asks the page's
 * generateNewKeysDrill hook for keys, spaces them in groups of four and puts them in the memo as
 * an ordinary text change.
 */
#include "editor/drill_new_keys_page.h"

#include "toolbox/text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace editor {

DrillNewKeysPage::DrillNewKeysPage(editor_session::DrillPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName(QStringLiteral("NewKeysPage"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("NewKeysEventMemo"));
    repeats_ = new QLineEdit(this);
    repeats_->setObjectName(QStringLiteral("newkeysRep1"));
    maxRepeats_ = new QLineEdit(this);
    maxRepeats_->setObjectName(QStringLiteral("newkeysRep2"));
    for (QLineEdit* field : {repeats_, maxRepeats_}) {
        // The validator lets through only whole numbers from 0 to 99. The field may still be
        // empty, or hold intermediate text while the author types, and textEdited passes that raw
        // text on.
        field->setValidator(new QIntValidator(0, 99, field));
        field->setMaximumWidth(60);
    }
    generate_ = new QPushButton(QStringLiteral("Generate Drill"), this);
    generate_->setObjectName(QStringLiteral("GenerateNewKeysDrill"));
    repeats_->setToolTip(QStringLiteral("How many times the learner types each key series (1 to 5)"));
    maxRepeats_->setToolTip(QStringLiteral("How many more times a series is repeated after a mistake (1 to 5)"));
    generate_->setToolTip(QStringLiteral("Fill the series with key groups made of the exercise's new keys"));

    auto* counts = new QFormLayout;
    counts->addRow(QStringLiteral("Repeate times:"), repeats_);
    counts->addRow(QStringLiteral("Max. repeates:"), maxRepeats_);
    auto* side = new QVBoxLayout;
    side->addLayout(counts);
    side->addWidget(generate_);
    side->addStretch(1);
    auto* row = new QHBoxLayout;
    auto* memoColumn = new QVBoxLayout;
    memoColumn->addWidget(new QLabel(QStringLiteral("4 key series: (Enter 4 keys per line)"), this));
    memoColumn->addWidget(memo_, 1);
    row->addLayout(memoColumn, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);

    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        if (textChanged)
            textChanged(memo_->toPlainText());
    });
    connect(repeats_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only the author's typing reaches newkeysRep1Change, because fill's setText does not emit
        // textEdited.
        page_.newkeysRep1Change(text);
        if (edited)
            edited();
    });
    connect(maxRepeats_, &QLineEdit::textEdited, this, [this](const QString& text) {
        page_.newkeysRep2Change(text);
        if (edited)
            edited();
    });
    connect(generate_, &QPushButton::clicked, this, &DrillNewKeysPage::generate);
}

void DrillNewKeysPage::showEvent(QShowEvent* event)
{
    // The series' large face is looked up when the page first shows: finding
    // it (or what stands in for it) is work the editor's first frame, which
    // shows another page, does without.
    if (!seriesFontSet_) {
        // The flag is set first, so later shows, such as switching back to this page, keep the
        // memo's font and any font set on it since.
        seriesFontSet_ = true;
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(20);
        memo_->setFont(font);
    }
    QWidget::showEvent(event);
}

void DrillNewKeysPage::fill(const editor_session::DrillShowView& view)
{
    const QSignalBlocker blockMemo(memo_);
    memo_->setPlainText(view.text);
    memo_->setEnabled(view.areaEnabled);
    // setText emits no textEdited, so the counts shown here are not sent back to the page as
    // edits.
    repeats_->setText(QString::number(view.repeatTimes));
    maxRepeats_->setText(QString::number(view.maxRepeats));
    // The generator is the review-data builder's; without it the button cannot work.
    generate_->setEnabled(static_cast<bool>(page_.hooks.generateNewKeysDrill));
}

void DrillNewKeysPage::generate()
{
    // This also guards a click when the hook is empty, not only the button's disabled state.
    if (!page_.hooks.generateNewKeysDrill)
        return;
    // A space after every fourth character, the last group's included.
    const QString spaced = toolbox::GroupByFour(page_.hooks.generateNewKeysDrill());
    // Unlike fill, this setPlainText is not blocked. The memo's textChanged reports the generated
    // series just as it reports typing.
    memo_->setPlainText(spaced);   // reaches the editing area, and marks it changed, through textChanged
}

} // namespace editor
