/*
 * Runs the review wizard's choice page on the book. Load builds the holder form and moves its page
 * into the book. It then fills the options from the fields the caller set beforehand, disables
 * what cannot be used, and places the keyboard picture. The start button and Enter both pass a
 * check that the chosen keys can be typed on the layout before the base view handles them. Unload
 * writes the checked options back into the same fields, then drops the keyboard and the form, so
 * the caller reads the answer after the page closes.
 */
#include "drill_engine/builder_view.h"

#include "drill_engine/win_color.h"
#include "drill_run/review_plan.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"
#include "toolbox/language.h"
#include "toolbox/text.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user_current.h"
#include "workspace/workspace.h"

namespace drill_engine {

namespace {

constexpr int kTextTitle = 562;
constexpr int kDifficultKeysShown = 8;
constexpr int kDifficultKeysMarked = 6;
constexpr quint32 kKeyboardColor = 0xADCEA5;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TBuilderView::TBuilderView(TBookFormEx& book, workspace::Workspace& workspace) : TCustomBookView(book, workspace) {}

TBuilderView::~TBuilderView() = default;

void TBuilderView::Load()
{
    TCustomBookView::Load();
    typing_data::TDifficultKeys& difficult = workspace().difficultKeys.active();
    difficult.SortCombined();
    TBookFormEx* b = book();
    if (b)
        b->SetTitle(shownTexts().T(kTextTitle));
    form_ = std::make_unique<TBuilderStg>(workspace().texts);
    TBuilderStg& f = *form_;
    routeGenericClick(f.OKBtn);
    routeGenericClick(f.CancelBtn);
    f.OKBtn->setFramed(true);
    f.CancelBtn->setFramed(true);
    NoButtons();
    // With the book menu visible the cancel button is hidden; otherwise VShowCancel decides.
    if (b && b->MenuVisible())
        f.CancelBtn->hide();
    else
        f.CancelBtn->setVisible(VShowCancel);

    // DiffKeys is replaced only when there are current difficult keys, so a preset value survives
    // an empty list.
    const QString difficultNow = difficult.GetDifficultKeys(kDifficultKeysShown);
    if (!difficultNow.isEmpty())
        DiffKeys = difficultNow;

    // The method.
    if (ExerciseChoice == drill_run::kReviewText)
        f.TextRev->setChecked(true);
    else if (ExerciseChoice >= 3 && ExerciseChoice <= drill_run::kReviewCloudRace) {
        f.GameMethod->setChecked(true);
        f.GameCombo->setCurrentIndex(0);
    } else
        f.KeyboardRev->setChecked(true);
    f.KeyboardRev->setEnabled(KeyboardOn);
    f.TextRev->setEnabled(TextOn);
    // The game options follow TextOn, like the text method.
    f.GameMethod->setEnabled(TextOn);
    f.GameCombo->setEnabled(TextOn);

    // The keys.
    f.YourKeys->setText(CustomKeys);
    // With no usable difficult keys, that option is disabled and its label cleared.
    if (drill_run::countsAsNoDifficultKeys(DiffKeys)) {
        f.DifficultKeyOpt->setEnabled(false);
        f.DifKeys->clear();
    } else {
        f.DifKeys->setText(DiffKeys);
    }
    if (StudiedKeys.isEmpty())
        f.CurrentKeys->setEnabled(false);
    else
        f.StudiedKeys->setText(StudiedKeys);
    // The stored choice is checked unless it is disabled. Difficult falls back to studied, and
    // studied falls back to chosen, which is never disabled. For example, with no difficult and no
    // studied keys, chosen keys ends up checked.
    QRadioButton* keyChoice = KeyChoice == drill_run::kReviewStudiedKeys  ? f.CurrentKeys
                              : KeyChoice == drill_run::kReviewChosenKeys ? f.ChooseKeys
                                                                          : f.DifficultKeyOpt;
    if (keyChoice == f.DifficultKeyOpt && !keyChoice->isEnabled())
        keyChoice = f.CurrentKeys;
    if (keyChoice == f.CurrentKeys && !keyChoice->isEnabled())
        keyChoice = f.ChooseKeys;
    keyChoice->setChecked(true);

    // A policy setting can turn the games off even when TextOn is set.
    if (settings::TDynamicSettings* policy = workspace().settings.PolicySettings.get();
        policy && policy->GetSettingBo(QStringLiteral("Games.Review.Disable"))) {
        f.GameMethod->setEnabled(false);
        f.GameCombo->setEnabled(false);
    }
    // A method that is not offered is not the one checked.
    if (!f.KeyboardRev->isChecked() && !f.TextRev->isEnabled())
        f.KeyboardRev->setChecked(true);
    // A game left checked while the policy turns games off falls back to the text method.
    if (f.GameMethod->isChecked() && !f.GameMethod->isEnabled())
        f.TextRev->setChecked(true);

    // The clicks.
    keepRouting(QObject::connect(f.ChooseKeys, &QRadioButton::clicked, f.YourKeys, [&f] { f.YourKeys->setFocus(); }));
    keepRouting(QObject::connect(f.GameMethod, &QRadioButton::clicked, f.GameCombo, [&f] { f.GameCombo->setFocus(); }));
    keepRouting(QObject::connect(f.GameCombo, &QComboBox::activated, f.GameMethod, [&f] { f.GameMethod->setChecked(true); }));
    // Editing the keys also checks the chosen-keys option and clears any message from an earlier
    // failed check.
    keepRouting(QObject::connect(f.YourKeys, &QLineEdit::textEdited, f.YourKeys, [this, &f](const QString& text) {
        // Each key once, at most six; a repeated key does not use up a place.
        const QString kept = drill_run::chosenKeysOf(text);
        if (kept != text)
            f.YourKeys->setText(kept);
        f.ChooseKeys->setChecked(true);
        showMessage(QString());
    }));
    keepRouting(QObject::connect(f.YourKeys, &QLineEdit::selectionChanged, f.ChooseKeys,
                                 [&f] { f.ChooseKeys->setChecked(true); }));

    if (b) {
        // The page is moved into the book first, then the keyboard is placed and dark mode
        // applied; the controls come to the front last.
        b->MoveContents(f.LeftPage);
        placeKeyboard(b->DarkMode());
        if (b->DarkMode()) {
            b->ApplyDarkModeToBookContents();
            darkenEntries();
        }
        b->ControlsToFront();
    }
}

void TBuilderView::darkenEntries()
{
    // The dark colouring lightens the entries' text but leaves their ground
    // (and the radio buttons' circles) white.
    TBuilderStg& f = *form_;
    const QColor ground(0x2A, 0x2A, 0x2A);
    const QColor text(0xE0, 0xE0, 0xE0);
    const QList<QWidget*> entries{f.YourKeys,   f.GameCombo,   f.DifficultKeyOpt, f.CurrentKeys,
                                  f.ChooseKeys, f.KeyboardRev, f.TextRev,         f.GameMethod};
    for (QWidget* w : entries) {
        QPalette pal = w->palette();
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            pal.setColor(role, ground);
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            pal.setColor(role, text);
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        w->setPalette(pal);
    }
    QPalette message = f.MessageLbl->palette();
    message.setColor(QPalette::WindowText, QColor(0xFF, 0x8A, 0x80));
    f.MessageLbl->setPalette(message);
}

void TBuilderView::placeKeyboard(bool dark)
{
    TBookFormEx* b = book();
    typing_data::CurrentUser& current = workspace().learner;
    // Without layout data a plain keyboard is made, and no keys are activated below.
    KeyboardPic = current.keyData ? std::make_unique<typing_data::gui::TKeyboard>(current.keyData.get(), form_.get(), dark)
                                  : std::make_unique<typing_data::gui::TKeyboard>(form_.get());
    KeyboardPic->setObjectName(QStringLiteral("KeyboardPic"));
    KeyboardPic->OneColor = workspace().settings.DisableColorKeyboard;
    KeyboardPic->EnableKeyPress = false;
    QPalette pal = KeyboardPic->palette();
    pal.setColor(KeyboardPic->backgroundRole(), winColor(kKeyboardColor));
    KeyboardPic->setPalette(pal);
    KeyboardPic->setAutoFillBackground(true);
    // Only the character keys take part; the control keys stay grey.
    if (current.keyData)
        KeyboardPic->ActivateChars(current.keyData->GAvailableKeys);
    const QString marked = workspace().difficultKeys.active().GetDifficultKeys(kDifficultKeysMarked);
    // Only the third mark set gets the six hardest keys; the others stay empty.
    KeyboardPic->MarkKeys(QString(), QString(), marked, 0);
    // As high as the keys at the room's width, so the colour frames the keys.
    const QSize keys = KeyboardPic->sizeHint();
    int height = TBuilderStg::kKeyboardHeight;
    int width = TBuilderStg::kKeyboardWidth;
    // A zero size hint keeps the full room.
    if (keys.width() > 0 && keys.height() > 0) {
        // Scales to fit the room while keeping the keys' proportions. For example, a 600 x 200
        // hint in 504 x 176 gives min(0.84, 0.88) = 0.84, so the keyboard is 504 x 168.
        const double scale = qMin(double(width) / keys.width(), double(height) / keys.height());
        width = qMin(width, int(keys.width() * scale + 0.5));
        height = qMin(height, int(keys.height() * scale + 0.5));
    }
    KeyboardPic->resize(width, height);
    if (b) {
        // The keyboard is handed to the book first and then positioned at the page coordinates.
        b->MoveControl(KeyboardPic.get());
        KeyboardPic->move(TBuilderStg::kKeyboardLeft, TBuilderStg::kKeyboardTop);
    } else {
        KeyboardPic->move(TBuilderStg::kKeyboardLeft, TBuilderStg::kKeyboardTop);
    }
    KeyboardPic->raise();
    KeyboardPic->show();
}

void TBuilderView::AfterLoad()
{
    TCustomBookView::AfterLoad();
    // onShown runs after the base AfterLoad has run.
    if (onShown)
        onShown(*this);
}

void TBuilderView::showMessage(const QString& text)
{
    if (form_)
        form_->MessageLbl->setText(text);
}

bool TBuilderView::chosenKeysTypeable()
{
    // Only checks keys when the chosen-keys option is checked; with no layout loaded, any keys
    // pass.
    if (!form_ || !form_->ChooseKeys->isChecked())
        return true;
    const typing_data::TKeyDataExt* layout = workspace().learner.keyData.get();
    if (!layout)
        return true;
    const QString keys = drill_run::chosenKeysOf(form_->YourKeys->text());
    // The full stop counts as typeable along with the layout's keys.
    const QString untypeable = toolbox::UntypeableChars(keys, layout->GAvailableKeys + QLatin1Char('.'));
    if (untypeable.isEmpty())
        return true;
    showMessage(QStringLiteral("These keys cannot be typed on the keyboard layout: ") + untypeable
                + QStringLiteral("\nPlease choose other keys."));
    // Focus returns to the key entry so the learner can correct the keys.
    form_->YourKeys->setFocus();
    return false;
}

void TBuilderView::ButtonClick(QObject* Sender)
{
    // A failed check keeps the page open. Other buttons skip the check.
    if (form_ && Sender == form_->OKBtn && !chosenKeysTypeable())
        return;
    TCustomBookView::ButtonClick(Sender);
}

void TBuilderView::ShortCut(KeyMessage& Msg, bool& Handled)
{
    // Enter starts the review as the button does, with the same check.
    if (!Handled && form_ && isEnter(Msg.key)) {
        ButtonClick(form_->OKBtn);
        Handled = true;
        return;
    }
    TCustomBookView::ShortCut(Msg, Handled);
}

void TBuilderView::Unload()
{
    if (form_) {
        TBuilderStg& f = *form_;
        // The option states are read back as the numbers StartBuilder uses. The game index is
        // clamped to 0..2 before it is added to the clouds method.
        KeyChoice = f.CurrentKeys->isChecked()  ? drill_run::kReviewStudiedKeys
                    : f.ChooseKeys->isChecked() ? drill_run::kReviewChosenKeys
                                                : drill_run::kReviewDifficultKeys;
        CustomKeys = f.YourKeys->text();
        ExerciseChoice = drill_run::kReviewKeyboard;
        if (f.TextRev->isChecked())
            ExerciseChoice = drill_run::kReviewText;
        else if (f.GameMethod->isChecked())
            ExerciseChoice = drill_run::kReviewClouds + qBound(0, f.GameCombo->currentIndex(), 2);
    }
    TCustomBookView::Unload();
    // The keyboard is reset before the form that was passed to its constructor.
    KeyboardPic.reset();
    form_.reset();
}

} // namespace drill_engine
