#include "monitor/tray_main.h"

#include "analyzer/typing_analyzer.h"
#include "monitor/logon_check.h"
#include "monitor/monitor_installation.h"
#include "monitor/monitor_names.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/desktop/desktop_windows.h"
#include "platform/desktop/session_lock.h"
#include "platform/paths.h"
#include "program_settings/program_settings.h"
#include "settings/kv_settings.h"
#include "toolbox/system.h"
#include "typing_data/user.h"
#include "typing_data/transliterate.h"
#include "typing_data/user_index.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace monitor {

using platform::ipc::Message;
using platform::ipc::Reply;

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

TTrayMain::TTrayMain(workspace::Workspace& ws, MonitorEnvironment environment, MonitorOptions options,
                     QObject* parent)
    : QObject(parent), ws_(ws), env_(std::move(environment)), options_(std::move(options)),
      session_(ws_),
      widget_(env_.views.widget ? env_.views.widget : &nullWidget_),
      graph_(env_.views.graph ? env_.views.graph : &nullGraph_),
      tray_(env_.views.tray ? env_.views.tray : &nullTray_),
      notify_(env_.views.notify ? env_.views.notify : &nullNotify_),
      requests_(env_.views.requests ? env_.views.requests : &ownRequests_),
      notifications_(ws_.texts, *ws_.services.clock, *ws_.services.random), pause_(*ws_.services.clock)
{
    display_ = std::make_unique<MonitorDisplay>(
        *widget_, *graph_, session_.analysis().analyzer(), *ws_.services.clock,
        MonitorDisplay::Sources{
            [this] { return enabled(); },
            env_.desktop ? std::function<QString()>([this] { return env_.desktop->activeWindowTitle(); })
                         : std::function<QString()>(),
            [this] { session_.analysis().CancelAnalyse(kCancelInterruption); },
            [this] { takeWaitingKeys(); },
            [this](bool ticking) {
                if (source_)
                    source_->setPolled(ticking);
            },
        });
    notifications_.setActions({
        [this](const Balloon& balloon) { showBalloon(balloon); },
        [this](const QString& text) { queueNotifyNow(text); },
    });
    session_.analysis().setHooks({
        .fadeOut = [this] {
            widget_->startFadeOut();
            graph_->setProgress(0);
        },
        .trayIcon = [this](bool active) {
            if (enabled())
                setTrayState(active ? 2 : restingTrayState());
        },
        .notificationCheck = [this](int reason) {
            typing_data::TUser* user = ws_.learner.user.get();
            if (enabled() && user)
                notifications_.NotifyCheck(reason, *user, counters().monitoredHits, session_.analysis().analyzer());
        },
        .wordTyped = [this](const QString& word) { display_->wordTyped(word); },
        .speedSample = [this](quint32 interval) { display_->speedSample(interval); },
        .speedGraphStop = [this] { display_->speedGraphStop(); },
        .settingsWindowOpen = [this] { return settingsOpen_; },
    });
    // The refresh does not poll for another foreground window: the desktop
    // says when it may have changed.
    if (env_.desktop)
        env_.desktop->setChangeHandler([this] { display_->wake(); });
    connectRequests();
    if (env_.sessionLock) {
        pause_.setLocked(env_.sessionLock->isLocked());
        connect(env_.sessionLock, &platform::SessionLock::lockedChanged, this, &TTrayMain::sessionLockChanged);
    }
    pauseTimer_.setSingleShot(true);
    pauseTimer_.setTimerType(Qt::CoarseTimer);
    connect(&pauseTimer_, &QTimer::timeout, this, [this] {
        // The pause's own clock decides; the timer only wakes us to show it.
        if (pause_.userPaused())
            schedulePauseEnd();
        else
            showPause();
    });
    idleTimer_.setSingleShot(true);
    idleTimer_.setTimerType(Qt::PreciseTimer);
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        // A key that came just before the idle time ran out still counts.
        takeWaitingKeys();
        session_.analysis().IdleCheck();
        scheduleIdleCheck();
    });
    if (env_.loginName.isEmpty())
        env_.loginName = toolbox::LogonUserName();
    if (!env_.logonPrompt)
        env_.logonPrompt = [](const QString& proposal, bool) { return std::optional<QString>(proposal); };
    installStartPending_ = options_.installStart;
    // ENABLE logs "the previous user" on; before anyone was logged on that
    // is the user the command line names.
    previousUser_ = options_.user;
}

