#pragma once
// TLogForm: the monitor's log-on window. View 1 chooses an existing user
// from the name box (or names one, which may then be created), view 2 names
// a new user. OK asks the controller's check, which refuses with a message
// and leaves the window open, or accepts a user and closes it. Enter is OK;
// Escape is Cancel in view 1 and "View existing users" in view 2.
// Passwords are never asked: the monitor logs users on without them.
#include "monitor/monitor_dialog_views.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace monitor::gui {

class TLogForm : public QDialog {
    Q_OBJECT
public:
    explicit TLogForm(QWidget* parent = nullptr);

    // Fills the texts and shows view 1.
    void prepare(const LogonWindowContent& content);
    void showView(LogonView view);
    LogonView view() const { return view_; }
    // The accepted user, once OK accepted one.
    std::optional<QString> acceptedUser() const { return accepted_; }
    bool dontShowAgain() const;
    void closeAsCancel();

    QComboBox* nameBox() const { return name_; }
    QLabel* infoLine() const { return info_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* newUserButton() const { return newUser_; }
    QPushButton* existingUsersButton() const { return existing_; }
    QCheckBox* dontShowBox() const { return dontShow_; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void okClicked();

    LogonWindowContent content_;
    LogonView view_ = LogonView::ExistingUsers;
    std::optional<QString> accepted_;
    bool closing_ = false;
    QLabel* product_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* info_ = nullptr;
    QComboBox* name_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* newUser_ = nullptr;
    QPushButton* existing_ = nullptr;
    QCheckBox* dontShow_ = nullptr;
};

class LogFormView : public LogonWindowView {
public:
    LogFormView();
    ~LogFormView() override;
    bool isVisible() const override;
    LogonAnswer exec(const LogonWindowContent& content) override;
    void closeAsCancel() override;
    TLogForm* window() const { return window_.get(); }

private:
    std::unique_ptr<TLogForm> window_;
};

} // namespace monitor::gui
