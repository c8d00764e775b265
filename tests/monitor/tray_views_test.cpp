// The controller and its views: the widget's place, the tray icon's states,
// balloons, the recommendation window and the status lines, with recording
// views instead of windows.
#include "monitor/fakes/recording_views.h"
#include "monitor/monitor_names.h"
#include "monitor/tray_main.h"
#include "monitor_fakes.h"
#include "analyzer/typing_analyzer.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "settings/localize.h"
#include "support/monitor/scripted_windows.h"
#include "support/platform/desktop/fake_desktop_windows.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace monitor;
using namespace monitor_test;

namespace {

class TrayViewsTest : public ::testing::Test {
protected:
    TrayViewsTest()
    {
        world.ws.services.clock = &clock_;
        clock_.setTickCount(100000);
    }

    std::unique_ptr<TTrayMain> make(const QString& user = QStringLiteral("alice"))
    {
        MonitorEnvironment env;
        env.mutexes = &mutexes;
        env.sender = &sender;
        env.starter = &starter;
        env.makeKeySource = [this](QString* message) -> std::unique_ptr<platform::capture::KeySource> {
            auto source = std::make_unique<platform::capture::ScriptedKeySource>();
            if (!source->load(script)) {
                *message = source->errorString();
                return nullptr;
            }
            source_ = source.get();
            return source;
        };
        env.views = MonitorViews{&widget, &graph, &tray, &notify, &requests};
        env.desktop = &desktop;
        env.dialogs.settings = &settingsWindow;
        env.installationFolder = world.root();
        env.programFile = QStringLiteral("/opt/korvala/tallyhawk");
        env.loginName = QStringLiteral("alice");
        MonitorOptions options;
        options.user = user;
        return std::make_unique<TTrayMain>(world.ws, env, options);
    }

    QByteArray userFile(const QString& name) const
    {
        return testsupport::readFile(world.dataFile(name + QStringLiteral(".usr")));
    }
    void editUserFile(const QString& name, const QByteArray& from, const QByteArray& to)
    {
        QByteArray bytes = userFile(name);
        ASSERT_TRUE(bytes.contains(from)) << bytes.constData();
        bytes.replace(from, to);
        world.install.write(QStringLiteral("Database/") + name + QStringLiteral(".usr"), bytes);
    }
    void type(TTrayMain& main, const QString& text)
    {
        ASSERT_TRUE(source_->load(QStringLiteral("interval 10\ntype ") + text + u'\n'));
        source_->replayAll();
        (void)main;
    }