TTrayMain::~TTrayMain()
{
    Shutdown();
    if (env_.desktop)
        env_.desktop->setChangeHandler({});
    if (ws_.program == program_.get())
        ws_.program = nullptr;
}

void TTrayMain::messageBox(const QString& text, const QString& caption, platform::MsgIcon icon)
{
    ws_.services.dialogs->messageBox(text, caption, platform::MsgButtons::Ok, icon);
}

void TTrayMain::setState(MonitorState state)
{
    if (state_ == state)
        return;
    state_ = state;
    scheduleIdleCheck();
    // The active look, or the inactive one.
    display_->wake();
    if (state == MonitorState::Tracking)
        setTrayState(restingTrayState());
    else if (state == MonitorState::Waiting || state == MonitorState::Suspended)
        setTrayState(3);
    updateMenu();
    emit stateChanged(state);
}

void TTrayMain::scheduleIdleCheck()
{
    // The idle check only matters while keys are analysed, and only finds
    // something to do once the idle time has passed since the last character
    // key. So instead of waking every 200 ms it runs when that time is up,
    // and again (for the rest) when keys came meanwhile: while typing goes
    // on, the program is not woken for it more than once per idle time.
    MonitorAnalysis& analysis = session_.analysis();
    if (state_ != MonitorState::Tracking || !analysis.idleMarked()) {
        idleTimer_.stop();
        return;
    }
    if (idleTimer_.isActive())
        return;
    const quint32 since = ws_.services.clock->tickCount() - analysis.idleMark();
    idleTimer_.start(since >= MonitorAnalysis::kIdleMs ? 0 : int(MonitorAnalysis::kIdleMs - since));
}

void TTrayMain::requestEnd(int code)
{
    if (!exitCode_)
        exitCode_ = code;
    emit endRequested(*exitCode_);
}

bool TTrayMain::tutorRunning() { return env_.mutexes->exists(names::kTutorMutex); }

TTrayMain::RunResult TTrayMain::Run()
{
    QString error;
    switch (env_.mutexes->create(names::kMonitorMutex, &error)) {
    case platform::ipc::NamedMutexes::Outcome::AlreadyExists:
        // Another monitor runs for this login: it logs its user on again.
        if (env_.sender)
            env_.sender->send(names::kEndpoint, Message{names::kEnable, {QStringLiteral("2")}});
        exitCode_ = 0;
        setState(MonitorState::Ending);
        return RunResult::SecondCopy;
    case platform::ipc::NamedMutexes::Outcome::Failed:
        messageBox(QStringLiteral("Strikewise cannot start: ") + error, ws_.texts.T(1287), platform::MsgIcon::Error);
        exitCode_ = 1;
        setState(MonitorState::Ending);
        return RunResult::Ended;
    case platform::ipc::NamedMutexes::Outcome::Created:
        mutexHeld_ = true;
        break;
    }
    if (!Initialize())
        return RunResult::Ended;
    return exitCode_ ? RunResult::Ended : RunResult::Running;
}

