// The controller around its three modal windows: the settings window
// suspends tracking and afterwards resumes it, changes the user, or logs
// off; the log-on window refuses names without closing; the exit question
// pauses tracking and ends or logs on again. The windows are scripted
// stand-ins, so what they show and answer is known exactly.
#include "monitor/fakes/recording_views.h"
#include "monitor/monitor_names.h"
#include "monitor/tray_main.h"
#include "monitor_fakes.h"
#include "support/monitor/scripted_windows.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/shared_file.h"
#include "settings/localize.h"
#include "toolbox/system.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace monitor;
using namespace monitor_test;

namespace {

// Builds a TTrayMain over a MonitorWorld and keeps the scripted settings, log-on and exit windows
// as members, so a test can set their answers before a request and read afterwards what they were
// shown.
class SettingsFlowTest : public ::testing::Test {
protected:
    SettingsFlowTest()
    {
        // The clock goes into the workspace services before any controller exists, so every
        // TTrayMain made by make() reads its ticks from clock_.
        world.ws.services.clock = &clock_;
        clock_.setTickCount(100000);
        world.ws.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR) + QStringLiteral("/data/install/"));
        // The full English language file is loaded so that the captions and messages compared
        // below are the real texts; 0 is the result Load gives on success here.
        EXPECT_EQ(world.ws.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    }

    // make() only wires the environment and does not call Run; tests that need the log-on window
    // or an ending start call Run themselves, while started() covers the plain case.
    std::unique_ptr<TTrayMain> make(const QString& user = QStringLiteral("alice"))
    {
        MonitorEnvironment env;
        env.mutexes = &mutexes;
        env.sender = &sender;
        env.starter = &starter;
        // The controller creates its key source through this factory, so source_ is set only once
        // the controller has asked for it; type() needs that to have happened.
        env.makeKeySource = [this](QString*) -> std::unique_ptr<platform::capture::KeySource> {
            auto source = std::make_unique<platform::capture::ScriptedKeySource>();
            source->load(QStringLiteral("interval 10\n"));
            source_ = source.get();
            return source;
        };
        // Only the widget, tray and request signals are handed over as views; the dialogs go in
        // settings, log-on, exit order.
        env.views = MonitorViews{&widget, nullptr, &tray, nullptr, &requests};
        env.dialogs = MonitorDialogViews{&settingsWindow, &logon, &exitQuestion};
        env.installationFolder = world.root();
        env.programFile = QStringLiteral("/opt/korvala/tallyhawk");
        // The login name alice is the key suffix in the workstation file, as in
        // "LaunchAtStartup.alice" and "SelectedUser.alice".
        env.loginName = QStringLiteral("alice");
        MonitorOptions options;
        // An empty user, as in started(QString()), leaves the choice to the log-on window.
        options.user = user;
        return std::make_unique<TTrayMain>(world.ws, env, options);
    }
    std::unique_ptr<TTrayMain> started(const QString& user = QStringLiteral("alice"))
    {
        auto main = make(user);
        // A started controller must report Running and be Tracking; tests needing another outcome
        // use make() instead.
        EXPECT_EQ(main->Run(), TTrayMain::RunResult::Running);
        EXPECT_EQ(main->state(), MonitorState::Tracking);
        return main;
    }

