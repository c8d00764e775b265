#pragma once
// The monitor's tray icon on the desktop's notification area: four
// states (1 normal, 2 typing, 3 not tracking, 4 paused), the tool tip, the menu the
// controller describes, and balloons. Clicks and menu entries become the
// controller's requests; a left click is the controller's to answer (the
// menu, or a balloon while the tutor runs). Without a notification area the
// balloons appear next to the widget, which then stays visible.
//
// The menu, in order: training, settings, show typing history (with a
// check mark), a separator, statistics, the typing statistics window,
// training recommendations, enable or disable tracking, pause for 15 minutes
// (or resume), a separator, exit. The host window's taskbar buttons
// of the original desktop have no counterpart here, so their commands are
// in the menu.
#include "monitor/monitor_view.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <array>

class QAction;

namespace monitor::gui {

class BalloonPopup;

class TrayIcon : public QObject, public TrayView {
    Q_OBJECT
public:
    enum Entry { Training, Settings, History, Statistics, Recommendations, TrackingSwitch, PauseSwitch, Exit,
                 StatisticsWindow,
                 EntryCount };

    // The requests go to `requests`, which must outlive the icon.
    explicit TrayIcon(MonitorViewSignals& requests, QObject* parent = nullptr);
    ~TrayIcon() override;

    // TrayView
    bool isAvailable() const override;
    void setIconState(int state) override;
    void setToolTip(const QString& text) override;
    void setMenuState(const TrayMenuState& state) override;
    void openMenu(const QPoint& at) override;
    void showBalloon(const Balloon& balloon) override;

    void show() { icon_.show(); }
    // Where balloons go without a notification area.
    void setBalloonAnchor(QWidget* widget) { anchor_ = widget; }
    // The click handling, also for tests: Trigger is the left button.
    void activate(QSystemTrayIcon::ActivationReason reason);

    int iconState() const { return state_; }
    QMenu* menu() { return &menu_; }
    QAction* action(Entry entry) const { return actions_[entry]; }
    QSystemTrayIcon& icon() { return icon_; }
    BalloonPopup* fallbackBalloon() const { return fallback_; }
    int balloonCount() const { return balloons_; }

private:
    MonitorViewSignals& requests_;
    QSystemTrayIcon icon_;
    QMenu menu_;
    QAction* actions_[EntryCount]{};
    TrayMenuState menuState_;
    int state_ = 0;
    // The pictures of states 1-4 (4: paused), drawn at their first use: the state
    // changes at the start and the end of every burst of typing.
    std::array<QIcon, 4> stateIcons_;
    int balloons_ = 0;
    QPointer<QWidget> anchor_;
    BalloonPopup* fallback_ = nullptr;
};

} // namespace monitor::gui