bool TTrayMain::Initialize()
{
    if (initialized_) {
        messageBox(QStringLiteral("Init called twice #2222"), ws_.texts.T(1287));
        return true;
    }
    initialized_ = true;
    MonitorInstallation installation = openInstallation(ws_, env_.installationFolder);
    program_ = std::move(installation.program);
    ws_.program = program_.get();
    if (program_->endRequested()) {
        program_->showStartupFailure();
        requestEnd(1);
        return false;
    }
    // The program settings have reported a missing data folder already.
    dataFolderReported_ = !QFileInfo(program_->DataPath).isDir();
    folders_ = installation.folders;
    QDir::setCurrent(program_->ExeRootPath);

    showPause();
    display_->setLabels(ws_.texts.T(0).compare(QStringLiteral("language.eng"), Qt::CaseInsensitive) == 0,
                        ws_.texts.xS(1), ws_.texts.T(658), ws_.texts.T(130), ws_.texts.T(116));
    updateMenu();
    if (tutorRunning()) {
        // The tutor has the keyboard: wait for its ENABLE, showing that the
        // monitor is there.
        setState(MonitorState::Waiting);
        widget_->setLaunchHighlight(true);
        display_->setLaunchedDuringTutor(true);
        ShowWidget();
        return true;
    }
    ShowWidget();
    EnableNow(options_.user);
    if (!exitCode_ && state_ == MonitorState::Starting)
        setState(MonitorState::Waiting);
    return !exitCode_;
}

bool TTrayMain::openWorkstationAndPolicy()
{
    if (!QFileInfo(program_->DataPath).isDir()) {
        // The workstation file lives in the data folder. Without the folder
        // the file cannot be opened, and "in use by another program" would
        // name the wrong cause: the missing folder is reported, once.
        if (!dataFolderReported_)
            ws_.log.showError(0, QStringLiteral("Database directory not found"));
        dataFolderReported_ = true;
        requestEnd(1);
        return false;
    }
    if (toolbox::WorkstationName() == u"noname")
        messageBox(QStringLiteral("This workstation does not have a name!"), ws_.texts.xS(1),
                   platform::MsgIcon::Warning);
    if (settings::OpenWorkstationSettings(ws_.settings, ws_.texts, *ws_.services.dialogs,
                                          program_->monitorWorkstationFile(), settings::ProgramKind::Monitor) != 1) {
        requestEnd(1);   // the error box has been shown
        return false;
    }
    // The workstation file names the users of this login: private like
    // every other per-user file.
    QFile::setPermissions(ws_.settings.WorkstationSettings->DynamicFile.fileName(),
                          QFile::ReadOwner | QFile::WriteOwner);
    settings::OpenPolicySettings(ws_.settings, policyFile(*program_));
    return true;
}

void TTrayMain::closeWorkstationAndPolicy()
{
    auto& kv = ws_.settings;
    if (kv.WorkstationSettings && kv.WorkstationSettings->SaveSettings() != 1)
        ws_.log.logError(-1, QStringLiteral("The workstation settings could not be saved."));
    kv.WorkstationSettings.reset();
    kv.PolicySettings.reset();
}

void TTrayMain::applyInstallationStart()
{
    settings::TDynamicSettings& workstation = *ws_.settings.WorkstationSettings;
    workstation.SetSetting(loginKey(names::kOrbitonInit), true);
    workstation.SetSetting(loginKey(names::kUseSelectedUser), true);
    workstation.SetSetting(loginKey(names::kLaunchAtStartup), true);
    workstation.SetSetting(loginKey(names::kSelectedUser), env_.loginName);
    MakeAutoStartable();
}

bool TTrayMain::MakeAutoStartable()
{
    settings::TDynamicSettings* workstation = ws_.settings.WorkstationSettings.get();
    if (!workstation)
        return false;
    if (workstation->GetSettingBo(loginKey(names::kLaunchAtStartup)))
        return platform::autostart::set(names::kAutostartName, env_.programFile, env_.autostartArguments);
    return platform::autostart::remove(names::kAutostartName);
}

