// The monitor with its real settings window, log-on window and exit
// question, driven with QTest input as a user would: what is stored, who is
// logged on, and what the windows say.
#include "../monitor/monitor_fakes.h"
#include "monitor/fakes/recording_views.h"
#include "monitor/gui/choose_applications.h"
#include "monitor/gui/close_dlg.h"
#include "monitor/gui/log_form.h"
#include "monitor/monitor_names.h"
#include "monitor/tray_main.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "settings/localize.h"
#include "toolbox/system.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace monitor;
using namespace monitor::gui;
using namespace monitor_test;

namespace {

// Schedules the step on a zero-delay timer, so it runs only once the event loop turns, which is
// inside the modal window's own loop after it opens. The emit or Run call that follows therefore
// blocks until the step has closed the window.
void whenOpen(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

// Holds the fakes and recording views that make() wires into a monitor. The environment keeps
// pointers to these members, so they must outlive every monitor a test makes.
class DialogsFlowTest : public ::testing::Test {
protected:
    DialogsFlowTest()
    {
        // Installs the fake clock before any monitor is made, so every monitor in a test reads its
        // ticks from this clock and from no other.
        world.ws.services.clock = &clock_;
        clock_.setTickCount(100000);
        // The English language file from the source tree supplies the texts the windows show, such
        // as the messages compared below. The test expects 0 from Load.
        world.ws.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR) + QStringLiteral("/data/install/"));
        EXPECT_EQ(world.ws.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    }

    // Builds a monitor over the fixture's fakes and dialog views. An empty user, as the log-on
    // tests pass, makes Run open the log-on window first.
    std::unique_ptr<TTrayMain> make(const QString& user)
    {
        MonitorEnvironment env;
        env.mutexes = &mutexes;
        env.sender = &sender;
        env.starter = &starter;
        env.views = MonitorViews{&widget, nullptr, &tray, nullptr, &requests};
        env.dialogs = MonitorDialogViews{&settingsWindow, &logon, &exitQuestion};
        env.installationFolder = world.root();
        // The same program path the autostart test registers beforehand, so the entry it finds
        // points at this program.
        env.programFile = QStringLiteral("/opt/korvala/tallyhawk");
        // Workstation settings are keyed by this login name, as in "UseSelectedUser.alice=1" and
        // "SelectedUser.alice=Bob".
        env.loginName = QStringLiteral("alice");
        MonitorOptions options;
        options.user = user;
        return std::make_unique<TTrayMain>(world.ws, env, options);
    }
    // Writes a minimal user file with CRLF line ends under Database/, enough for the monitor to
    // open that user by name.
    void addUser(const QString& name)
    {
        world.install.write(QStringLiteral("Database/") + name + QStringLiteral(".usr"),
                            "Username=" + name.toUtf8() + "\r\nUserName.Unicode=" + name.toUtf8() + "\r\n");
    }
    QByteArray userFile(const QString& name) const
    {
        return testsupport::readFile(world.dataFile(name + QStringLiteral(".usr")));
    }
    // The workstation file is named after the workstation name with the .wk10 suffix.
    QByteArray workstation() const
    {
        return testsupport::readFile(world.dataFile(toolbox::WorkstationName() + QStringLiteral(".wk10")));
    }
    // Clicks five pixels in from the left edge at mid-height, on the box's indicator, so the click
    // toggles it as a user's tick would.
    static void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2)); }

    platform::FakeClock clock_;
    MonitorWorld world;
    FakeMutexes mutexes;
    FakeSender sender;
    FakeStarter starter;
    RecordingWidgetView widget;
    RecordingTrayView tray;
    MonitorViewSignals requests;
    ChooseApplicationsView settingsWindow;
    LogFormView logon;
    CloseDlgView exitQuestion;
};