    void type(const QString& text)
    {
        // Each call loads a fresh script at 10 ms per key and replays it at once, so the counters
        // can be checked as soon as the call returns.
        ASSERT_TRUE(source_->load(QStringLiteral("interval 10\ntype ") + text + u'\n'));
        source_->replayAll();
    }
    // The workstation file is the computer's name with ".wk10" in the Database folder;
    // writeWorkstation puts lines there before a start, so they are read at Run.
    QString wsFile() const { return world.dataFile(toolbox::WorkstationName() + QStringLiteral(".wk10")); }
    void writeWorkstation(const QByteArray& lines)
    {
        world.install.write(QStringLiteral("Database/") + toolbox::WorkstationName() + QStringLiteral(".wk10"), lines);
    }
    QByteArray workstation() const { return testsupport::readFile(wsFile()); }
    QByteArray userFile(const QString& name) const
    {
        return testsupport::readFile(world.dataFile(name + QStringLiteral(".usr")));
    }
    // A user file with the name under both keys, with CRLF line ends, is enough for the controller
    // to list and open that user.
    void addUser(const QString& name)
    {
        world.install.write(QStringLiteral("Database/") + name + QStringLiteral(".usr"),
                            "Username=" + name.toUtf8() + "\r\nUserName.Unicode=" + name.toUtf8() + "\r\n");
    }
    // The user's file, as the tutor would open it: exclusively.
    bool openableExclusively(const QString& name) const
    {
        // An exclusive open fails while the controller still holds the user's file, so the result
        // tells whether the file has been released.
        platform::SharedFile file;
        return file.open(world.dataFile(name + QStringLiteral(".usr")), platform::FileAccess::ReadWrite,
                         platform::FileShare::Exclusive)
            == platform::OpenOutcome::Ok;
    }
    // Sends the status message with no arguments and returns its lines, such as "state=suspended"
    // or "user=Bob".
    static QStringList status(TTrayMain& main) { return main.OnMessage({names::kStatus, {}}).lines; }

    platform::FakeClock clock_;
    MonitorWorld world;
    FakeMutexes mutexes;
    FakeSender sender;
    FakeStarter starter;
    platform::capture::ScriptedKeySource* source_ = nullptr;
    RecordingWidgetView widget;
    RecordingTrayView tray;
    MonitorViewSignals requests;
    ScriptedSettingsWindow settingsWindow;
    ScriptedLogonWindow logon;
    ScriptedExitQuestion exitQuestion;
};

TEST_F(SettingsFlowTest, WhileOpenTheUserStaysLoadedButNothingIsObservedAndOkWithoutChangesResumes)
{
    auto main = started();
    type(QStringLiteral("abc def "));
    const qint64 hits = main->counters().totalHits;
    ASSERT_GT(hits, 0);
    // whileOpen runs while the modal window is showing, so these checks see the suspended state
    // rather than the state after it closes.
    settingsWindow.whileOpen = [&] {
        EXPECT_EQ(main->state(), MonitorState::Suspended);
        EXPECT_EQ(main->trayState(), 3);
        EXPECT_FALSE(main->hookRunning());
        EXPECT_EQ(main->currentUserName(), QStringLiteral("alice"));
        EXPECT_TRUE(world.ws.learner.user);
        EXPECT_TRUE(status(*main).contains(QStringLiteral("state=suspended")));
    };
    const QStringList keys{QStringLiteral("DoNotScroll"), QStringLiteral("WordCollLimit"),
                           QStringLiteral("DoNotCollectWords"), QStringLiteral("NotifyWhenDifficulties"),
                           QStringLiteral("PagesTrackBar.position"), QStringLiteral("NotifyWhenBreak"),
                           QStringLiteral("BreakTrackBar.position")};
    // Reads the seven settings of the loaded user as "key=value" strings, so one comparison shows
    // that OK without edits changed none of them.
    const auto values = [&] {
        QStringList v;
        for (const QString& key : keys)
            v << key + u'=' + QString::number(world.ws.learner.user->GetSettingIn(key));
        return v;
    };
    // A new user's values (1500 words, break 8, pages 2) fit the sliders;
    // a Boolean not stored yet reads as 0 and is stored as 0.
    const QStringList before = values();
    EXPECT_TRUE(before.contains(QStringLiteral("WordCollLimit=1500")));
    EXPECT_TRUE(before.contains(QStringLiteral("BreakTrackBar.position=8")));
    // The window answers without edits; afterwards the hook, tray state, user and hit count are
    // all as before it opened.
    emit requests.settingsRequested();
    ASSERT_EQ(settingsWindow.shown.size(), 1);
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    EXPECT_TRUE(main->hookRunning());
    EXPECT_EQ(main->trayState(), 1);
    EXPECT_EQ(main->currentUserName(), QStringLiteral("alice"));
    EXPECT_EQ(main->counters().totalHits, hits);
    EXPECT_EQ(values(), before);
    // Typing is observed again.
    type(QStringLiteral("x "));
    // Two more hits for "x " show that the hook runs again after the window.
    EXPECT_EQ(main->counters().totalHits, hits + 2);
}