std::optional<QString> TTrayMain::chooseUser(bool forced)
{
    settings::TDynamicSettings& workstation = *ws_.settings.WorkstationSettings;
    QString user;
    if (workstation.GetSettingBo(loginKey(names::kUseSelectedUser)) && !forced) {
        user = workstation.GetSettingSS(loginKey(names::kSelectedUser));
        if (!user.isEmpty())
            workstation.SetSetting(loginKey(names::kLastUser), user);
    }
    if (user.isEmpty() && options_.autoLogon && !forced)
        user = workstation.GetSettingSS(loginKey(names::kLastUser));
    if (!user.isEmpty())
        return user;

    // Exit waits while the log-on window is open. A log-off meanwhile
    // closes the window and marks the log-on as cancelled.
    logonOpen_ = true;
    loginCancelled_ = 0;
    updateMenu();
    std::optional<QString> chosen;
    if (env_.dialogs.logon) {
        chosen = logonWindow(*env_.dialogs.logon, forced);
    } else {
        QString proposal = workstation.GetSettingSS(loginKey(names::kLastUser));
        if (proposal.isEmpty())
            proposal = env_.loginName;
        chosen = env_.logonPrompt(proposal, forced);
    }
    logonOpen_ = false;
    updateMenu();
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    workstation.SetSetting(loginKey(names::kLastUser), *chosen);
    return chosen;
}

std::optional<QString> TTrayMain::logonWindow(LogonWindowView& view, bool forced)
{
    settings::TDynamicSettings& workstation = *ws_.settings.WorkstationSettings;
    settings::TDynamicSettings* policy = ws_.settings.PolicySettings.get();
    const auto policySays = [policy](const char* key) { return policy && policy->GetSettingBo(QLatin1String(key)); };
    const bool preselected = workstation.GetSettingBo(loginKey(names::kUseSelectedUser))
        && !workstation.GetSettingSS(loginKey(names::kSelectedUser)).isEmpty();
    QString proposal = workstation.GetSettingSS(loginKey(names::kLastUser));
    const bool fromLogin = proposal.isEmpty();
    if (fromLogin)
        proposal = env_.loginName;

    LogonWindowContent content;
    content.caption = ws_.texts.T(forced ? 1284 : 1283);
    content.productLine = ws_.texts.xS(1);
    content.title = ws_.texts.T(1280);
    content.existingInfo = ws_.texts.T(preselected ? 1281 : 1678);
    content.newInfo = ws_.texts.T(1282);
    content.okCaption = ws_.texts.T(preselected ? 1173 : 1675);
    content.cancelCaption = ws_.texts.T(preselected ? 722 : 1677);
    content.newUserCaption = ws_.texts.T(1674);
    content.existingUsersCaption = ws_.texts.T(1676);
    content.dontShowCaption = ws_.texts.T(1679);
    content.offerNewUser = !policySays("PreventNewUsers") && !fromLogin;
    content.offerDontShow = !preselected && !forced;
    if (!policySays("DisableUserList")) {
        content.proposal = proposal;
        content.users = typing_data::GetUserList(folders_, -1);
    }
    const typing_data::UserContext users = ws_.userContext(folders_);
    const bool preventNewUsers = policySays("PreventNewUsers");
    content.ok = [&texts = ws_.texts, &dialogs = *ws_.services.dialogs, users, preventNewUsers, fromLogin,
                  proposal](LogonView v, QString& name) {
        // Only the login name itself, as proposed, is created without asking.
        const bool proposedName = fromLogin && sameName(typing_data::FormatUserNameUnicode(name), proposal);
        return LogonCheck(users, LogonRules{preventNewUsers, proposedName}, texts, dialogs).ok(v, name);
    };

    const LogonAnswer answer = view.exec(content);
    if (!answer.user) {
        if (answer.dontShowAgain && content.offerDontShow && loginCancelled_ == 0) {
            // Not now, and not at the next log-on to the desktop either.
            workstation.SetSetting(loginKey(names::kLaunchAtStartup), false);
            MakeAutoStartable();
        }
        return std::nullopt;
    }
    if (answer.dontShowAgain && content.offerDontShow) {
        workstation.SetSetting(loginKey(names::kSelectedUser), *answer.user);
        workstation.SetSetting(loginKey(names::kUseSelectedUser), true);
    }
    return answer.user;
}

