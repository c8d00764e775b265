#include "monitor/gui/tray_icon.h"

#include "monitor/gui/balloon_popup.h"
#include "monitor/gui/button_icons.h"

#include <QAction>
#include <QCursor>

namespace monitor::gui {

TrayIcon::TrayIcon(MonitorViewSignals& requests, QObject* parent) : QObject(parent), requests_(requests)
{
    actions_[Training] = menu_.addAction(QString());
    actions_[Settings] = menu_.addAction(QString());
    actions_[History] = menu_.addAction(QString());
    actions_[History]->setCheckable(true);
    menu_.addSeparator();
    actions_[Statistics] = menu_.addAction(QString());
    actions_[StatisticsWindow] = menu_.addAction(QString());
    actions_[Recommendations] = menu_.addAction(QString());
    actions_[TrackingSwitch] = menu_.addAction(QString());
    actions_[PauseSwitch] = menu_.addAction(QString());
    menu_.addSeparator();
    actions_[Exit] = menu_.addAction(QString());
    connect(actions_[Training], &QAction::triggered, &requests_, &MonitorViewSignals::launchTraining);
    connect(actions_[Settings], &QAction::triggered, &requests_, &MonitorViewSignals::settingsRequested);
    connect(actions_[History], &QAction::triggered, this, [this] {
        // The check mark follows the controller's state, not the click.
        actions_[History]->setChecked(menuState_.historyShown);
        emit requests_.toggleHistory();
    });
    connect(actions_[Statistics], &QAction::triggered, &requests_, &MonitorViewSignals::launchStatistics);
    connect(actions_[StatisticsWindow], &QAction::triggered, &requests_,
            &MonitorViewSignals::statisticsWindowRequested);
    connect(actions_[Recommendations], &QAction::triggered, &requests_,
            &MonitorViewSignals::trainingRecommendations);
    connect(actions_[TrackingSwitch], &QAction::triggered, this, [this] {
        if (menuState_.tracking)
            emit requests_.disableTracking();
        else
            emit requests_.enableTracking();
    });
    connect(actions_[PauseSwitch], &QAction::triggered, &requests_, &MonitorViewSignals::pauseRequested);
    connect(actions_[Exit], &QAction::triggered, &requests_, &MonitorViewSignals::exitRequested);
    // The right click opens the menu the way the tray does it; the left
    // click is the controller's.
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::activate);
    setIconState(1);
    setMenuState(menuState_);
}

TrayIcon::~TrayIcon() { delete fallback_; }

bool TrayIcon::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::setIconState(int state)
{
    if (state < 1 || state > 4 || state == state_)
        return;
    state_ = state;
    QIcon& picture = stateIcons_[state - 1];
    if (picture.isNull())
        picture = trayStateIcon(state);
    icon_.setIcon(picture);
}

void TrayIcon::setToolTip(const QString& text) { icon_.setToolTip(text); }

void TrayIcon::setMenuState(const TrayMenuState& state)
{
    menuState_ = state;
    actions_[Training]->setText(state.trainingText);
    actions_[Settings]->setText(state.settingsText);
    actions_[History]->setText(state.historyText);
    actions_[History]->setChecked(state.historyShown);
    actions_[Statistics]->setText(state.statisticsText);
    actions_[StatisticsWindow]->setText(state.statisticsWindowText);
    actions_[Recommendations]->setText(state.recommendationsText);
    actions_[TrackingSwitch]->setText(state.tracking ? state.disableText : state.enableText);
    actions_[PauseSwitch]->setText(state.paused ? state.resumeText : state.pauseText);
    actions_[Exit]->setText(state.exitText);
    // "Resume" stays offered whatever else goes on: a pause must never be
    // one the user cannot end.
    actions_[PauseSwitch]->setEnabled(state.trackingEntries || state.paused);
    for (const Entry entry : {Training, Settings, History, Statistics, StatisticsWindow, Recommendations})
        actions_[entry]->setEnabled(state.trackingEntries);
    actions_[Exit]->setEnabled(state.exitEnabled);
}

void TrayIcon::openMenu(const QPoint& at)
{
    if (!at.isNull()) {
        menu_.popup(at);
        return;
    }
    const QRect icon = icon_.geometry();
    menu_.popup(icon.isValid() ? icon.center() : QCursor::pos());
}

void TrayIcon::showBalloon(const Balloon& balloon)
{
    ++balloons_;
    if (isAvailable() && icon_.isVisible()) {
        icon_.showMessage(balloon.title, balloon.text, QSystemTrayIcon::Information, balloon.timeoutMs);
        return;
    }
    if (!fallback_)
        fallback_ = new BalloonPopup;
    fallback_->showNote(balloon.text, balloon.title, balloon.timeoutMs, anchor_);
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        emit requests_.trayLeftClicked();
}

} // namespace monitor::gui
