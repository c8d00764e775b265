/*
 * The exit question shown as a modal dialog: prepare() fills it from the controller's content,
 * exec() blocks until Yes, No, Escape or the close button, and answer() reads back whether to end
 * and the check box. CloseDlgView makes the dialog on its first use and reuses it for every later
 * question.
 */
#include "monitor/gui/close_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace monitor::gui {

TCloseDlg::TCloseDlg(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Strikewise"));
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    layout->addWidget(text_);
    launch_ = new QCheckBox(QStringLiteral("Launch Strikewise automatically when you log in"), this);
    layout->addWidget(launch_);
    auto* buttons = new QHBoxLayout;
    yes_ = new QPushButton(QStringLiteral("&Yes"), this);
    no_ = new QPushButton(QStringLiteral("&No"), this);
    yes_->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    layout->addLayout(buttons);
    // Only Yes accepts; No, Escape and the close button all reject, so answer() reports "keep
    // running" for each of them.
    connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
}

void TCloseDlg::prepare(const ExitQuestionContent& content)
{
    text_->setText(content.text);
    launch_->setChecked(content.launchAtStartup);
    // With the workstation settings unavailable, the box still shows the current autostart state
    // but cannot be changed.
    launch_->setEnabled(content.autostartEnabled);
    // Starts out as "No", so answer() is false unless the dialog is accepted.
    setResult(QDialog::Rejected);
}

ExitAnswer TCloseDlg::answer() const { return ExitAnswer{result() == QDialog::Accepted, launch_->isChecked()}; }

CloseDlgView::CloseDlgView() = default;
CloseDlgView::~CloseDlgView() = default;

ExitAnswer CloseDlgView::exec(const ExitQuestionContent& content)
{
    if (!window_)
        window_ = std::make_unique<TCloseDlg>();
    window_->prepare(content);
    window_->exec();
    return window_->answer();
}

} // namespace monitor::gui