void TTrayMain::EnableNow(const QString& requested)
{
    bool forced = false;
    QString user = requested;
    if (user == names::kForcedLogon) {
        forced = true;
        user.clear();
    }
    if (loggedOn() || state_ == MonitorState::Ending || exitCode_)
        return;
    if (!program_ && !Initialize())
        return;
    if (!openWorkstationAndPolicy())
        return;

    settings::TDynamicSettings* policy = ws_.settings.PolicySettings.get();
    if (policy && policy->GetSettingBo(QStringLiteral("Quellen.Hide"))) {
        messageBox(QStringLiteral("Orbiton has been removed."), QStringLiteral("Orbiton"), platform::MsgIcon::Information);
        platform::autostart::remove(names::kAutostartName);
        closeWorkstationAndPolicy();
        requestEnd(0);
        return;
    }
    if (installStartPending_) {
        installStartPending_ = false;
        applyInstallationStart();
        user = env_.loginName;
    }

    if (!user.isEmpty()) {
        ws_.settings.WorkstationSettings->SetSetting(loginKey(names::kLastUser), user);
    } else {
        const std::optional<QString> chosen = chooseUser(forced);
        if (!chosen) {
            // A log-off that closed the window is no wish to end.
            const bool closedByLogOff = loginCancelled_ == 1;
            loginCancelled_ = 1;
            if (!forced && !closedByLogOff) {
                // Cancelling the first log-on ends the program.
                closeWorkstationAndPolicy();
                requestEnd(0);
                return;
            }
            setState(MonitorState::Waiting);
            return;
        }
        user = *chosen;
    }
    loginCancelled_ = 0;

    if (!LoadStatistics(user)) {
        setState(MonitorState::Waiting);
        return;
    }
    StartHook();
    setState(MonitorState::Tracking);
    ShowWidget();
    widget_->startFadeIn();
}

bool TTrayMain::LoadStatistics(const QString& name)
{
    QString error;
    auto& learner = ws_.learner;
    if (!unsavedUser_.isEmpty() && learner.user) {
        if (sameName(name, unsavedUser_)) {
            // The same user again: its figures in memory are newer than its
            // files, so they are taken up where the log-off left them.
            session_.logOn(*learner.user);
            userName_ = unsavedUser_;
            unsavedUser_.clear();
            return true;
        }
        // Another user would replace figures that are not stored yet.
        if (!SaveStatistics())
            return false;
    }
    learner.user = typing_data::TUser::CreateUser(ws_.userContext(folders_), name, -1, 2, false, &error);
    if (!learner.user) {
        messageBox(ws_.texts.T(1286) + u' ' + name + ws_.texts.T(1285) + u'\r'
                       + (error.isEmpty() ? QStringLiteral("Userfile not opened!") : error),
                   ws_.texts.T(1287), platform::MsgIcon::Error);
        return false;
    }
    typing_data::TUser& user = *learner.user;
    // Also applies the policy's "DoNotCollectWords" to the user.
    session_.logOn(user);
    applyApplicationFilter(user);
    if (const QString damage = session_.bigrams().damageNote(); !damage.isEmpty()) {
        ws_.log.logError(0, damage);
        messageBox(damage, ws_.texts.T(1287), platform::MsgIcon::Warning);
    }
    restoreWidgetGeometry(user);
    applyUserLooks(user);
    userName_ = user.getUserNameUnicode();
    if (userName_.isEmpty())
        userName_ = name;
    return true;
}

