#pragma once
// The monitor's tray icon: three states (1 normal, 2 typing, 3 disabled),
// the tool tip, the menu, and balloons. A left click opens the menu, except
// while the tutor runs: then a balloon says why nothing can be done here.
// Without a tray on the desktop the balloons appear next to the widget,
// which stays visible so that the menu can still be reached from it.
//
// The menu, in order: training, settings, show or hide the typing history
// (with a check mark); the host window's taskbar buttons: statistics,
// training recommendations, enable or disable tracking; then Exit. All but
// the tracking switch and Exit work only while tracking; Exit is disabled
// while the log-on window or the exit question is open.
#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>

namespace monitor::gui {

class BalloonPopup;

class TrayIcon : public QObject {
    Q_OBJECT
public:
    enum Entry { Training, Settings, History, Statistics, Recommendations, TrackingSwitch, Exit, EntryCount };

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    void show();
    void hide();
    // A tray host is on the desktop.
    static bool trayAvailable();

    void setIconState(int state);
    int iconState() const { return state_; }
    void setTracking(bool tracking);
    void setExitBlocked(bool blocked);
    void setHistoryChecked(bool checked);
    // Asked at each left click.
    void setTutorRunning(std::function<bool()> running) { tutorRunning_ = std::move(running); }
    // Where balloons go without a tray.
    void setBalloonAnchor(QWidget* widget) { anchor_ = widget; }

    void showBalloon(const QString& text, const QString& title, int timeoutMs);
    // The click handling, also for tests: Trigger is the left button.
    void activate(QSystemTrayIcon::ActivationReason reason);
    // Opens the menu at a global position (the widget's settings button).
    void popupMenu(const QPoint& at);

    QMenu* menu() { return &menu_; }
    QAction* action(Entry entry) const { return actions_[entry]; }
    QSystemTrayIcon& icon() { return icon_; }
    BalloonPopup* fallbackBalloon() const { return fallback_; }

signals:
    void trainingRequested();
    void settingsRequested();
    void historyToggled(bool shown);
    void statisticsRequested();
    void recommendationsRequested();
    void trackingSwitchRequested();
    void exitRequested();
    // Every balloon shown, on the tray or beside the widget.
    void balloonShown(const QString& text, const QString& title, int timeoutMs);

private:
    void updateEnabled();

    QSystemTrayIcon icon_;
    QMenu menu_;
    QAction* actions_[EntryCount]{};
    int state_ = 1;
    bool tracking_ = false;
    bool exitBlocked_ = false;
    std::function<bool()> tutorRunning_;
    QPointer<QWidget> anchor_;
    BalloonPopup* fallback_ = nullptr;
};

} // namespace monitor::gui
