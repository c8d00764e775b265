/*
 * Shows the keyboard-layout and language-filter choices and stores each one through settings_ as
 * soon as it is made. The constructor builds the widgets and loads the language list once from
 * FormCreate. prepare() must run before each showing: it refills the layout list and sets every
 * control from settings_.open() with signals blocked. After run() returns, activeLanguage()
 * derives the filter from the two language controls, and each keyboard change is also reported
 * through keyboardChanged.
 */
#include "editor/settings_dlg.h"

#include "platform/gui/modal_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace editor {

// settings_ is built from the session and holds every stored choice; the widgets only mirror it.
TTheSettingsDlg::TTheSettingsDlg(editor_session::EditorSession& session, QWidget* parent) : QDialog(parent), settings_(session)
{
    setObjectName(QStringLiteral("TheSettingsDlg"));
    setWindowTitle(QStringLiteral("Keyboard Layout Settings"));
    AutoDetect = new QRadioButton(QStringLiteral("Detect Keyboard automatically (recommended)"));
    AutoDetect->setObjectName(QStringLiteral("AutoDetect"));
    Manual = new QRadioButton(QStringLiteral("Choose Keyboard Manually"));
    Manual->setObjectName(QStringLiteral("Manual"));
    Keyboardbase = new QComboBox;
    Keyboardbase->setObjectName(QStringLiteral("Keyboardbase"));
    alllangs = new QRadioButton(QStringLiteral("Display all courses in Editor"));
    alllangs->setObjectName(QStringLiteral("alllangs"));
    // All languages is the default; the FormCreate view below can switch to a single language.
    alllangs->setChecked(true);
    onelang = new QRadioButton(QStringLiteral("Display only courses in"));
    onelang->setObjectName(QStringLiteral("onelang"));
    LangFilter = new QComboBox;
    LangFilter->setObjectName(QStringLiteral("LangFilter"));
    OKBtn = new QPushButton(QStringLiteral("OK"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK is pressed when the user hits Enter.
    OKBtn->setDefault(true);

    // Radio buttons are exclusive only among siblings, so the two group boxes make two separate
    // choices: detect or manual, and all or one language.
    auto* keyboardBox = new QGroupBox(QStringLiteral("Keyboard Layout"), this);
    auto* note = new QLabel(keyboardNote());
    note->setWordWrap(true);
    auto* keyboardLayout = new QVBoxLayout(keyboardBox);
    keyboardLayout->addWidget(note);
    keyboardLayout->addWidget(AutoDetect);
    keyboardLayout->addWidget(Manual);
    keyboardLayout->addWidget(Keyboardbase);
    auto* languageBox = new QGroupBox(QStringLiteral("Active Language"), this);
    auto* languageLayout = new QVBoxLayout(languageBox);
    languageLayout->addWidget(alllangs);
    auto* oneRow = new QHBoxLayout;
    oneRow->addWidget(onelang);
    oneRow->addWidget(LangFilter, 1);
    languageLayout->addLayout(oneRow);
    languageLayout->addWidget(new QLabel(languageNote()));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keyboardBox);
    layout->addWidget(languageBox);
    layout->addLayout(buttons);

    // FormCreate
    const editor_session::KeyboardSettingsView view = settings_.FormCreate();
    LangFilter->addItems(view.languageNames);
    // Index -1 leaves the combo with no selection when there are no languages. The language names
    // are loaded only here, never in prepare.
    LangFilter->setCurrentIndex(view.languageNames.isEmpty() ? -1 : 0);
    if (view.oneLanguage)
        onelang->setChecked(true);

    // OK only closes the dialog, because every choice has already been stored by the time it is
    // pressed.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AutoDetect, &QRadioButton::clicked, this, &TTheSettingsDlg::AutoDetectClick);
    connect(Manual, &QRadioButton::clicked, this, &TTheSettingsDlg::ManualClick);
    // activated fires only on a choice the user makes, not on setCurrentIndex from code.
    connect(Keyboardbase, &QComboBox::activated, this, &TTheSettingsDlg::KeyboardbaseChange);
    connect(LangFilter, &QComboBox::activated, this, &TTheSettingsDlg::LangFilterChange);
    // Choosing one language stores the language currently shown in the filter combo.
    connect(onelang, &QRadioButton::clicked, this, [this] { settings_.onelangClick(LangFilter->currentIndex()); });
    connect(alllangs, &QRadioButton::clicked, this, [this] { settings_.alllangsClick(); });
}

void TTheSettingsDlg::prepare()
{
    const editor_session::KeyboardSettingsView view = settings_.open();
    // The blockers keep the refill from emitting signals and release them when prepare returns.
    const QSignalBlocker blockLayouts(Keyboardbase);
    const QSignalBlocker blockLanguages(LangFilter);
    Keyboardbase->clear();
    Keyboardbase->addItems(view.layoutNames);
    // With an empty layout list the index is -1, since view.layoutIndex would not be valid.
    Keyboardbase->setCurrentIndex(view.layoutNames.isEmpty() ? -1 : view.layoutIndex);
    LangFilter->setCurrentIndex(view.languageNames.isEmpty() ? -1 : view.languageIndex);
    AutoDetect->setChecked(view.autoDetect);
    // Both buttons are set explicitly, so the pair always matches view.autoDetect.
    Manual->setChecked(!view.autoDetect);
}

void TTheSettingsDlg::run() { platform::runModal(*this); }

QString TTheSettingsDlg::activeLanguage() const
{
    return settings_.activeLanguage(alllangs->isChecked(), LangFilter->currentIndex());
}

void TTheSettingsDlg::AutoDetectClick()
{
    // The layout currently shown is stored with the mode, and true tells the keyboard window to
    // drop its key lists.
    settings_.AutoDetectClick(Keyboardbase->currentText());
    if (keyboardChanged)
        keyboardChanged(true);
}

void TTheSettingsDlg::ManualClick()
{
    settings_.ManualClick(Keyboardbase->currentText());
    if (keyboardChanged)
        keyboardChanged(true);
}

void TTheSettingsDlg::KeyboardbaseChange()
{
    // Picking a layout implies manual mode, so Manual is checked before the layout is stored;
    // false keeps the key lists.
    Manual->setChecked(true);
    settings_.KeyboardbaseChange(Keyboardbase->currentText());
    if (keyboardChanged)
        keyboardChanged(false);
}

void TTheSettingsDlg::LangFilterChange()
{
    settings_.LangFilterChange(LangFilter->currentIndex());
    // setChecked emits no clicked signal, so onelangClick does not run here; LangFilterChange
    // alone stores the choice.
    onelang->setChecked(true);
}

} // namespace editor
