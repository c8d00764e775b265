#include "monitor/gui/tray_icon.h"

#include "monitor/gui/balloon_popup.h"
#include "monitor/gui/button_icons.h"
#include "settings/localize.h"

#include <QCursor>

namespace monitor::gui {

TrayIcon::TrayIcon(QObject* parent) : QObject(parent)
{
    const settings::TLocalize& texts = settings::localize();
    icon_.setToolTip(texts.T(1287));
    actions_[Training] = menu_.addAction(texts.T(1265));
    actions_[Settings] = menu_.addAction(texts.T(1267));
    actions_[History] = menu_.addAction(texts.T(1266));
    actions_[History]->setCheckable(true);
    menu_.addSeparator();
    actions_[Statistics] = menu_.addAction(QStringLiteral("Statistics"));
    actions_[Recommendations] = menu_.addAction(QStringLiteral("Training Recommendations"));
    actions_[TrackingSwitch] = menu_.addAction(QStringLiteral("Enable Tracking"));
    menu_.addSeparator();
    actions_[Exit] = menu_.addAction(texts.T(1268));
    connect(actions_[Training], &QAction::triggered, this, &TrayIcon::trainingRequested);
    connect(actions_[Settings], &QAction::triggered, this, &TrayIcon::settingsRequested);
    connect(actions_[History], &QAction::toggled, this, &TrayIcon::historyToggled);
    connect(actions_[Statistics], &QAction::triggered, this, &TrayIcon::statisticsRequested);
    connect(actions_[Recommendations], &QAction::triggered, this, &TrayIcon::recommendationsRequested);
    connect(actions_[TrackingSwitch], &QAction::triggered, this, &TrayIcon::trackingSwitchRequested);
    connect(actions_[Exit], &QAction::triggered, this, &TrayIcon::exitRequested);
    // The right click opens the menu as the tray does it; the left click is
    // ours (see activate).
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::activate);
    icon_.setIcon(trayStateIcon(state_));
    updateEnabled();
}

TrayIcon::~TrayIcon() { delete fallback_; }

void TrayIcon::show() { icon_.show(); }
void TrayIcon::hide() { icon_.hide(); }

bool TrayIcon::trayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::setIconState(int state)
{
    if (state < 1 || state > 3 || state == state_)
        return;
    state_ = state;
    icon_.setIcon(trayStateIcon(state));
}

void TrayIcon::setTracking(bool tracking)
{
    tracking_ = tracking;
    actions_[TrackingSwitch]->setText(tracking ? QStringLiteral("Disable Tracking") : QStringLiteral("Enable Tracking"));
    updateEnabled();
}

void TrayIcon::setExitBlocked(bool blocked)
{
    exitBlocked_ = blocked;
    updateEnabled();
}

void TrayIcon::setHistoryChecked(bool checked)
{
    const QSignalBlocker quiet(actions_[History]);
    actions_[History]->setChecked(checked);
}

void TrayIcon::updateEnabled()
{
    for (const Entry entry : {Training, Settings, History, Statistics, Recommendations})
        actions_[entry]->setEnabled(tracking_);
    actions_[Exit]->setEnabled(!exitBlocked_);
}

void TrayIcon::showBalloon(const QString& text, const QString& title, int timeoutMs)
{
    emit balloonShown(text, title, timeoutMs);
    if (trayAvailable() && icon_.isVisible() && QSystemTrayIcon::supportsMessages()) {
        icon_.showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
        return;
    }
    if (!fallback_)
        fallback_ = new BalloonPopup;
    fallback_->showNote(text, title, timeoutMs, anchor_);
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    if (tutorRunning_ && tutorRunning_()) {
        // The tutor has the user now: the monitor's commands would fight it.
        const settings::TLocalize& texts = settings::localize();
        showBalloon(texts.T(1780), texts.T(1781), 3000);
        return;
    }
    popupMenu(QCursor::pos());
}

void TrayIcon::popupMenu(const QPoint& at) { menu_.popup(at); }

} // namespace monitor::gui