TEST_F(SettingsFlowTest, TheWindowShowsTheLoginsTextsAndTheAboutTab)
{
    // The stored LaunchAtStartup entry is what makes the window tick the autostart box and show
    // the "starts when you log in" status.
    writeWorkstation("LaunchAtStartup.alice=1\r\n");
    auto main = started();
    type(QStringLiteral("hello "));
    emit requests.settingsRequested();
    ASSERT_EQ(settingsWindow.shown.size(), 1);
    const SettingsWindowContent& c = settingsWindow.shown.at(0);
    EXPECT_EQ(c.caption, QStringLiteral("Strikewise"));
    EXPECT_EQ(c.appliesLine, QStringLiteral("Applies to your login on this computer (alice)"));
    EXPECT_EQ(c.recommendationText, QStringLiteral("Recommend training at most every %d {day|days}"));
    EXPECT_EQ(c.about.versionLine, QStringLiteral("Version 12.0.949"));
    EXPECT_EQ(c.about.user, QStringLiteral("alice"));
    // Six hits are the "hello " typed above: five letters and the blank.
    EXPECT_EQ(c.about.totalHits, 6);
    EXPECT_EQ(c.about.launchStatus, QStringLiteral("Strikewise starts when you log in."));
    // A count with its own form: "1 day", "0 days", "2 days".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(1 day|(0|[2-9]|[1-9][0-9]+) days), first started on "))
                    .match(c.about.usageLine)
                    .hasMatch())
        << c.about.usageLine.toStdString();
    EXPECT_TRUE(c.users.contains(QStringLiteral("alice")));
    EXPECT_TRUE(c.values.launchAtStartup);
}

TEST_F(SettingsFlowTest, AStoredWordLimitOfZeroShowsFortyAndOkStores2000)
{
    auto main = started();
    world.ws.learner.user->SetSetting(QStringLiteral("WordCollLimit"), 0);
    emit requests.settingsRequested();
    ASSERT_EQ(settingsWindow.shown.size(), 1);
    // A stored limit of 0 is shown at slider position 40; DisableNow then stores the user, and the
    // file holds 2000 for the limit.
    EXPECT_EQ(settingsWindow.shown.at(0).values.wordPosition, 40);
    main->DisableNow();
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("WordCollLimit=2000\r\n"));
}

TEST_F(SettingsFlowTest, TheSystemCloseStoresNothing)
{
    auto main = started();
    // The edit sets break 3 and autostart, but with systemClose the file keeps break 8, the
    // workstation gets no LaunchAtStartup entry and no autostart entry is written.
    settingsWindow.systemClose = true;
    settingsWindow.edit = [](SettingsWindowValues& v) {
        v.breakPosition = 3;
        v.launchAtStartup = true;
    };
    emit requests.settingsRequested();
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    main->DisableNow();
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("BreakTrackBar.position=8\r\n"));
    EXPECT_FALSE(workstation().contains("LaunchAtStartup.alice=1"));
    EXPECT_FALSE(platform::autostart::isSet(names::kAutostartName));

    // The same change with OK is stored, and writes the autostart entry.
    main->EnableNow(QStringLiteral("alice"));
    settingsWindow.systemClose = false;
    emit requests.settingsRequested();
    EXPECT_TRUE(platform::autostart::isSet(names::kAutostartName));
    main->DisableNow();
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("BreakTrackBar.position=3\r\n"));
    EXPECT_TRUE(workstation().contains("LaunchAtStartup.alice=1"));
}

