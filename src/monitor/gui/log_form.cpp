/*
 * Drives the log-on dialog: prepare() fills every caption from a LogonWindowContent, clears the
 * answer and opens on the existing-users view, and showView() swaps the info text, the name box's
 * contents and which view button shows. OK, Enter and the content's ok check decide whether a user
 * is accepted, while Cancel, Escape and reject() end the dialog without one. LogFormView keeps one
 * dialog, made on first use, runs it modally and reads the accepted user and the check box
 * afterwards.
 */
#include "monitor/gui/log_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace monitor::gui {

TLogForm::TLogForm(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    product_ = new QLabel(this);
    QFont bold = product_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    product_->setFont(bold);
    layout->addWidget(product_);
    title_ = new QLabel(this);
    layout->addWidget(title_);
    info_ = new QLabel(this);
    info_->setWordWrap(true);
    layout->addWidget(info_);
    name_ = new QComboBox(this);
    name_->setEditable(true);
    // Typed names are never added to the list, so it holds only content.users.
    name_->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(name_);
    dontShow_ = new QCheckBox(this);
    layout->addWidget(dontShow_);
    auto* buttons = new QHBoxLayout;
    newUser_ = new QPushButton(this);
    existing_ = new QPushButton(this);
    ok_ = new QPushButton(this);
    cancel_ = new QPushButton(this);
    // No button takes Enter through auto-default; keyPressEvent handles Enter itself.
    for (QPushButton* b : {newUser_, existing_, ok_, cancel_})
        b->setAutoDefault(false);
    ok_->setDefault(true);
    buttons->addWidget(newUser_);
    buttons->addWidget(existing_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &TLogForm::okClicked);
    // Goes to the base reject, past the override below.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        closing_ = true;
        QDialog::reject();
    });
    connect(newUser_, &QPushButton::clicked, this, [this] { showView(LogonView::NewUser); });
    connect(existing_, &QPushButton::clicked, this, [this] { showView(LogonView::ExistingUsers); });
}

void TLogForm::prepare(const LogonWindowContent& content)
{
    content_ = content;
    accepted_.reset();
    closing_ = false;
    setWindowTitle(content.caption);
    product_->setText(content.productLine);
    title_->setText(content.title);
    ok_->setText(content.okCaption);
    cancel_->setText(content.cancelCaption);
    newUser_->setText(content.newUserCaption);
    existing_->setText(content.existingUsersCaption);
    dontShow_->setText(content.dontShowCaption);
    dontShow_->setChecked(false);
    dontShow_->setVisible(content.offerDontShow);
    showView(LogonView::ExistingUsers);
}

void TLogForm::showView(LogonView view)
{
    view_ = view;
    // Cleared on every switch, so the user list is refilled each time and a new user starts from
    // an empty name.
    name_->clear();
    if (view == LogonView::ExistingUsers) {
        info_->setText(content_.existingInfo);
        existing_->hide();
        newUser_->setVisible(content_.offerNewUser);
        name_->addItems(content_.users);
        name_->setEditText(content_.proposal);
    } else {
        info_->setText(content_.newInfo);
        existing_->show();
        newUser_->hide();
        name_->setEditText(QString());
    }
    name_->setFocus();
    // Selecting the whole text lets the first keystroke replace a proposed name.
    name_->lineEdit()->selectAll();
}

bool TLogForm::dontShowAgain() const { return dontShow_->isChecked(); }

void TLogForm::okClicked()
{
    QString name = name_->currentText();
    // Without an ok check any name, even an empty one, is accepted as typed.
    const std::optional<QString> user = content_.ok ? content_.ok(view_, name) : std::optional<QString>(name);
    name_->setEditText(name);
    if (!user)
        return;   // refused: the message has said why; the window stays
    accepted_ = user;
    closing_ = true;
    accept();
}

void TLogForm::keyPressEvent(QKeyEvent* event)
{
    // Enter goes straight to okClicked and is not passed on to QDialog.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        okClicked();
        return;
    case Qt::Key_Escape:
        // In the new-user view Escape only returns to the existing-users view, and the dialog
        // stays open.
        if (view_ == LogonView::NewUser)
            showView(LogonView::ExistingUsers);
        else
            reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TLogForm::reject()
{
    // Qt also calls this when the dialog is closed from its frame, so every way out without OK
    // leaves no accepted user.
    accepted_.reset();
    closing_ = true;
    QDialog::reject();
}

void TLogForm::closeAsCancel()
{
    // A hidden dialog is left alone.
    if (isVisible())
        reject();
}

LogFormView::LogFormView() = default;
LogFormView::~LogFormView() = default;

bool LogFormView::isVisible() const { return window_ && window_->isVisible(); }

LogonAnswer LogFormView::exec(const LogonWindowContent& content)
{
    // Made without a parent on first use and reused afterwards; prepare() resets what an earlier
    // run left.
    if (!window_)
        window_ = std::make_unique<TLogForm>();
    window_->prepare(content);
    // Blocks until the dialog closes; acceptedUser() is empty unless OK was accepted.
    window_->exec();
    return LogonAnswer{window_->acceptedUser(), window_->dontShowAgain()};
}

void LogFormView::closeAsCancel()
{
    if (window_)
        window_->closeAsCancel();
}

} // namespace monitor::gui