bool TTrayMain::SaveStatistics()
{
    auto& learner = ws_.learner;
    if (!learner.user)
        return true;
    const QString name = userName_.isEmpty() ? unsavedUser_ : userName_;
    storeWidgetGeometry(*learner.user);
    QString error;
    if (session_.logOff(*learner.user, &error)) {
        unsavedUser_.clear();
        learner.user.reset();   // releases the user's files for the tutor
        return true;
    }
    // Nothing is dropped: the user and the analysis keep the figures for
    // the next attempt.
    unsavedUser_ = name;
    const QString text = QStringLiteral("The statistics of ") + name + QStringLiteral(" could not be saved: ") + error
        + QStringLiteral(".");
    messageBox(text, ws_.texts.T(1287), platform::MsgIcon::Error);
    ws_.log.logError(0, text);
    return false;
}

QString TTrayMain::DisableNow()
{
    const QString name = userName_.isEmpty() ? previousUser_ : userName_;
    if (env_.dialogs.logon && env_.dialogs.logon->isVisible()) {
        loginCancelled_ = 1;
        env_.dialogs.logon->closeAsCancel();
    }
    if (env_.dialogs.settings && env_.dialogs.settings->isVisible())
        env_.dialogs.settings->closeAsCancel();
    if (!loggedOn())
        return name;
    if (program_ && QFileInfo(program_->DataPath).isDir()) {
        // Keys typed before the log-off are the user's.
        takeWaitingKeys();
        ShutDownHook();
        SaveStatistics();
        graph_->hide();
        closeWorkstationAndPolicy();
        userName_.clear();
        setState(state_ == MonitorState::Ending ? MonitorState::Ending : MonitorState::Waiting);
        return name;
    }
    // The data folder is gone: nothing can be stored and the program ends.
    // The state leaves Tracking at once, so that no key, click or idle check
    // reaches the analysis of the released user and the shut-down that
    // follows does not log off (and warn) a second time.
    messageBox(ws_.texts.T(1379), ws_.texts.xS(1), platform::MsgIcon::Warning);
    ShutDownHook();
    setState(MonitorState::Ending);
    ws_.learner.user.reset();
    unsavedUser_.clear();
    userName_.clear();
    requestEnd(1);
    return name;
}

int TTrayMain::Launch(int kind)
{
    if (tutorRunning())
        return 0;
    const QString folder = program_ ? program_->ExeRootPath : env_.installationFolder;
    QString program = platform::paths::resolve(folder + QStringLiteral("Tappora.exe"));
    if (!QFileInfo(program).isFile())
        program = platform::paths::resolve(folder + QStringLiteral("Korvala.exe"));
    const QString parameter = kind == 2 ? QStringLiteral("/STATISTICS") : QStringLiteral("/ORBITON");

    const bool wasLoggedOn = loggedOn();
    if (wasLoggedOn && ws_.settings.WorkstationSettings)
        ws_.settings.WorkstationSettings->SetSetting(names::kRallyLogon, userName_);
    // The tutor opens the user's files itself: they are stored and released
    // before it starts.
    previousUser_ = DisableNow();

    if (env_.starter->start(program, {parameter}, folder) < 32) {
        // No tutor takes over: the user who was typing goes on being
        // observed, and is told why nothing opened.
        if (wasLoggedOn)
            EnableNow(previousUser_);
        messageBox(QStringLiteral("Application main module not found: ") + program + u' ' + parameter,
                   ws_.texts.T(1287), platform::MsgIcon::Error);
        return -1;
    }
    return 0;
}

void TTrayMain::Shutdown()
{
    // The cancels of the final log-off run no notification check.
    session_.analysis().setEnding(true);
    if (loggedOn())
        previousUser_ = DisableNow();
    else if (!unsavedUser_.isEmpty())
        SaveStatistics();   // the last attempt for figures an earlier log-off could not store
    if (!unsavedUser_.isEmpty()) {
        // They could not be stored (the message has said where and why):
        // the program ends with a failure, not as if all were well.
        unsavedUser_.clear();
        ws_.learner.user.reset();
        if (exitCode_.value_or(0) == 0)
            exitCode_ = 1;
    }
    ShutDownHook();
    if (mutexHeld_) {
        env_.mutexes->release(names::kMonitorMutex);
        mutexHeld_ = false;
    }
    setState(MonitorState::Ending);
}