TEST_F(SettingsFlowTest, UsingAnotherExistingUserSwitchesAndAnnouncesIt)
{
    addUser(QStringLiteral("Bob"));
    auto main = started();
    settingsWindow.edit = [](SettingsWindowValues& v) {
        v.startChoice = StartChoice::UseSelectedUser;
        v.selectedUser = QStringLiteral("Bob");
    };
    emit requests.settingsRequested();
    EXPECT_TRUE(status(*main).contains(QStringLiteral("user=Bob")));
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    EXPECT_EQ(main->lastBalloonId(), 470);
    ASSERT_FALSE(tray.balloons.isEmpty());
    EXPECT_EQ(tray.balloons.last().text, QStringLiteral("Strikewise now follows the typing of \"Bob\""));
    EXPECT_EQ(tray.balloons.last().title, QStringLiteral("Strikewise"));
    EXPECT_EQ(tray.balloons.last().timeoutMs, 3000);
    main->DisableNow();
    // The choice is stored per login, so both keys carry the suffix ".alice".
    EXPECT_TRUE(workstation().contains("UseSelectedUser.alice=1\r\n"));
    EXPECT_TRUE(workstation().contains("SelectedUser.alice=Bob\r\n"));
}

TEST_F(SettingsFlowTest, AMistypedUserCreatesNobodyKeepsTheUserAndWarns)
{
    addUser(QStringLiteral("Bob"));
    auto main = started();
    settingsWindow.edit = [](SettingsWindowValues& v) {
        v.startChoice = StartChoice::UseSelectedUser;
        v.selectedUser = QStringLiteral("Bobb");
    };
    emit requests.settingsRequested();
    // Bobb has no file: none is created, alice stays the user, and one warning message appears
    // instead of a balloon.
    EXPECT_FALSE(QFile::exists(world.dataFile(QStringLiteral("Bobb.usr"))));
    EXPECT_TRUE(status(*main).contains(QStringLiteral("user=alice")));
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    EXPECT_EQ(main->balloonCount(), 0);
    ASSERT_EQ(world.dialogs.messages().size(), 1);
    EXPECT_EQ(world.dialogs.messages().at(0), QStringLiteral("The user \"Bobb\" could not be opened."));
    EXPECT_EQ(world.dialogs.shown().at(0).icon, platform::MsgIcon::Warning);
    // Nor is the name left for the next start to create.
    main->Shutdown();
    EXPECT_FALSE(workstation().contains("SelectedUser.alice=Bobb"));
    auto again = make(QString());
    again->Run();
    EXPECT_FALSE(QFile::exists(world.dataFile(QStringLiteral("Bobb.usr"))));
    EXPECT_EQ(logon.shown.size(), 1);
}

TEST_F(SettingsFlowTest, DisableWhileOpenClosesItThenStoresAndReleasesTheUserBeforeReplying)
{
    auto main = started();
    type(QStringLiteral("abcd "));
    const qint64 hits = main->counters().totalHits;
    bool storedBeforeReply = false;
    // Inside the window alice's file is still held; the disable message must close the window,
    // store the counters and release the file before OnMessage returns, which storedBeforeReply
    // records.
    settingsWindow.whileOpen = [&] {
        EXPECT_FALSE(openableExclusively(QStringLiteral("alice")));
        main->OnMessage({names::kDisable, {}});
        // The reply is given: the file is free and holds the latest counters.
        EXPECT_TRUE(settingsWindow.closedFromOutside);
        storedBeforeReply = openableExclusively(QStringLiteral("alice"))
            && userFile(QStringLiteral("alice")).contains("totalHits=" + QByteArray::number(hits) + "\r\n");
    };
    emit requests.settingsRequested();
    EXPECT_TRUE(storedBeforeReply) << userFile(QStringLiteral("alice")).constData();
    // The monitor then waits with alice as previous user, so the enable message resumes tracking
    // with the same counters.
    EXPECT_EQ(main->state(), MonitorState::Waiting);
    EXPECT_EQ(main->previousUser(), QStringLiteral("alice"));
    main->OnMessage({names::kEnable, {}});
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    EXPECT_EQ(main->counters().totalHits, hits);
}

