// TTrayMain and its views: the widget, the graph, the tray icon and the
// recommendation window, and the requests the user makes through them.
#include "monitor/tray_main.h"

#include "monitor/notify_content.h"
#include "monitor/widget_placement.h"
#include "platform/desktop/desktop_windows.h"
#include "settings/localize.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace monitor {

using settings::localize;

namespace {

constexpr int kShortBalloonMs = 3000;
const QString kMenuRecommendationText = QStringLiteral("This window appears when training is needed.");

bool sameUser(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

void TTrayMain::connectRequests()
{
    MonitorViewSignals* r = requests_;
    connect(r, &MonitorViewSignals::pauseActivate, this, &TTrayMain::pauseActivate);
    connect(r, &MonitorViewSignals::launchTraining, this, [this] { Launch(1); });
    connect(r, &MonitorViewSignals::launchStatistics, this, [this] { Launch(2); });
    connect(r, &MonitorViewSignals::settingsMenuRequested, this, [this](QPoint at) { tray_->openMenu(at); });
    connect(r, &MonitorViewSignals::settingsRequested, this, &TTrayMain::openSettings);
    connect(r, &MonitorViewSignals::minimiseRequested, this, &TTrayMain::hideWidget);
    connect(r, &MonitorViewSignals::restoreRequested, this, [this] {
        if (!enabled() && !tutorRunning())
            EnableNow(previousUser_);
        ShowWidget();
    });
    connect(r, &MonitorViewSignals::toggleHistory, this, [this] {
        if (graph_->isVisible())
            graph_->hide();
        else
            graph_->show();
        updateMenu();
    });
    connect(r, &MonitorViewSignals::trainingRecommendations, this, [this] { NotifyNow(kMenuRecommendationText); });
    connect(r, &MonitorViewSignals::enableTracking, this, [this] { EnableNow(previousUser_); });
    connect(r, &MonitorViewSignals::disableTracking, this, [this] { previousUser_ = DisableNow(); });
    connect(r, &MonitorViewSignals::exitRequested, this, &TTrayMain::exitRequested);
    connect(r, &MonitorViewSignals::trayLeftClicked, this, &TTrayMain::trayLeftClicked);
    connect(r, &MonitorViewSignals::widgetClosed, this, [this] {
        if (typing_data::TUser* user = typing_data::currentUser().user.get(); user && enabled())
            storeWidgetGeometry(*user);
    });
    connect(r, &MonitorViewSignals::escapeReleased, this, &TTrayMain::activatePreviousWindow);
}

void TTrayMain::ShowWidget()
{
    if (widget_->geometry().isEmpty())
        widget_->setGeometry(placeWidget(StoredGeometry{}, widget_->workAreas(), kWidgetPaintArea));
    widget_->show();
    display_->start();
    display_->UpdateInfo();
}

void TTrayMain::hideWidget()
{
    // Without a notification area the widget is the only way to the menu.
    if (!tray_->isAvailable())
        return;
    display_->stop();
    widget_->hide();
    graph_->minimiseToTaskbar();
}

void TTrayMain::restoreWidgetGeometry(typing_data::TUser& user)
{
    widget_->setGeometry(placeWidget(StoredGeometry::read(user), widget_->workAreas(), kWidgetPaintArea));
}

void TTrayMain::storeWidgetGeometry(typing_data::TUser& user)
{
    const QRect rect = widget_->geometry();
    if (rect.isEmpty())
        return;   // no window: the stored place stays
    StoredGeometry{rect.left(), rect.top(), rect.width(), rect.height(), widget_->isVisible()}.write(user);
}

void TTrayMain::applyUserLooks(typing_data::TUser& user)
{
    display_->setScroll(!user.GetSettingBo(QStringLiteral("DoNotCollectWords"))
                        && !user.GetSettingBo(QStringLiteral("DoNotScroll")));
    const bool charactersPerMinute = user.GetGSettingBo(QStringLiteral("cpm"), 1);
    graph_->setSpeedScale(SpeedScale{user.GetSpeedUnit(), charactersPerMinute ? 1 : 5});
}

void TTrayMain::setTrayState(int state)
{
    if (trayState_ == state)
        return;
    trayState_ = state;
    tray_->setIconState(state);
}

void TTrayMain::updateMenu()
{
    TrayMenuState menu;
    menu.trackingEntries = enabled();
    menu.tracking = enabled();
    menu.historyShown = graph_->isVisible();
    menu.exitEnabled = !exitQuestionOpen_ && !logonOpen_;
    menu.trainingText = localize().T(1265);
    menu.settingsText = localize().T(1267);
    menu.historyText = localize().T(1266);
    menu.exitText = localize().T(1268);
    menu.statisticsText = QStringLiteral("Statistics");
    menu.recommendationsText = QStringLiteral("Training Recommendations");
    menu.enableText = QStringLiteral("Enable Tracking");
    menu.disableText = QStringLiteral("Disable Tracking");
    tray_->setMenuState(menu);
}

void TTrayMain::showBalloon(const Balloon& balloon)
{
    ++balloonCount_;
    lastBalloonId_ = balloon.textId;
    tray_->showBalloon(balloon);
}

void TTrayMain::pauseActivate()
{
    if (tutorRunning()) {
        showBalloon(Balloon{1775, localize().T(1775), localize().T(1287), kShortBalloonMs});
        return;
    }
    if (enabled())
        previousUser_ = DisableNow();
    else
        EnableNow(previousUser_);
}

void TTrayMain::trayLeftClicked()
{
    if (tutorRunning())
        showBalloon(Balloon{1780, localize().T(1780), localize().T(1781), kShortBalloonMs});
    else
        tray_->openMenu(QPoint());
}

void TTrayMain::openSettings()
{
    if (settingsOpen_)
        return;
    settingsOpen_ = true;
    if (env_.settingsWindow)
        env_.settingsWindow();
    settingsOpen_ = false;
    ShowWidget();
}

void TTrayMain::exitRequested()
{
    if (exitQuestionOpen_ || logonOpen_)
        return;
    // Tracking pauses while the question is open.
    exitQuestionOpen_ = true;
    previousUser_ = DisableNow();
    updateMenu();
    const bool end = env_.exitQuestion ? env_.exitQuestion() : true;
    exitQuestionOpen_ = false;
    updateMenu();
    if (end) {
        requestEnd(0);
        return;
    }
    EnableNow(previousUser_);
}

void TTrayMain::activatePreviousWindow()
{
    if (!env_.desktop)
        return;
    if (const platform::WindowId window = platform::windowBefore(*env_.desktop, QCoreApplication::applicationPid()))
        env_.desktop->activate(window);
}

void TTrayMain::queueNotifyNow(const QString& text)
{
    // The check runs inside the analysis' cancel. The window is modal: opened
    // there, keys, idle ticks and DISABLE would run into a cancel that has not
    // finished. It opens afterwards, for the same user if still tracking.
    const QString user = userName_;
    QMetaObject::invokeMethod(
        this,
        [this, text, user] {
            if (enabled() && sameUser(user, userName_))
                NotifyNow(text);
        },
        Qt::QueuedConnection);
}

void TTrayMain::NotifyNow(const QString& text)
{
    if (notify_->isVisible())
        return;
    const QString user = userName_;
    const NotifyAnswer answer = notify_->exec(prepareNotifyContent(session_.analysis().analyzer(), text));
    // The window was modal: the user logged on may have changed meanwhile.
    const bool sameUserTracking = enabled() && sameUser(user, userName_);
    if (answer.doNotShowAgain && sameUserTracking) {
        if (typing_data::TUser* u = typing_data::currentUser().user.get()) {
            u->SetSetting(QStringLiteral("NotifyWhenDifficulties"), false);
            u->SetSetting(QStringLiteral("NotifyAfterPages"), false);
        }
    }
    switch (answer.result) {
    case NotifyAnswer::BeginTraining:
        if (enabled())
            Launch(1);
        break;
    case NotifyAnswer::Customize:
        openSettings();
        if (enabled() && sameUser(user, userName_))
            NotifyNow(text);
        break;
    default:
        break;
    }
}

} // namespace monitor