TEST_F(DialogsFlowTest, AStoredWordLimitOfZeroShowsTheSliderAt40AndOkStores2000)
{
    auto main = make(QStringLiteral("alice"));
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    // Set after Run, so the settings window reads the zero only when it opens.
    world.ws.learner.user->SetSetting(QStringLiteral("WordCollLimit"), 0);
    whenOpen([&] {
        TChooseApplications& w = *settingsWindow.window();
        EXPECT_EQ(w.wordSlider()->value(), 40);
        EXPECT_TRUE(w.wordLine()->text().contains(QStringLiteral(" 2000 ")));
        // While the settings window is open the monitor is suspended; it returns to tracking once
        // OK closes it.
        EXPECT_EQ(main->state(), MonitorState::Suspended);
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    emit requests.settingsRequested();
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    // DisableNow writes the user file, so the stored limit can be read back afterwards.
    main->DisableNow();
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("WordCollLimit=2000\r\n"));
}

TEST_F(DialogsFlowTest, UsingSelectedUserBobSwitchesAndBobbIsRefused)
{
    addUser(QStringLiteral("Bob"));
    auto main = make(QStringLiteral("alice"));
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    // Ticks "use selected user", types the name and presses OK. The emit blocks until that step
    // has closed the window.
    const auto choose = [&](const QString& name) {
        whenOpen([&, name] {
            TChooseApplications& w = *settingsWindow.window();
            QTest::mouseClick(w.useSelectedUserButton(), Qt::LeftButton, {},
                              QPoint(5, w.useSelectedUserButton()->height() / 2));
            w.userBox()->setEditText(name);
            QTest::mouseClick(w.okButton(), Qt::LeftButton);
        });
        emit requests.settingsRequested();
    };
    // "Bobb" has no user file: none is created, alice stays logged on, one message is shown and no
    // balloon is raised.
    choose(QStringLiteral("Bobb"));
    EXPECT_FALSE(QFile::exists(world.dataFile(QStringLiteral("Bobb.usr"))));
    EXPECT_TRUE(main->statusLines().contains(QStringLiteral("user=alice")));
    EXPECT_EQ(world.dialogs.messages(), QStringList{QStringLiteral("The user \"Bobb\" could not be opened.")});
    EXPECT_EQ(main->balloonCount(), 0);

    // "Bob" exists, so the monitor switches to him and raises balloon 470.
    choose(QStringLiteral("Bob"));
    EXPECT_TRUE(main->statusLines().contains(QStringLiteral("user=Bob")));
    EXPECT_EQ(main->lastBalloonId(), 470);
    // Shutdown writes the workstation file, where the choice is stored under alice's login name.
    main->Shutdown();
    EXPECT_TRUE(workstation().contains("UseSelectedUser.alice=1\r\n"));
    EXPECT_TRUE(workstation().contains("SelectedUser.alice=Bob\r\n"));
}

TEST_F(DialogsFlowTest, TheSystemCloseAfterAChangeStoresNothing)
{
    auto main = make(QStringLiteral("alice"));
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    whenOpen([&] {
        TChooseApplications& w = *settingsWindow.window();
        // Ticks a change and then closes the window from the system. That close stores nothing,
        // yet the monitor still returns to tracking.
        tick(w.doNotScrollBox());
        w.close();
    });
    emit requests.settingsRequested();
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    main->DisableNow();
    EXPECT_FALSE(userFile(QStringLiteral("alice")).contains("DoNotScroll=1"));
}

TEST_F(DialogsFlowTest, LogonWithPreventNewUsers)
{
    world.install.write(QStringLiteral("Policy.dyn"), "[Policy]\r\nPreventNewUsers=1\r\n");
    addUser(QStringLiteral("Tester"));
    // Makes the monitor with no user, so Run opens the log-on window and returns only once the
    // step below has logged Tester on.
    auto main = make(QString());
    whenOpen([&] {
        TLogForm& w = *logon.window();
        EXPECT_TRUE(w.newUserButton()->isHidden());
        w.nameBox()->setEditText(QStringLiteral("Nobody"));
        // Under the policy a name that does not exist is refused: the window stays open and shows
        // the policy message.
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_TRUE(logon.isVisible());
        EXPECT_EQ(world.dialogs.messages().value(0), QStringLiteral("New users cannot be created on this computer."));
        // View 2 is reachable from the code even when not offered; it
        // refuses existing names and Escape leads back to view 1.
        w.showView(LogonView::NewUser);
        w.nameBox()->setEditText(QStringLiteral("Tester"));
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_EQ(world.dialogs.messages().value(1),
                  QStringLiteral("A user named \"Tester\" already exists. Please choose another name."));
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.view(), LogonView::ExistingUsers);
        w.nameBox()->setEditText(QStringLiteral("Tester"));
        // Tester exists, so view 1 accepts the name and Run goes on with Tester as the current
        // user.
        QTest::keyClick(&w, Qt::Key_Return);
    });
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    EXPECT_EQ(main->currentUserName(), QStringLiteral("Tester"));
    EXPECT_FALSE(QFile::exists(world.dataFile(QStringLiteral("Nobody.usr"))));
}

TEST_F(DialogsFlowTest, EscapeAtTheFirstStartEndsAndTheTickRemovesTheAutostartEntry)
{
    // Prepares a workstation that launches at startup for alice and an autostart entry, so the
    // tick must remove an entry that is really there.
    world.install.write(QStringLiteral("Database/") + toolbox::WorkstationName() + QStringLiteral(".wk10"),
                        "LaunchAtStartup.alice=1\r\n");
    ASSERT_TRUE(platform::autostart::set(names::kAutostartName, QStringLiteral("/opt/korvala/tallyhawk")));
    auto main = make(QString());
    whenOpen([&] {
        TLogForm& w = *logon.window();
        tick(w.dontShowBox());
        // Escape at the first log-on ends the monitor with exit code 0. The ticked "don't show"
        // box removes the autostart entry.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(main->Run(), TTrayMain::RunResult::Ended);
    EXPECT_EQ(main->exitCode(), 0);
    EXPECT_FALSE(platform::autostart::isSet(names::kAutostartName));
}

TEST_F(DialogsFlowTest, ExitQuestionNoLogsOnAgainYesEndsAndTheBoxWritesTheEntry)
{
    auto main = make(QStringLiteral("alice"));
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    whenOpen([&] {
        TCloseDlg& w = *exitQuestion.window();
        EXPECT_TRUE(w.launchBox()->isEnabled());
        EXPECT_EQ(main->state(), MonitorState::Waiting);
        // No closes the question and logs on again: the monitor goes back from waiting to tracking
        // and gets no exit code.
        QTest::mouseClick(w.noButton(), Qt::LeftButton);
    });
    emit requests.exitRequested();
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    EXPECT_FALSE(main->exitCode().has_value());

    whenOpen([&] {
        TCloseDlg& w = *exitQuestion.window();
        // Ticks "launch at startup" before Yes. Yes ends the monitor with code 0, writes the
        // autostart entry under the user's autostart folder and stores the user file.
        tick(w.launchBox());
        QTest::mouseClick(w.yesButton(), Qt::LeftButton);
    });
    emit requests.exitRequested();
    EXPECT_EQ(main->exitCode(), 0);
    EXPECT_TRUE(QFile::exists(platform::autostart::entryPath(names::kAutostartName)));
    EXPECT_TRUE(platform::autostart::entryPath(names::kAutostartName).endsWith(QStringLiteral("autostart/Orbitonia.desktop")));
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("totalHits=0\r\n"));
}

} // namespace
