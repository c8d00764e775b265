#pragma once
// TTrayMain: the monitor's controller. It owns the program's life: the
// single-instance mutex, logging a product user on and off, observing
// keystrokes while a user is logged on, the messages of the tutor and of
// other copies, starting the tutor, the autostart entry and the shut-down.
//
// Everything runs on the main thread. The key source delivers its events on
// that thread too; messages from other processes arrive through OnMessage.
//
// While a user is logged on, every translated key and every click goes to
// the monitor's analysis (AnalysisSession, the same one a replay uses), and
// a 200 ms timer lets it notice when typing has paused. The analysis'
// counters, day figures, words and letter pairs reach the disk when the user
// is logged off: on DISABLE, before the tutor is started, and in Shutdown,
// which the host also runs when the program is told to end by a signal or by
// the end of the session.
//
// What the user sees goes through the views of the environment
// (monitor_view.h): the widget, refreshed by MonitorDisplay, the history
// graph, the tray icon with its menu and balloons, and the recommendation
// window. The user's requests come back through MonitorViewSignals. After
// each burst the notification check may show a break balloon or ask for the
// recommendation window, which then opens once the cancel that ran the check
// has returned.
//
// The three modal windows (monitor_dialog_views.h) are prepared and answered
// here too: the log-on window inside EnableNow, the settings window, during
// which the user stays loaded but nothing is observed (the suspended state),
// and the exit question, during which the user is logged off. A log-off
// closes the log-on and settings windows first, so that nothing they answer
// afterwards applies to a user that has been stored and let go.
//
// Nothing is counted while the session is locked or the user paused the
// monitor from the tray menu (PrivacyPause), nor, when the user asked the
// monitor to honour the application list, in a program the list does not
// observe (ApplicationFilter): such keys are dropped before the analysis.
//
// Nothing here logs or reports which keys were typed.
#include "monitor/analysis_session.h"
#include "monitor/application_filter.h"
#include "monitor/privacy_pause.h"
#include "monitor/monitor_display.h"
#include "monitor/null_views.h"
#include "monitor/notification_check.h"
#include "monitor/key_translation.h"
#include "monitor/monitor_counters.h"
#include "monitor/monitor_environment.h"
#include "monitor/monitor_options.h"
#include "monitor/monitor_state.h"
#include "platform/dialogs.h"
#include "platform/ipc/message.h"
#include "typing_data/user_folders.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

namespace program_settings {
class TProgramSettings;
}

namespace settings {
class TDynamicSettings;
}
namespace typing_data {
class TUser;
}
namespace workspace {
class Workspace;
}

namespace monitor {

class TTrayMain : public QObject {
    Q_OBJECT
public:
    enum class RunResult {
        Running,      // initialised; the program now processes messages
        SecondCopy,   // another monitor runs: it was told to log on again; end with 0
        Ended,        // the program must end now (see exitCode())
    };

    // The controller works in `ws`: its texts, settings, learner, analyzer,
    // error log and services; `ws` must outlive the controller, which names
    // the installation's folders in it while it runs.
    TTrayMain(workspace::Workspace& ws, MonitorEnvironment environment, MonitorOptions options,
              QObject* parent = nullptr);
    ~TTrayMain() override;

    // Takes the single-instance mutex and initialises.
    RunResult Run();
    // Program settings, then log-on unless the tutor runs. False when the
    // program must end.
    bool Initialize();
    // Logs a user on ("" = the stored or prompted user; "!!!---!!!" forces the prompt).
    void EnableNow(const QString& user);
    // Logs the user off, storing everything; returns the name to remember.
    // An open log-on or settings window is closed first, so that the user
    // is stored and released before the caller (the tutor's DISABLE) hears
    // back.
    QString DisableNow();
    // The settings window (only while tracking; a second call focuses it).
    // Tracking is suspended while it is open; afterwards it resumes, or the
    // user changes.
    void ChooseAppsClick();
    // Starts the tutor: kind 1 training, 2 statistics. 0, or -1 when it failed.
    int Launch(int kind);
    // Logs off, lets go of the mutex and stops capturing. Safe to call twice.
    void Shutdown();

    // Places the widget (at start before any log-on: the default place),
    // shows it and starts its refresh.
    void ShowWidget();
    // The recommendation window for `text`, unless it is open already.
    void NotifyNow(const QString& text);
    MonitorDisplay& display() { return *display_; }
    // The idle check waits for its moment (it runs whether or not the
    // widget refreshes).
    bool idleCheckScheduled() const { return idleTimer_.isActive(); }
    // 1 normal, 2 typing, 3 not tracking, 4 paused; 0 before the first.
    int trayState() const { return trayState_; }
    int balloonCount() const { return balloonCount_; }
    int lastBalloonId() const { return lastBalloonId_; }

    // A message from another process (the tutor, a second copy, our CLI).
    platform::ipc::Reply OnMessage(const platform::ipc::Message& message);