TEST_F(SettingsFlowTest, ReturnToScreenStoresTheDefaultPlaceAndTheWidgetGoesThere)
{
    auto main = started();
    // The widget starts away from its default place so that the move can be seen.
    widget.rect = QRect(10, 20, 400, 300);
    settingsWindow.whileOpen = [&] {
        // returnToScreen stores -1 for left and top, the default size 295 by 213 and the reset
        // flag, while the window is still open.
        settingsWindow.shown.last().returnToScreen();
        auto& user = *world.ws.learner.user;
        EXPECT_EQ(user.GetSettingIn(QStringLiteral("InfoWinLeft")), -1);
        EXPECT_EQ(user.GetSettingIn(QStringLiteral("InfoWinTop")), -1);
        EXPECT_EQ(user.GetSettingIn(QStringLiteral("InfoWinWidth")), 295);
        EXPECT_EQ(user.GetSettingIn(QStringLiteral("InfoWinHeight")), 213);
        EXPECT_EQ(user.GetSettingIn(QStringLiteral("ResetWidgetToScreen")), 1);
    };
    emit requests.settingsRequested();
    // 800 x 800 work area, bottom right.
    EXPECT_EQ(widget.rect, QRect(505, 587, 295, 213));
    EXPECT_TRUE(widget.visible);
    EXPECT_FALSE(world.ws.learner.user->GetSettingBo(QStringLiteral("ResetWidgetToScreen")));
}

TEST_F(SettingsFlowTest, ItOpensOnlyWhileTrackingAndASecondCallFocusesIt)
{
    auto main = started();
    // A request made while the window is open focuses it rather than showing a second one: one
    // shown, one focus.
    settingsWindow.whileOpen = [&] { emit requests.settingsRequested(); };
    emit requests.settingsRequested();
    EXPECT_EQ(settingsWindow.shown.size(), 1);
    EXPECT_EQ(settingsWindow.focusCount, 1);
    // After DisableNow the monitor no longer tracks, so the next request shows nothing.
    main->DisableNow();
    emit requests.settingsRequested();
    EXPECT_EQ(settingsWindow.shown.size(), 1);
}

TEST_F(SettingsFlowTest, CancelLogsOffAndChangeUserAsksForTheUserAgain)
{
    addUser(QStringLiteral("Bob"));
    auto main = started();
    // Cancel in the settings window logs off to Waiting; EnableNow brings alice back for the
    // second half.
    settingsWindow.result = SettingsResult::Cancel;
    emit requests.settingsRequested();
    EXPECT_EQ(main->state(), MonitorState::Waiting);

    main->EnableNow(QStringLiteral("alice"));
    settingsWindow.result = SettingsResult::ChangeUser;
    // presses is the sequence of buttons and names the log-on window answers with, one entry per
    // press.
    logon.presses = {{LogonView::ExistingUsers, QStringLiteral("Bob")}};
    emit requests.settingsRequested();
    ASSERT_EQ(logon.shown.size(), 1);
    // When opened from Change user, the log-on window has this caption and no don't-show-again
    // box.
    EXPECT_EQ(logon.shown.at(0).caption, QStringLiteral("Skip Training Today"));   // text 1284
    EXPECT_FALSE(logon.shown.at(0).offerDontShow);
    EXPECT_EQ(main->currentUserName(), QStringLiteral("Bob"));
}

// --- the log-on window ------------------------------------------------------