    platform::FakeClock clock_;
    MonitorWorld world;
    FakeMutexes mutexes;
    FakeSender sender;
    FakeStarter starter;
    QString script = QStringLiteral("interval 10\n");
    platform::capture::ScriptedKeySource* source_ = nullptr;
    RecordingWidgetView widget;
    RecordingGraphView graph;
    RecordingTrayView tray;
    RecordingNotifyView notify;
    MonitorViewSignals requests;
    platform::FakeDesktopWindows desktop;
    ScriptedSettingsWindow settingsWindow;
};

TEST_F(TrayViewsTest, WidgetGoesBottomRightAndItsPlaceIsStoredAtLogOff)
{
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    // 800 x 800 work area, 295 x 213: 505, 587.
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(widget.rect, QRect(505, 587, 295, 213));
    EXPECT_TRUE(main->display().refreshing());
    widget.rect.moveTo(100, 120);
    main->DisableNow();
    const QByteArray stored = userFile(QStringLiteral("alice"));
    for (const char* line : {"InfoWinLeft=100", "InfoWinTop=120", "InfoWinWidth=295", "InfoWinHeight=213"})
        EXPECT_TRUE(stored.contains(QByteArray(line) + "\r\n")) << line << "\n" << stored.constData();
}

TEST_F(TrayViewsTest, UnusableStoredGeometryIsMadeUsableAtLogOn)
{
    {
        auto first = make();
        ASSERT_EQ(first->Run(), TTrayMain::RunResult::Running);
        first->Shutdown();
    }
    editUserFile(QStringLiteral("alice"), "InfoWinLeft=505\r\n", "InfoWinLeft=5000\r\n");
    editUserFile(QStringLiteral("alice"), "InfoWinWidth=295\r\n", "InfoWinWidth=0\r\n");
    widget.rect = QRect();
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    EXPECT_EQ(widget.rect, QRect(505, 587, 295, 213));
}

TEST_F(TrayViewsTest, TrayIconFollowsTypingIdleAndDisable)
{
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    EXPECT_EQ(main->trayState(), 1);
    EXPECT_EQ(tray.toolTip, world.ws.texts.T(1287));
    EXPECT_TRUE(tray.menu.trackingEntries);

    type(*main, QStringLiteral("abc"));
    EXPECT_EQ(main->trayState(), 2);
    clock_.advance(5999);
    main->analysis().IdleCheck();
    EXPECT_EQ(main->trayState(), 2);
    clock_.advance(1);
    main->analysis().IdleCheck();
    EXPECT_EQ(main->trayState(), 1);
    EXPECT_GE(widget.fadeOuts, 1);

    main->OnMessage({names::kDisable, {}});
    EXPECT_EQ(main->trayState(), 3);
    EXPECT_FALSE(tray.menu.trackingEntries);
    EXPECT_EQ(tray.iconStates, (QList<int>{1, 2, 1, 3}));
}

TEST_F(TrayViewsTest, WhileTheTutorRunsTheWidgetLooksInactiveAndTheTrayOnlyExplains)
{
    mutexes.heldByOthers.insert(names::kTutorMutex);
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    ASSERT_FALSE(widget.paints.isEmpty());
    EXPECT_FALSE(widget.paints.last().active);
    EXPECT_EQ(widget.paints.last().wordLine, QStringLiteral("Strikewise Launched!"));
    EXPECT_EQ(main->trayState(), 3);

    emit requests.trayLeftClicked();
    EXPECT_TRUE(tray.menuOpenings.isEmpty());
    ASSERT_EQ(tray.balloons.size(), 1);
    EXPECT_EQ(tray.balloons.at(0).textId, 1780);
    EXPECT_EQ(tray.balloons.at(0).timeoutMs, 3000);

    emit requests.pauseActivate();
    EXPECT_EQ(main->state(), MonitorState::Waiting);
    EXPECT_EQ(tray.balloons.last().textId, 1775);

    // The tutor ends: a left click opens the menu.
    mutexes.heldByOthers.clear();
    main->OnMessage({names::kEnable, {}});
    emit requests.trayLeftClicked();
    EXPECT_EQ(tray.menuOpenings.size(), 1);
    EXPECT_EQ(tray.balloons.size(), 2);
}

TEST_F(TrayViewsTest, PauseShowsTheInactiveLookAtOnce)
{
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    main->display().UpdateInfo();
    ASSERT_TRUE(widget.paints.last().active);
    const auto paints = widget.paints.size();
    emit requests.pauseActivate();
    EXPECT_EQ(main->state(), MonitorState::Waiting);
    main->display().UpdateInfo();
    ASSERT_EQ(widget.paints.size(), paints + 1);
    EXPECT_FALSE(widget.paints.last().active);
    emit requests.pauseActivate();
    EXPECT_EQ(main->state(), MonitorState::Tracking);
    EXPECT_EQ(main->currentUserName(), QStringLiteral("alice"));
}

TEST_F(TrayViewsTest, AnotherForegroundWindowCancelsTheWordInProgress)
{
    desktop.open(1, QStringLiteral("Editor"));
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    main->display().UpdateInfo();
    type(*main, QStringLiteral("ab"));
    EXPECT_EQ(main->analysis().cancelMark(), -1);
    main->display().UpdateInfo();
    EXPECT_EQ(main->analysis().cancelMark(), -1);
    desktop.open(2, QStringLiteral("Browser"));
    main->display().UpdateInfo();
    EXPECT_EQ(main->analysis().cancelMark(), 0);
}

// Runs the widget's refresh as its timer would, until it rests; the
// number of ticks it took.
int refreshUntilRest(MonitorDisplay& display, platform::FakeClock& clock)
{
    int ticks = 0;
    while (display.tickScheduled() && ticks < 1000) {
        clock.advance(MonitorDisplay::kRefreshMs);
        display.refreshTick();
        ++ticks;
    }
    return ticks;
}

// The refresh rests between bursts: the last key, the idle cancel 6 s later,
// one more tick for what the cancel changed, and no tick after it. Keys and
// a change of the foreground window wake it.
TEST_F(TrayViewsTest, TheRefreshRestsBetweenBurstsAndWakesForKeysAndWindows)
{
    desktop.open(1, QStringLiteral("Editor"));
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    MonitorDisplay& display = main->display();
    EXPECT_LE(refreshUntilRest(display, clock_), 2);
    EXPECT_FALSE(display.tickScheduled());
    EXPECT_TRUE(display.refreshing());

    type(*main, QStringLiteral("one two three four "));
    EXPECT_TRUE(display.tickScheduled());
    // 40 ticks are 6 s: the burst is still being timed until its idle end.
    for (int i = 0; i < 39; ++i) {
        clock_.advance(MonitorDisplay::kRefreshMs);
        display.refreshTick();
    }
    EXPECT_TRUE(display.tickScheduled());
    EXPECT_TRUE(display.graphDrawing());
    EXPECT_TRUE(main->idleCheckScheduled());
    clock_.advance(MonitorDisplay::kRefreshMs);
    main->analysis().IdleCheck();   // what the idle timer runs, now due
    EXPECT_FALSE(display.graphDrawing());
    const auto steps = graph.values.size();
    const auto paints = widget.paints.size();
    EXPECT_EQ(refreshUntilRest(display, clock_), 1);
    EXPECT_EQ(widget.paints.size(), paints + 1);   // the cancel's figures
    EXPECT_EQ(graph.values.size(), steps);

    // The user turns to another window while nothing is typed: the desktop
    // says so, and the refresh takes the new title before the next key, so
    // the first word typed there is not taken for a change of window.
    desktop.open(2, QStringLiteral("Browser"));
    EXPECT_TRUE(display.tickScheduled());
    EXPECT_EQ(refreshUntilRest(display, clock_), 1);
    // (A cancel sets the tray icon back from "typing" to "normal".)
    type(*main, QStringLiteral("ab"));
    EXPECT_EQ(main->trayState(), 2);
    EXPECT_TRUE(display.tickScheduled());
    clock_.advance(MonitorDisplay::kRefreshMs);
    display.refreshTick();
    EXPECT_EQ(main->trayState(), 2);
    // Renamed while a word is in progress: that word is cancelled.
    desktop.rename(2, QStringLiteral("Browser - another page"));
    clock_.advance(MonitorDisplay::kRefreshMs);
    display.refreshTick();
    EXPECT_EQ(main->trayState(), 1);

    // A pause shows the inactive look, and rests again.
    clock_.advance(MonitorAnalysis::kIdleMs);
    main->analysis().IdleCheck();
    refreshUntilRest(display, clock_);
    emit requests.pauseActivate();
    ASSERT_TRUE(display.tickScheduled());
    EXPECT_EQ(refreshUntilRest(display, clock_), 1);
    EXPECT_FALSE(widget.paints.last().active);
}

// Break notices come from the idle end of each burst, which has its own
// timer: they appear at their time while the refresh rests.
TEST_F(TrayViewsTest, ABreakNoticeComesWhileTheRefreshRests)
{
    auto main = make();   // a new user: break notices on, every 8 quarter hours
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    MonitorDisplay& display = main->display();
    // A burst starts every 295 s and ends 6 s after its last key. The
    // working period began when the controller was made (t = 0); the idle
    // end of burst k (from 0) comes at 295 k + 6 s (plus the few ms of the
    // keys, and 150 ms per burst for the refresh's last tick). 2 hours =
    // 7200 s: burst 24 ends at about 7086 s, burst 25 at about 7381 s, so
    // the 26th burst gives the one notice.
    for (int burst = 0; burst < 26; ++burst) {
        SCOPED_TRACE(burst);
        type(*main, QStringLiteral("ab cd "));
        EXPECT_TRUE(main->idleCheckScheduled());
        clock_.advance(MonitorAnalysis::kIdleMs);
        main->analysis().IdleCheck();
        EXPECT_EQ(refreshUntilRest(display, clock_), 1);
        EXPECT_FALSE(display.tickScheduled());
        EXPECT_EQ(main->balloonCount(), burst == 25 ? 1 : 0);
        clock_.advance(295 * 1000 - MonitorAnalysis::kIdleMs);
    }
    EXPECT_GE(main->lastBalloonId(), NotificationCheck::kFirstBreakText);
    EXPECT_LT(main->lastBalloonId(), NotificationCheck::kFirstBreakText + NotificationCheck::kBreakTexts);
}

// Typing enough for a recommendation check, with a combined index of 72.
class RecommendationTest : public TrayViewsTest {
protected:
    void typeEnough(TTrayMain& main)
    {
        main.analysis().analyzer().setScreenshotMode([] { return true; });
        QString words;
        for (int i = 0; i < 90; ++i)
            words += QStringLiteral("ab cd ");   // 540 characters
        type(main, words);
        type(main, words);
    }
};

TEST_F(RecommendationTest, WindowOpensOnlyAfterTheCancelReturns)
{
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    typeEnough(*main);
    bool insideCancel = true;
    notify.whileOpen = [&] { EXPECT_FALSE(insideCancel); };
    main->analysis().CancelAnalyse(kCancelIdle);
    insideCancel = false;
    EXPECT_TRUE(notify.shown.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(notify.shown.size(), 1);
    EXPECT_EQ(notify.shown.at(0).description, world.ws.texts.T(1333));
}

TEST_F(RecommendationTest, AQueuedWindowIsDroppedWhenTrackingStoppedMeanwhile)
{
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    typeEnough(*main);
    main->analysis().CancelAnalyse(kCancelIdle);
    main->OnMessage({names::kDisable, {}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(notify.shown.isEmpty());
}

TEST_F(RecommendationTest, CustomizeShowsTheWindowAgainOnlyForTheSameUser)
{
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    notify.answer.result = NotifyAnswer::Customize;
    notify.whileOpen = [&] {
        if (notify.shown.size() == 2)
            notify.answer.result = NotifyAnswer::Skip;
    };
    main->NotifyNow(QStringLiteral("text"));
    EXPECT_EQ(notify.shown.size(), 2);

    // The settings window logged another user on.
    notify.shown.clear();
    notify.answer.result = NotifyAnswer::Customize;
    settingsWindow.whileOpen = [&] {
        main->DisableNow();
        main->EnableNow(QStringLiteral("bob"));
    };
    main->NotifyNow(QStringLiteral("text"));
    EXPECT_EQ(notify.shown.size(), 1);
    EXPECT_EQ(main->currentUserName(), QStringLiteral("bob"));
}

TEST_F(RecommendationTest, MenuOpensTheWindowEvenWithRecommendationsOff)
{
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    notify.answer.doNotShowAgain = true;
    emit requests.trainingRecommendations();
    ASSERT_EQ(notify.shown.size(), 1);
    emit requests.trainingRecommendations();
    EXPECT_EQ(notify.shown.size(), 2);
    EXPECT_EQ(notify.shown.at(1).description, QStringLiteral("This window appears when training is needed."));
    main->DisableNow();
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("NotifyWhenDifficulties=0\r\n"));
}

TEST_F(TrayViewsTest, StatusNamesTheViewsButNeverTheTypedWord)
{
    auto main = make();
    ASSERT_EQ(main->Run(), TTrayMain::RunResult::Running);
    type(*main, QStringLiteral("secretword "));
    main->display().UpdateInfo();
    const QStringList status = main->OnMessage({names::kStatus, {}}).lines;
    for (const char* line : {"tray=2", "widget=visible", "opacity=150", "dial=0", "balloons=0", "lastBalloon=0"})
        EXPECT_TRUE(status.contains(QString::fromLatin1(line))) << line << "\n" << status.join(u'\n').toStdString();
    EXPECT_FALSE(status.join(u'\n').contains(QStringLiteral("secret")));
}

} // namespace