    MonitorState state() const { return state_; }
    bool enabled() const { return state_ == MonitorState::Tracking; }
    // A user is logged on: tracking, or suspended by the settings window.
    bool loggedOn() const { return state_ == MonitorState::Tracking || state_ == MonitorState::Suspended; }
    bool hookRunning() const { return hookRunning_; }
    QString previousUser() const { return previousUser_; }
    QString currentUserName() const { return userName_; }
    // The analysis' counters: of the user logged on, or the last one logged off.
    const TMonitorCounters& counters() const { return session_.counters(); }
    MonitorAnalysis& analysis() { return session_.analysis(); }
    // Nothing is counted now: the session is locked or the user paused.
    bool paused() const { return pause_.active(); }
    const PrivacyPause& privacyPause() const { return pause_; }
    // The tray menu's "Pause for 15 minutes", or its "Resume" while that
    // pause is on.
    void togglePause();
    // The session was locked or unlocked.
    void sessionLockChanged(bool locked);
    // 0 normal; 1 the log-on was cancelled.
    int loginCancelled() const { return loginCancelled_; }
    // name=value lines: state, users, capture and the counters.
    QStringList statusLines() const;
    // Set once the program must end.
    std::optional<int> exitCode() const { return exitCode_; }

signals:
    void stateChanged(monitor::MonitorState state);
    // The program must end with this code (the host quits its event loop).
    void endRequested(int exitCode);

private:
    void messageBox(const QString& text, const QString& caption, platform::MsgIcon icon = platform::MsgIcon::None);
    void setState(MonitorState state);
    void scheduleIdleCheck();
    void requestEnd(int code);
    bool openWorkstationAndPolicy();
    void closeWorkstationAndPolicy();
    void applyInstallationStart();
    std::optional<QString> chooseUser(bool forced);
    std::optional<QString> logonWindow(LogonWindowView& view, bool forced);
    SettingsWindowContent settingsContent(typing_data::TUser& user, settings::TDynamicSettings& workstation);
    void afterSettings(const SettingsAnswer& answer, const QString& rememberedSelection);
    void returnToScreen();
    void resumeTracking();
    bool LoadStatistics(const QString& name);
    bool SaveStatistics();
    void StartHook();
    void ShutDownHook();
    // Delivers the keys the capture holds back while the refresh ticks.
    void takeWaitingKeys();
    void CMKeyInfo(const platform::capture::KeyEvent& event);
    void CMMouseClicked(const platform::capture::MouseClick& click);
    bool MakeAutoStartable();
    bool tutorRunning();
    void connectRequests();
    void setTrayState(int state);
    // The tray icon of a logged-on user at rest: 1, or 4 while paused.
    int restingTrayState() const { return pause_.active() ? 4 : 1; }
    // The icon, tool tip and menu after the pause began or ended.
    void showPause();
    // Arms the timer that shows the end of the user's pause.
    void schedulePauseEnd();
    // The user's choice to honour the application list, from the user's settings.
    void applyApplicationFilter(typing_data::TUser& user);
    // The program in front, unless it is this one: for the settings window's
    // button that adds it to the list.
    QString frontApplication();
    void updateMenu();
    void showBalloon(const Balloon& balloon);
    void queueNotifyNow(const QString& text);
    void restoreWidgetGeometry(typing_data::TUser& user);
    void storeWidgetGeometry(typing_data::TUser& user);
    void applyUserLooks(typing_data::TUser& user);
    void hideWidget();
    void pauseActivate();
    void trayLeftClicked();
    void exitRequested();
    void activatePreviousWindow();
    QString loginKey(const QString& prefix) const { return prefix + env_.loginName; }

    workspace::Workspace& ws_;
    MonitorEnvironment env_;
    MonitorOptions options_;
    MonitorState state_ = MonitorState::Starting;
    bool initialized_ = false;
    bool dataFolderReported_ = false;   // "Database directory not found" was shown
    bool mutexHeld_ = false;
    bool installStartPending_ = false;
    std::unique_ptr<program_settings::TProgramSettings> program_;
    typing_data::UserFolders folders_;
    QString userName_;
    QString previousUser_;
    // A logged-off user whose figures could not be stored: it stays in
    // memory (the learner, the analysis and its letter pairs)
    // until a later attempt stores it, at its next log-on and log-off or at
    // the shut-down.
    QString unsavedUser_;
    int loginCancelled_ = 0;
    AnalysisSession session_;
    QTimer idleTimer_;   // set for the moment the idle check can first act
    KeyTranslator translator_;
    std::unique_ptr<platform::capture::KeySource> source_;
    bool sourceTried_ = false;
    QString captureProblem_;
    bool hookRunning_ = false;
    std::optional<int> exitCode_;

    // The views: the environment's, or null ones in their place.
    NullWidgetView nullWidget_;
    NullGraphView nullGraph_;
    NullTrayView nullTray_;
    NullNotifyView nullNotify_;
    MonitorViewSignals ownRequests_;
    WidgetView* widget_;
    GraphView* graph_;
    TrayView* tray_;
    NotifyView* notify_;
    MonitorViewSignals* requests_;
    std::unique_ptr<MonitorDisplay> display_;
    NotificationCheck notifications_;
    int trayState_ = 0;
    int balloonCount_ = 0;
    int lastBalloonId_ = 0;
    bool exitQuestionOpen_ = false;
    bool logonOpen_ = false;
    bool settingsOpen_ = false;
    PrivacyPause pause_;
    QTimer pauseTimer_;          // the end of the user's pause
    bool pauseShown_ = false;    // the icon shows the pause
    ApplicationFilter applications_;
    bool excluded_ = false;      // the last key came in a program that is not observed
};

} // namespace monitor
