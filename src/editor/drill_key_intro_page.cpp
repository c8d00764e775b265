/*
 * Builds the key-introduction page: two exclusive radio groups, a custom-keys field and a message
 * memo. Each radio switch and custom-key edit is passed to the DrillPage and then reported through
 * edited. fill loads a DrillShowView with filling_ set, so the toggles it causes are not taken for
 * the author's. Memo changes go out through textChanged, except while fill blocks the memo's
 * signals.
 */
#include "editor/drill_key_intro_page.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace editor {

DrillKeyIntroPage::DrillKeyIntroPage(editor_session::DrillPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName(QStringLiteral("KeyIntroPage"));
    auto* keysBox = new QGroupBox(QStringLiteral("Keys displayed on the keyboard"), this);
    enter_ = new QRadioButton(QStringLiteral("Enter"), keysBox);
    enter_->setObjectName(QStringLiteral("IntroEnter"));
    space_ = new QRadioButton(QStringLiteral("Space"), keysBox);
    space_->setObjectName(QStringLiteral("IntroSpace"));
    newKeys_ = new QRadioButton(QStringLiteral("New Keys"), keysBox);
    newKeys_->setObjectName(QStringLiteral("IntroNewKeys"));
    other_ = new QRadioButton(QStringLiteral("Other keys:"), keysBox);
    other_->setObjectName(QStringLiteral("IntroOtherKeys"));
    customKeys_ = new QLineEdit(keysBox);
    customKeys_->setObjectName(QStringLiteral("IntroCustomkeys"));
    enter_->setToolTip(QStringLiteral("The keyboard shows the Enter key"));
    space_->setToolTip(QStringLiteral("The keyboard shows the space bar"));
    newKeys_->setToolTip(QStringLiteral("The keyboard shows the keys this exercise introduces"));
    other_->setToolTip(QStringLiteral("The keyboard shows the keys typed in the field beside"));
    customKeys_->setToolTip(QStringLiteral("The keys to show, typed one after another"));
    auto* keysGroup = new QButtonGroup(this);
    // The group makes the four radios exclusive, so at most one is checked and IntroNewKeysClick
    // can read the choice from whichever one is.
    for (QRadioButton* b : {enter_, space_, newKeys_, other_})
        keysGroup->addButton(b);
    auto* keysLayout = new QHBoxLayout(keysBox);
    for (QRadioButton* b : {enter_, space_, newKeys_, other_})
        keysLayout->addWidget(b);
    keysLayout->addWidget(customKeys_, 1);

    auto* pressBox = new QGroupBox(QStringLiteral("The learner"), this);
    press_ = new QRadioButton(QStringLiteral("User must press once each displayed key "), pressBox);
    press_->setObjectName(QStringLiteral("IntroPress"));
    show_ = new QRadioButton(QStringLiteral("User must press Space after reading message:"), pressBox);
    show_->setObjectName(QStringLiteral("IntroShow"));
    press_->setToolTip(QStringLiteral("The drill goes on once the learner has pressed every key shown"));
    show_->setToolTip(QStringLiteral("The learner reads the message below and goes on with Space"));
    auto* pressGroup = new QButtonGroup(this);
    pressGroup->addButton(press_);
    pressGroup->addButton(show_);
    auto* pressLayout = new QVBoxLayout(pressBox);
    pressLayout->addWidget(press_);
    pressLayout->addWidget(show_);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("IntroKeymemo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(keysBox);
    layout->addWidget(pressBox);
    layout->addWidget(memo_, 1);

    // In an exclusive group, toggled fires twice per switch: once for the radio going off and once
    // for the one coming on. Reacting only to on gives one handler call per change.
    for (QRadioButton* b : {enter_, space_, newKeys_, other_})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                IntroNewKeysClick();
        });
    for (QRadioButton* b : {press_, show_})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                IntroPressClick();
        });
    // "On key release": the custom keys count once the author has typed them.
    connect(customKeys_, &QLineEdit::textEdited, this, [this] {
        // textEdited fires only for typing in the field, not for fill's setText. The filling_
        // check is a second guard for the same case.
        if (filling_)
            return;
        if (other_->isChecked())
            IntroNewKeysClick();
        else
            other_->setChecked(true);   // stores the keys through the radio's handler
    });
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        if (textChanged)
            textChanged(memo_->toPlainText());
    });
}

void DrillKeyIntroPage::IntroNewKeysClick()
{
    if (filling_)
        return;
    // Other is the fallback. It is chosen both when other_ is checked and when no radio is checked
    // at all.
    editor_session::IntroKeys keys = editor_session::IntroKeys::Other;
    if (enter_->isChecked())
        keys = editor_session::IntroKeys::Enter;
    else if (space_->isChecked())
        keys = editor_session::IntroKeys::Space;
    else if (newKeys_->isChecked())
        keys = editor_session::IntroKeys::NewKeys;
    // The custom keys go along with every choice, not only Other, so the page always receives the
    // field's current text.
    page_.IntroNewKeysClick(keys, customKeys_->text());
    if (edited)
        edited();
}

void DrillKeyIntroPage::IntroPressClick()
{
    if (filling_)
        return;
    page_.IntroPressClick(press_->isChecked());
    if (edited)
        edited();
}

void DrillKeyIntroPage::fill(const editor_session::DrillShowView& view)
{
    // While filling_ is true, every toggled signal caused by the setChecked calls below reaches a
    // handler that returns at once. Nothing goes back to the page or to edited.
    filling_ = true;
    // There is no default case. A value outside these four leaves the radios as they were.
    switch (view.introKeys) {
    case editor_session::IntroKeys::Enter:
        enter_->setChecked(true);
        break;
    case editor_session::IntroKeys::Space:
        space_->setChecked(true);
        break;
    case editor_session::IntroKeys::NewKeys:
        newKeys_->setChecked(true);
        break;
    case editor_session::IntroKeys::Other:
        other_->setChecked(true);
        break;
    }
    // setText does not emit textEdited, so loading the custom keys does not check other_.
    customKeys_->setText(view.customKeys);
    (view.introPress ? press_ : show_)->setChecked(true);
    {
        // The blocker stops textChanged for the duration of setPlainText, so loading a drill's
        // text is not reported as the author's change.
        const QSignalBlocker blockMemo(memo_);
        memo_->setPlainText(view.text);
        memo_->setEnabled(view.areaEnabled);
    }
    filling_ = false;
}

} // namespace editor