TEST_F(SettingsFlowTest, LogonWindowUnderPreventNewUsersRefusesUnknownNamesAndStaysOpen)
{
    // The policy is written before the start, so it is in force when the log-on window opens: no
    // "New user", and unknown names are refused.
    world.install.write(QStringLiteral("Policy.dyn"), "[Policy]\r\nPreventNewUsers=1\r\n");
    addUser(QStringLiteral("Tester"));
    writeWorkstation("LastUser.alice=Tester\r\n");
    // An unknown name is refused, "tester" clashes with the existing Tester despite the case, and
    // " Tester " is trimmed to Tester and logs on; the window stays open through both refusals,
    // which give the two messages.
    logon.presses = {{LogonView::ExistingUsers, QStringLiteral("Nobody")},
                     {LogonView::NewUser, QStringLiteral("tester")},
                     {LogonView::ExistingUsers, QStringLiteral(" Tester ")}};
    auto main = started(QString());
    ASSERT_EQ(logon.shown.size(), 1);
    const LogonWindowContent& c = logon.shown.at(0);
    EXPECT_FALSE(c.offerNewUser);
    EXPECT_TRUE(c.offerDontShow);
    // The proposal comes from LastUser.alice in the workstation file.
    EXPECT_EQ(c.proposal, QStringLiteral("Tester"));
    EXPECT_EQ(c.caption, QStringLiteral("Strikewise - Log On"));
    EXPECT_EQ(c.existingInfo, QStringLiteral("Who is typing on this computer? Choose your name or create a new user."));
    EXPECT_EQ(c.okCaption, QStringLiteral("Log On"));
    EXPECT_EQ(c.cancelCaption, QStringLiteral("Not Now"));
    EXPECT_EQ(world.dialogs.messages(),
              QStringList({QStringLiteral("New users cannot be created on this computer."),
                           QStringLiteral("A user named \"tester\" already exists. Please choose another name.")}));
    EXPECT_EQ(logon.normalisedNames.last(), QStringLiteral("Tester"));
    EXPECT_EQ(main->currentUserName(), QStringLiteral("Tester"));
    EXPECT_FALSE(QFile::exists(world.dataFile(QStringLiteral("Nobody.usr"))));
}

TEST_F(SettingsFlowTest, LogonWindowOffersNewUserOnlyForAStoredProposalAndHidesTheListWhenTheyMayNotSeeIt)
{
    addUser(QStringLiteral("Tester"));
    writeWorkstation("LastUser.alice=Tester\r\n");
    logon.presses = {{LogonView::ExistingUsers, QStringLiteral("Tester")}};
    auto first = started(QString());
    ASSERT_EQ(logon.shown.size(), 1);
    EXPECT_TRUE(logon.shown.at(0).offerNewUser);
    // The first controller is shut down and destroyed before the second starts, so the second
    // reads the files afresh.
    first->Shutdown();
    first.reset();

    // The login name as proposal: no "New user".
    writeWorkstation("");
    world.install.write(QStringLiteral("Policy.dyn"), "[Policy]\r\nDisableUserList=1\r\n");
    logon.presses = {{LogonView::ExistingUsers, QStringLiteral("alice")}};
    auto second = started(QString());
    ASSERT_EQ(logon.shown.size(), 2);
    EXPECT_FALSE(logon.shown.at(1).offerNewUser);
    EXPECT_TRUE(logon.shown.at(1).proposal.isEmpty());
    EXPECT_TRUE(logon.shown.at(1).users.isEmpty());
    // The login name is created without the question.
    EXPECT_TRUE(world.dialogs.messages().isEmpty());
    EXPECT_EQ(second->currentUserName(), QStringLiteral("alice"));
}

TEST_F(SettingsFlowTest, CancelAtTheFirstStartEndsAndWithTheTickRemovesTheAutostartEntry)
{
    // The autostart entry exists before the start so that its removal can be seen.
    writeWorkstation("LaunchAtStartup.alice=1\r\n");
    ASSERT_TRUE(platform::autostart::set(names::kAutostartName, QStringLiteral("/opt/korvala/tallyhawk")));
    // With no presses the window is cancelled; with the tick set as well, Run ends with code 0,
    // removes the autostart entry and stores LaunchAtStartup.alice as 0.
    logon.dontShowAgain = true;
    auto main = make(QString());
    EXPECT_EQ(main->Run(), TTrayMain::RunResult::Ended);
    EXPECT_EQ(main->exitCode(), 0);
    EXPECT_FALSE(platform::autostart::isSet(names::kAutostartName));
    EXPECT_TRUE(workstation().contains("LaunchAtStartup.alice=0\r\n"));
}