void TTrayMain::StartHook()
{
    if (hookRunning_)
        return;
    if (!source_ && !sourceTried_) {
        sourceTried_ = true;
        if (env_.makeKeySource)
            source_ = env_.makeKeySource(&captureProblem_);
        if (source_) {
            connect(source_.get(), &platform::capture::KeySource::keyEvent, this, &TTrayMain::CMKeyInfo);
            connect(source_.get(), &platform::capture::KeySource::mouseClicked, this, &TTrayMain::CMMouseClicked);
            // The source stops on its own when the display goes away, which is
            // how the end of the desktop session reaches a monitor without a
            // session manager: end as a signal would, storing the day's data.
            connect(source_.get(), &platform::capture::KeySource::failed, this, [this](const QString& message) {
                ws_.log.logError(0, QStringLiteral("Keystroke capture ended: ") + message);
                requestEnd(0);
            });
        } else {
            ws_.log.logError(0, QStringLiteral("Keystrokes cannot be observed: ") + captureProblem_);
        }
    }
    if (!source_)
        return;
    if (!source_->start()) {
        captureProblem_ = source_->errorString();
        ws_.log.logError(0, QStringLiteral("Keystrokes cannot be observed: ") + captureProblem_);
        return;
    }
    hookRunning_ = true;
    // The refresh may already be ticking (a log-on during typing).
    source_->setPolled(display_->tickScheduled());
}

void TTrayMain::takeWaitingKeys()
{
    if (source_)
        source_->deliverWaiting();
}

void TTrayMain::ShutDownHook()
{
    if (!hookRunning_)
        return;
    hookRunning_ = false;
    if (source_)
        source_->stop();
    translator_.clearDeadKey();
}

void TTrayMain::CMKeyInfo(const platform::capture::KeyEvent& event)
{
    // Events queued before the user was logged off belong to nobody, and
    // nothing is counted while paused: not even the key itself.
    if (!enabled() || pause_.active())
        return;
    if (pauseShown_)
        showPause();   // the user's pause has run out by the clock
    if (applications_.enabled()) {
        const typing_data::TUser* user = ws_.learner.user.get();
        if (!applications_.counts(env_.desktop, user ? user->SpyedApps.get() : nullptr)) {
            // Leaving for a program that is not observed ends the word and
            // the burst, as going to any other window does.
            if (!excluded_) {
                excluded_ = true;
                session_.analysis().CancelAnalyse(kCancelInterruption);
                display_->wake();
            }
            return;
        }
        excluded_ = false;
    }
    if (const std::optional<ClassifiedKey> key = translator_.translate(event)) {
        session_.analysis().handle(*key);
        scheduleIdleCheck();
        display_->wake();
    }
}

void TTrayMain::CMMouseClicked(const platform::capture::MouseClick& click)
{
    if (enabled() && !pause_.active() && countsAsClick(click)) {
        session_.analysis().MouseClicked();
        display_->wake();
    }
}

Reply TTrayMain::OnMessage(const Message& message)
{
    const QString& name = message.name;
    if (sameName(name, names::kDisable)) {
        previousUser_ = DisableNow();
        return {};
    }
    if (sameName(name, names::kEnable)) {
        // The tutor says it has finished (or a second copy was started):
        // the previous user is logged on again.
        EnableNow(previousUser_);
        return {};
    }
    if (sameName(name, names::kStatus)) {
        // The figures include every key captured so far.
        takeWaitingKeys();
        return Reply{true, {}, statusLines()};
    }
    if (sameName(name, names::kSendKeyInfo) || sameName(name, names::kMouseClicked))
        return Reply::refused(QStringLiteral("Keystrokes are not accepted from other programs."));
    for (const QString& reserved : names::kReservedMessages)
        if (sameName(name, reserved))
            return {};
    return Reply::refused(QStringLiteral("Unknown message: ") + name);
}

