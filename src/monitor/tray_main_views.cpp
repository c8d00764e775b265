// TTrayMain and its views: the widget, the graph, the tray icon and the
// recommendation window, and the requests the user makes through them.
#include "monitor/tray_main.h"

#include "monitor/count_text.h"

#include "monitor/logon_check.h"
#include "monitor/monitored_applications.h"
#include "monitor/monitor_names.h"
#include "monitor/notify_content.h"
#include "monitor/widget_placement.h"
#include "platform/desktop/desktop_windows.h"
#include "program_settings/program_settings.h"
#include "settings/kv_settings.h"
#include "settings/spyed_apps.h"
#include "typing_data/user.h"
#include "typing_data/user_index.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace monitor {

namespace {

constexpr int kShortBalloonMs = 3000;
constexpr int kUserSwitchText = 470;
const QString kVersion = QStringLiteral("12.0.949");
const QString kResetWidgetToScreen = QStringLiteral("ResetWidgetToScreen");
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
    connect(r, &MonitorViewSignals::settingsRequested, this, &TTrayMain::ChooseAppsClick);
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
    connect(r, &MonitorViewSignals::pauseRequested, this, &TTrayMain::togglePause);
    connect(r, &MonitorViewSignals::exitRequested, this, &TTrayMain::exitRequested);
    connect(r, &MonitorViewSignals::trayLeftClicked, this, &TTrayMain::trayLeftClicked);
    connect(r, &MonitorViewSignals::widgetClosed, this, [this] {
        if (typing_data::TUser* user = ws_.learner.user.get(); user && enabled())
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
    const SpeedScale scale{user.GetSpeedUnit(), charactersPerMinute ? 1 : 5};
    graph_->setSpeedScale(scale);
    display_->setSpeedScale(scale);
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
    menu.trainingText = ws_.texts.T(1265);
    menu.settingsText = ws_.texts.T(1267);
    menu.historyText = ws_.texts.T(1266);
    menu.exitText = ws_.texts.T(1268);
    menu.statisticsText = QStringLiteral("Statistics");
    menu.statisticsWindowText = ws_.texts.T(1960);
    menu.recommendationsText = QStringLiteral("Training Recommendations");
    menu.enableText = QStringLiteral("Enable Tracking");
    menu.disableText = QStringLiteral("Disable Tracking");
    menu.paused = pause_.userPaused();
    menu.pauseText = ws_.texts.T(1971);
    menu.resumeText = ws_.texts.T(1972);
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
        showBalloon(Balloon{1775, ws_.texts.T(1775), ws_.texts.T(1287), kShortBalloonMs});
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
        showBalloon(Balloon{1780, ws_.texts.T(1780), ws_.texts.T(1781), kShortBalloonMs});
    else
        tray_->openMenu(QPoint());
}

void TTrayMain::ChooseAppsClick()
{
    SettingsWindowView* view = env_.dialogs.settings;
    if (!view)
        return;
    if (view->isVisible()) {
        view->focus();
        return;
    }
    typing_data::TUser* user = ws_.learner.user.get();
    settings::TDynamicSettings* workstation = ws_.settings.WorkstationSettings.get();
    if (!enabled() || !user || !workstation)
        return;
    const QString remembered = workstation->GetSettingSS(loginKey(names::kSelectedUser));
    // Asked before our window comes to the front.
    const QString front = frontApplication();
    // Nothing is observed while the user changes the settings, but the user
    // stays loaded: a log-off meanwhile stores it as usual.
    ShutDownHook();
    setState(MonitorState::Suspended);
    settingsOpen_ = true;
    SettingsWindowContent content = settingsContent(*user, *workstation);
    content.frontApplication = front;
    const SettingsAnswer answer = view->exec(content);
    settingsOpen_ = false;
    afterSettings(answer, remembered);
}

SettingsWindowContent TTrayMain::settingsContent(typing_data::TUser& user, settings::TDynamicSettings& workstation)
{
    SettingsWindowContent content;
    content.caption = ws_.texts.T(1287);
    content.values = SettingsWindowValues::load(user, &workstation, ws_.settings.PolicySettings.get(), env_.loginName);
    content.users = typing_data::GetUserList(folders_, -1);
    content.appliesLine = ws_.texts.T(1326) + QStringLiteral(" (") + env_.loginName + u')';
    content.recommendationText = ws_.texts.T(1325);
    content.breakText = ws_.texts.T(1462);
    if (user.SpyedApps)
        content.values.applications = visibleApplications(*user.SpyedApps);
    content.applicationsTab = ws_.texts.T(1976);
    content.honourText = ws_.texts.T(1975);
    content.addFrontText = ws_.texts.T(1977);
    content.noFrontText = ws_.texts.T(1978);
    content.observedText = ws_.texts.T(1979);
    SettingsAbout& about = content.about;
    about.versionLine = ws_.texts.T(1274) + u' ' + kVersion;
    const int days = user.GetSettingIn(QStringLiteral("OrbitonDays.counter"));
    about.usageLine = QString::number(days) + countText(ws_.texts.T(1273), days)
        + u' ' + user.GetSettingSS(QStringLiteral("DateStarted"));
    about.totalHits = counters().totalHits;
    about.analysedHits = counters().monitoredHits;
    about.mouseClicks = counters().MouseClicks;
    about.pairs = session_.bigrams().Count();
    about.user = userName_;
    about.launchStatus = ws_.texts.T(workstation.GetSettingBo(loginKey(names::kLaunchAtStartup)) ? 1327 : 1328);
    content.returnToScreen = [this] { returnToScreen(); };
    return content;
}

void TTrayMain::returnToScreen()
{
    typing_data::TUser* user = ws_.learner.user.get();
    if (!user)
        return;
    StoredGeometry{}.write(*user);
    user->SetSetting(kResetWidgetToScreen, true);
    widget_->setGeometry(placeWidget(StoredGeometry{}, widget_->workAreas(), kWidgetPaintArea));
    ShowWidget();
}

void TTrayMain::afterSettings(const SettingsAnswer& answer, const QString& rememberedSelection)
{
    // A log-off while the window was open has stored and released the user
    // already; the window's answer has nothing left to apply to.
    if (state_ != MonitorState::Suspended)
        return;
    typing_data::TUser* user = ws_.learner.user.get();
    settings::TDynamicSettings* workstation = ws_.settings.WorkstationSettings.get();
    if (answer.values && user) {
        answer.values->store(*user, workstation, env_.loginName);
        if (user->SpyedApps)
            applyApplications(*user->SpyedApps, answer.values->applications);
        applyApplicationFilter(*user);
        applications_.forget();
    }
    if (answer.result == SettingsResult::Cancel || !user) {
        previousUser_ = DisableNow();
        return;
    }
    // The notification check reads the user's settings afresh each time.
    MakeAutoStartable();
    applyUserLooks(*user);
    if (user->GetSettingBo(kResetWidgetToScreen)) {
        widget_->setGeometry(placeWidget(StoredGeometry{}, widget_->workAreas(), kWidgetPaintArea));
        user->SetSetting(kResetWidgetToScreen, false);
    }
    ShowWidget();
    if (answer.result == SettingsResult::ChangeUser) {
        previousUser_ = DisableNow();
        EnableNow(names::kForcedLogon);
        return;
    }
    const QString selected = workstation ? workstation->GetSettingSS(loginKey(names::kSelectedUser)) : QString();
    if (workstation && workstation->GetSettingBo(loginKey(names::kUseSelectedUser)) && !selected.isEmpty()
        && !sameUser(selected, rememberedSelection)) {
        QString error;
        if (userExists(ws_.userContext(folders_), selected, &error)) {
            previousUser_ = DisableNow();
            EnableNow(selected);
            if (enabled() && sameUser(userName_, selected))
                showBalloon(Balloon{kUserSwitchText, ws_.texts.T(kUserSwitchText) + selected + u'"',
                                    QStringLiteral("Strikewise"), kShortBalloonMs});
            return;
        }
        // A typing error in the name box must not make a new, empty user
        // nor leave it for the next start: the current user goes on.
        messageBox(ws_.texts.T(417) + selected + ws_.texts.T(418) + (error.isEmpty() ? QString() : u'\r' + error),
                   ws_.texts.xS(1), platform::MsgIcon::Warning);
        workstation->SetSetting(loginKey(names::kSelectedUser), rememberedSelection);
    }
    resumeTracking();
}

void TTrayMain::resumeTracking()
{
    if (typing_data::TUser* user = ws_.learner.user.get())
        session_.analysis().applyWordCollection(*user);
    StartHook();
    setState(MonitorState::Tracking);
    activatePreviousWindow();
}

void TTrayMain::exitRequested()
{
    if (exitQuestionOpen_ || logonOpen_)
        return;
    // Tracking pauses while the question is open.
    exitQuestionOpen_ = true;
    previousUser_ = DisableNow();
    updateMenu();
    bool end = true;
    if (ExitQuestionView* view = env_.dialogs.exitQuestion) {
        auto& kv = ws_.settings;
        if (!kv.WorkstationSettings && program_)
            settings::OpenWorkstationSettings(ws_.settings, ws_.texts, *ws_.services.dialogs,
                                              program_->monitorWorkstationFile(), settings::ProgramKind::Monitor);
        settings::TDynamicSettings* workstation = kv.WorkstationSettings.get();
        ExitQuestionContent content;
        content.text = ws_.texts.T(1271);
        content.autostartEnabled = workstation != nullptr;
        content.launchAtStartup = workstation && workstation->GetSettingBo(loginKey(names::kLaunchAtStartup));
        const ExitAnswer answer = view->exec(content);
        end = answer.end;
        if (workstation) {
            workstation->SetSetting(loginKey(names::kLaunchAtStartup), answer.launchAtStartup);
            MakeAutoStartable();
            closeWorkstationAndPolicy();
        }
    }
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
    const NotifyAnswer answer = notify_->exec(prepareNotifyContent(session_.analysis().analyzer(), ws_.texts, text));
    // The window was modal: the user logged on may have changed meanwhile.
    const bool sameUserTracking = enabled() && sameUser(user, userName_);
    if (answer.doNotShowAgain && sameUserTracking) {
        if (typing_data::TUser* u = ws_.learner.user.get()) {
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
        ChooseAppsClick();
        if (enabled() && sameUser(user, userName_))
            NotifyNow(text);
        break;
    default:
        break;
    }
}

} // namespace monitor