TEST_F(SettingsFlowTest, OkWithTheTickPreselectsTheUser)
{
    addUser(QStringLiteral("Tester"));
    logon.dontShowAgain = true;
    // OK with the tick stores the chosen user as this login's selected user, with UseSelectedUser
    // set, once Shutdown writes the workstation file.
    logon.presses = {{LogonView::ExistingUsers, QStringLiteral("Tester")}};
    auto main = started(QString());
    main->Shutdown();
    EXPECT_TRUE(workstation().contains("SelectedUser.alice=Tester\r\n"));
    EXPECT_TRUE(workstation().contains("UseSelectedUser.alice=1\r\n"));
}

TEST_F(SettingsFlowTest, DisableWhileTheLogonWindowIsOpenClosesItAndTheMonitorWaits)
{
    addUser(QStringLiteral("Tester"));
    logon.presses = {{LogonView::ExistingUsers, QStringLiteral("Tester")}};
    auto main = make(QString());
    // The disable message arrives while the window is open: it closes the window and counts one
    // cancelled log-on, leaving no user and no exit code, so Run still reports Running.
    logon.whileOpen = [&] { main->OnMessage({names::kDisable, {}}); };
    EXPECT_EQ(main->Run(), TTrayMain::RunResult::Running);
    EXPECT_TRUE(logon.closedFromOutside);
    EXPECT_EQ(main->state(), MonitorState::Waiting);
    EXPECT_EQ(main->loginCancelled(), 1);
    EXPECT_TRUE(main->currentUserName().isEmpty());
    EXPECT_FALSE(main->exitCode().has_value());
}

// --- the exit question --------------------------------------------------------

TEST_F(SettingsFlowTest, ExitQuestionPausesTrackingYesEndsWithEverythingStored)
{
    auto main = started();
    type(QStringLiteral("abc "));
    exitQuestion.launchAtStartup = true;
    // While the question is open tracking is paused and the user's file released, so the state is
    // Waiting and the file opens exclusively.
    exitQuestion.whileOpen = [&] {
        EXPECT_EQ(main->state(), MonitorState::Waiting);
        EXPECT_TRUE(openableExclusively(QStringLiteral("alice")));
    };
    emit requests.exitRequested();
    ASSERT_EQ(exitQuestion.shown.size(), 1);
    // The box is shown unticked because no LaunchAtStartup was stored, and comes back ticked; Yes
    // then ends with code 0, writes the autostart entry and stores the 4 hits of "abc ".
    EXPECT_EQ(exitQuestion.shown.at(0).text,
              QStringLiteral("Do you want to close Strikewise? Your typing is no longer analysed until it starts again."));
    EXPECT_TRUE(exitQuestion.shown.at(0).autostartEnabled);
    EXPECT_FALSE(exitQuestion.shown.at(0).launchAtStartup);
    EXPECT_EQ(main->exitCode(), 0);
    EXPECT_TRUE(platform::autostart::isSet(names::kAutostartName));
    EXPECT_TRUE(workstation().contains("LaunchAtStartup.alice=1\r\n"));
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("totalHits=4\r\n"));
}

TEST_F(SettingsFlowTest, ExitQuestionNoLogsOnAgainAndTheUntickedBoxRemovesTheEntry)
{
    writeWorkstation("LaunchAtStartup.alice=1\r\n");
    ASSERT_TRUE(platform::autostart::set(names::kAutostartName, QStringLiteral("/opt/korvala/tallyhawk")));
    auto main = started();
    // No logs alice on again and tracking resumes; the box, shown ticked from the stored 1, comes
    // back unticked, so the entry is removed and 0 is stored.
    exitQuestion.end = false;
    exitQuestion.launchAtStartup = false;
    emit requests.exitRequested();
    ASSERT_EQ(exitQuestion.shown.size(), 1);
    EXPECT_TRUE(exitQuestion.shown.at(0).launchAtStartup);
    EXPECT_FALSE(main->exitCode().has_value());
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    EXPECT_EQ(main->currentUserName(), QStringLiteral("alice"));
    EXPECT_FALSE(platform::autostart::isSet(names::kAutostartName));
    EXPECT_TRUE(workstation().contains("LaunchAtStartup.alice=0\r\n"));
}

} // namespace