QStringList TTrayMain::statusLines() const
{
    QStringList lines{
        QStringLiteral("state=") + stateName(state_),
        QStringLiteral("user=") + userName_,
        QStringLiteral("previousUser=") + previousUser_,
        QStringLiteral("hooks=") + (hookRunning_ ? QStringLiteral("running") : QStringLiteral("stopped")),
        QStringLiteral("capture=") + (source_ ? source_->name() : QStringLiteral("none")),
        QStringLiteral("tutorRunning=") + (env_.mutexes->exists(names::kTutorMutex) ? u'1' : u'0'),
        QStringLiteral("loginCancelled=") + QString::number(loginCancelled_),
    };
    lines << QStringLiteral("tray=") + QString::number(trayState_)
          << QStringLiteral("widget=") + (widget_->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"))
          << QStringLiteral("opacity=") + QString::number(widget_->opacity())
          << QStringLiteral("dial=") + QString::number(display_->dial())
          << QStringLiteral("balloons=") + QString::number(balloonCount_)
          << QStringLiteral("lastBalloon=") + QString::number(lastBalloonId_)
          << QStringLiteral("paused=") + pause_.statusName()
          << QStringLiteral("sessionLock=") + (env_.sessionLock ? env_.sessionLock->name() : QStringLiteral("none"))
          << QStringLiteral("honourAppList=") + (applications_.enabled() ? u'1' : u'0');
    return lines + counters().statusLines();
}

void TTrayMain::sessionLockChanged(bool locked)
{
    // Keys typed before the lock are the user's; those typed while it held
    // (a password at the lock screen) are nobody's.
    takeWaitingKeys();
    const bool wasPaused = pause_.active();
    pause_.setLocked(locked);
    if (!wasPaused && pause_.active() && enabled())
        session_.analysis().CancelAnalyse(kCancelInterruption);
    showPause();
}

void TTrayMain::togglePause()
{
    if (pause_.userPaused()) {
        takeWaitingKeys();
        pause_.resume();
    } else {
        if (!enabled())
            return;
        takeWaitingKeys();
        const bool wasPaused = pause_.active();
        pause_.pauseFor(PrivacyPause::kUserPauseMs);
        if (!wasPaused)
            session_.analysis().CancelAnalyse(kCancelInterruption);
    }
    showPause();
}

void TTrayMain::showPause()
{
    const bool paused = pause_.active();
    pauseShown_ = paused;
    if (enabled())
        setTrayState(restingTrayState());
    QString tip = ws_.texts.T(1287);
    if (pause_.locked())
        tip += QStringLiteral(" \u2013 ") + ws_.texts.T(1973);
    else if (pause_.userPaused())
        tip += QStringLiteral(" \u2013 ") + ws_.texts.T(1974) + u' '
            + platform::fromDayNumber(pause_.endsAt()).toString(QStringLiteral("HH:mm"));
    tray_->setToolTip(tip);
    schedulePauseEnd();
    updateMenu();
    display_->wake();
}

void TTrayMain::schedulePauseEnd()
{
    if (pause_.userPaused())
        pauseTimer_.start(int(pause_.remainingMs()));
    else
        pauseTimer_.stop();
}

void TTrayMain::applyApplicationFilter(typing_data::TUser& user)
{
    applications_.setEnabled(user.GetSettingBo(names::kHonourAppList));
    excluded_ = false;
}

QString TTrayMain::frontApplication()
{
    if (!env_.desktop)
        return {};
    const qint64 own = QCoreApplication::applicationPid();
    platform::WindowId window = env_.desktop->frontWindow();
    // Opened from the tray or the widget, our own window may be in front:
    // the user means the program worked in before.
    if (!window || env_.desktop->windowProcess(window) == own)
        window = platform::windowBefore(*env_.desktop, own);
    return window ? env_.desktop->applicationName(window).toUpper() : QString();
}

} // namespace monitor
