#pragma once
// TCloseDlg: the exit question. "Yes" ends the monitor, "No" (also Escape
// and the close button) keeps it; the check box shows and changes whether
// the monitor starts with the desktop session, and can be changed only when
// the workstation settings were opened.
#include "monitor/monitor_dialog_views.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace monitor::gui {

class TCloseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCloseDlg(QWidget* parent = nullptr);
    void prepare(const ExitQuestionContent& content);
    ExitAnswer answer() const;

    QLabel* textLabel() const { return text_; }
    QCheckBox* launchBox() const { return launch_; }
    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }

private:
    QLabel* text_ = nullptr;
    QCheckBox* launch_ = nullptr;
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
};

class CloseDlgView : public ExitQuestionView {
public:
    CloseDlgView();
    ~CloseDlgView() override;
    ExitAnswer exec(const ExitQuestionContent& content) override;
    TCloseDlg* window() const { return window_.get(); }

private:
    std::unique_ptr<TCloseDlg> window_;
};

} // namespace monitor::gui
