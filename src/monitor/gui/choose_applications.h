#pragma once
// TChooseApplications: the monitor's settings window, with the tabs
// "Personal" (what the monitor does for this user), "Common" (which user it
// takes at start, and the autostart), "Applications" (whether the user's
// application list is honoured, which applications it observes, and a
// button that adds the application in front as not observed) and "About"
// (version and figures).
//
// The window only shows the values the controller prepared and hands back
// the controls' values; it never reads or writes a settings file. "&OK"
// closes as OK with the values, "&Change User.." as Change User with the
// values, the system close button as OK without them, and a log-off from
// outside (closeAsCancel) as Cancel.
#include "monitor/monitor_dialog_views.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace monitor::gui {

class TChooseApplications : public QDialog {
    Q_OBJECT
public:
    explicit TChooseApplications(QWidget* parent = nullptr);

    // Fills every control and label; selects the "Personal" tab.
    void prepare(const SettingsWindowContent& content);
    SettingsWindowValues values() const;
    SettingsResult result() const { return result_; }
    // OK and Change User: the values are to be stored.
    bool storeValues() const { return store_; }
    void closeAsCancel();

    QTabWidget* tabs() const { return tabs_; }
    QCheckBox* doNotScrollBox() const { return doNotScroll_; }
    QSlider* wordSlider() const { return wordSlider_; }
    QLabel* wordLine() const { return wordLine_; }
    QCheckBox* doNotCollectBox() const { return doNotCollect_; }
    QCheckBox* recommendationBox() const { return recommend_; }
    QSlider* pagesSlider() const { return pagesSlider_; }
    QCheckBox* breakBox() const { return break_; }
    QSlider* breakSlider() const { return breakSlider_; }
    QRadioButton* showUserListButton() const { return showUserList_; }
    QRadioButton* useSelectedUserButton() const { return useSelected_; }
    QRadioButton* loggedOffButton() const { return loggedOff_; }
    QComboBox* userBox() const { return userBox_; }
    QCheckBox* launchBox() const { return launch_; }
    QLabel* appliesLine() const { return applies_; }
    QCheckBox* honourBox() const { return honour_; }
    QListWidget* applicationList() const { return applications_; }
    QPushButton* addFrontButton() const { return addFront_; }
    QLabel* aboutLabel(int row) const { return about_[row]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* changeUserButton() const { return changeUser_; }
    QPushButton* returnButton() const { return return_; }

public slots:
    void reject() override;

private:
    void updateLabels();
    void fillApplications(const QList<MonitoredApplication>& applications);
    void addFrontApplication();
    void finish(SettingsResult result, bool store);

    SettingsWindowContent content_;
    SettingsResult result_ = SettingsResult::Ok;
    bool store_ = false;
    QTabWidget* tabs_ = nullptr;
    QCheckBox* doNotScroll_ = nullptr;
    QSlider* wordSlider_ = nullptr;
    QLabel* wordLine_ = nullptr;
    QCheckBox* doNotCollect_ = nullptr;
    QCheckBox* recommend_ = nullptr;
    QSlider* pagesSlider_ = nullptr;
    QCheckBox* break_ = nullptr;
    QSlider* breakSlider_ = nullptr;
    QRadioButton* showUserList_ = nullptr;
    QRadioButton* useSelected_ = nullptr;
    QRadioButton* loggedOff_ = nullptr;
    QComboBox* userBox_ = nullptr;
    QCheckBox* launch_ = nullptr;
    QLabel* applies_ = nullptr;
    QCheckBox* honour_ = nullptr;
    QLabel* applicationsLine_ = nullptr;
    QListWidget* applications_ = nullptr;
    QPushButton* addFront_ = nullptr;
    QList<MonitoredApplication> listed_;   // the entries the list shows, in its order
    QLabel* about_[6]{};
    QPushButton* ok_ = nullptr;
    QPushButton* changeUser_ = nullptr;
    QPushButton* return_ = nullptr;
};

// The window as the controller's view; made when first shown.
class ChooseApplicationsView : public SettingsWindowView {
public:
    ChooseApplicationsView();
    ~ChooseApplicationsView() override;
    bool isVisible() const override;
    void focus() override;
    SettingsAnswer exec(const SettingsWindowContent& content) override;
    void closeAsCancel() override;
    // Null until first shown.
    TChooseApplications* window() const { return window_.get(); }

private:
    std::unique_ptr<TChooseApplications> window_;
};

} // namespace monitor::gui
