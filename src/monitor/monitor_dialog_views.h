#pragma once
// The monitor's three modal windows as the controller sees them: the
// settings window (TChooseApplications), the log-on window (TLogForm) and
// the exit question (TCloseDlg). The controller prepares what they show and
// acts on the answer; the windows only show it and collect the answer. Each
// may be closed from outside while it is open (a log-off), which ends it
// as "cancel".
//
// All calls are made on the main thread.
#include "monitor/logon_check.h"
#include "monitor/settings_window_values.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace monitor {

// --- settings window -------------------------------------------------------

enum class SettingsResult { Ok, ChangeUser, Cancel };

// The "About" tab.
struct SettingsAbout {
    QString versionLine;      // text 1274 + " 12.0.949"
    QString usageLine;        // "OrbitonDays.counter" + text 1273 + " " + "DateStarted"
    qint64 totalHits = 0;
    qint64 analysedHits = 0;
    qint64 mouseClicks = 0;   // the hint of the statistics box
    int pairs = 0;            // letter pairs known
    QString user;
    QString launchStatus;     // text 1327 or 1328

    bool operator==(const SettingsAbout&) const = default;
};

struct SettingsWindowContent {
    QString caption;              // text 1287
    SettingsWindowValues values;
    QStringList users;            // the name box's list
    QString appliesLine;          // text 1326 + " (" + login + ")"
    QString recommendationText;   // text 1325, before the number is put in
    QString breakText;            // text 1462
    SettingsAbout about;
    // The Applications tab: its caption (1976), the check box (1975), the
    // button that adds the program in front (1977 + its name; 1978 when
    // there is none) and the list's column (1979). `frontApplication` is
    // the program the user worked in before opening the window, upper case;
    // empty when unknown.
    QString applicationsTab, honourText, addFrontText, noFrontText, observedText;
    QString frontApplication;
    // "Return To Screen": the widget goes back to its default place while
    // the window stays open.
    std::function<void()> returnToScreen;
};

struct SettingsAnswer {
    SettingsResult result = SettingsResult::Ok;
    // The controls, to be stored: OK and Change User. None for the system
    // close button (OK without storing) and for a cancel.
    std::optional<SettingsWindowValues> values;
};

class SettingsWindowView {
public:
    virtual ~SettingsWindowView() = default;
    virtual bool isVisible() const = 0;
    virtual void focus() = 0;
    virtual SettingsAnswer exec(const SettingsWindowContent& content) = 0;
    // A log-off: the open window ends as Cancel.
    virtual void closeAsCancel() = 0;
};

// --- log-on window -----------------------------------------------------------

struct LogonWindowContent {
    QString caption;              // 1283, or 1284 after a forced prompt
    QString productLine;          // text 1
    QString title;                // 1280
    QString existingInfo;         // view 1: 1281, or 1678 without a preselected user
    QString newInfo;              // view 2: 1282
    QString okCaption;            // 1173, or 1675
    QString cancelCaption;        // 722, or 1677
    QString newUserCaption;       // 1674
    QString existingUsersCaption; // 1676
    QString dontShowCaption;      // 1679
    QString proposal;             // empty under "DisableUserList"
    QStringList users;            // empty under "DisableUserList"
    bool offerNewUser = true;     // not under "PreventNewUsers" nor for the login name
    bool offerDontShow = false;   // only at a start without a preselected user
    // OK in a view with the name box's text: the accepted user, or nothing
    // (the window stays open). The name is normalised in place.
    std::function<std::optional<QString>(LogonView view, QString& name)> ok;
};

struct LogonAnswer {
    std::optional<QString> user;  // nothing: Cancel, the close button or a log-off
    bool dontShowAgain = false;
};

class LogonWindowView {
public:
    virtual ~LogonWindowView() = default;
    virtual bool isVisible() const = 0;
    virtual LogonAnswer exec(const LogonWindowContent& content) = 0;
    virtual void closeAsCancel() = 0;
};

// --- exit question -----------------------------------------------------------

struct ExitQuestionContent {
    QString text;                 // 1271
    bool autostartEnabled = false;  // the workstation settings could be opened
    bool launchAtStartup = false;

    bool operator==(const ExitQuestionContent&) const = default;
};

struct ExitAnswer {
    bool end = false;             // Yes
    bool launchAtStartup = false;
};

class ExitQuestionView {
public:
    virtual ~ExitQuestionView() = default;
    virtual ExitAnswer exec(const ExitQuestionContent& content) = 0;
};

struct MonitorDialogViews {
    SettingsWindowView* settings = nullptr;
    LogonWindowView* logon = nullptr;
    ExitQuestionView* exitQuestion = nullptr;
};

} // namespace monitor
