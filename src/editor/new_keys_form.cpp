/*
 * Builds the Introduced Keys dialog and runs it for one new-keys entry at a time: ask loads the
 * entry's layout index and text, runs the dialog modally and writes the choice back. The layout
 * combo drives prefix_, the line key that NewKeysRules gives for the chosen index.
 */
#include "editor/new_keys_form.h"

#include "platform/gui/modal_dialog.h"
#include "editor_session/new_keys_rules.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

TNewKeysForm1::TNewKeysForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewKeysForm1"));
    setWindowTitle(QStringLiteral("Introduced Keys"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    LayoutCombo = new QComboBox(this);
    LayoutCombo->setObjectName(QStringLiteral("LayoutCombo"));
    // The rows come from NewKeysRules, so combo index i is the same index that prefixFor and
    // entry.layoutIndex use.
    LayoutCombo->addItems(editor_session::NewKeysRules::layoutItems());
    LayoutCombo->setCurrentIndex(0);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As default button, OK accepts on Enter in the keys field.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* hintLabel = new QLabel(hint(), this);
    hintLabel->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New Keys:"), Edit1);
    form->addRow(QStringLiteral("Layout:"), LayoutCombo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hintLabel);
    layout->addLayout(form);
    layout->addWidget(new QLabel(saveNote(), this));
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(LayoutCombo, &QComboBox::currentIndexChanged, this, &TNewKeysForm1::LayoutComboChange);
}

void TNewKeysForm1::LayoutComboChange(int index) { prefix_ = editor_session::NewKeysRules::prefixFor(index); }

void TNewKeysForm1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set on every show, since the same dialog object is reused from one ask to the next.
    Edit1->setFocus();
}

bool TNewKeysForm1::ask(editor_session::NewKeysEntry& entry)
{
    // The prefix follows the index shown, whoever set it.
    LayoutCombo->setCurrentIndex(entry.layoutIndex);
    // setCurrentIndex emits nothing when the index is unchanged, so the prefix is refreshed by an
    // explicit call.
    LayoutComboChange(LayoutCombo->currentIndex());
    Edit1->setText(entry.text);
    const bool accepted = platform::runModal(*this) == QDialog::Accepted;
    // The list keeps what it shows when the dialog closes, Cancel or not.
    entry.layoutIndex = LayoutCombo->currentIndex();
    if (!accepted)
        return false;
    // Only an accepted dialog changes the entry's text; after Cancel the caller's text stays as it
    // was.
    entry.text = Edit1->text();
    return true;
}

} // namespace editor
