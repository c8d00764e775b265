// What the monitor leaves alone: nothing is counted while the session is
// locked or the user paused it from the tray menu, nor, when the user asked
// for it, in an application the user's list does not observe; and nothing
// typed meanwhile reaches any file.
#include "monitor/fakes/recording_views.h"
#include "monitor/monitor_names.h"
#include "monitor/tray_main.h"
#include "monitor_fakes.h"
#include "platform/clock.h"
#include "settings/spyed_apps.h"
#include "support/platform/desktop/fake_desktop_windows.h"
#include "support/platform/desktop/fake_session_lock.h"
#include "typing_data/user.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace monitor;
using namespace monitor_test;

namespace {

constexpr quint32 kMinuteMs = 60 * 1000;

class TrayPrivacyTest : public ::testing::Test {
protected:
    std::unique_ptr<TTrayMain> make(const QString& user = QStringLiteral("alice"))
    {
        world.ws.services.clock = &clock;
        MonitorEnvironment env;
        env.mutexes = &mutexes;
        env.sender = &sender;
        env.starter = &starter;
        env.makeKeySource = [this](QString*) -> std::unique_ptr<platform::capture::KeySource> {
            auto source = std::make_unique<platform::capture::ScriptedKeySource>();
            source_ = source.get();
            return source;
        };
        env.views.tray = &tray;
        env.views.requests = &requests;
        env.desktop = &desktop;
        env.sessionLock = &lock;
        env.installationFolder = world.root();
        env.programFile = QStringLiteral("/opt/korvala/tallyhawk");
        env.loginName = QStringLiteral("alice");
        MonitorOptions options;
        options.user = user;
        return std::make_unique<TTrayMain>(world.ws, env, options);
    }

    void type(const QString& text)
    {
        ASSERT_TRUE(source_->load(QStringLiteral("interval 10\ntype ") + text + u'\n'));
        source_->replayAll();
    }

    // Declared before the world: the workspace points at it until the end.
    platform::FakeClock clock;
    MonitorWorld world;
    FakeMutexes mutexes;
    FakeSender sender;
    FakeStarter starter;
    RecordingTrayView tray;
    MonitorViewSignals requests;
    platform::FakeDesktopWindows desktop;
    platform::FakeSessionLock lock;
    platform::capture::ScriptedKeySource* source_ = nullptr;
};

} // namespace

TEST_F(TrayPrivacyTest, ALockedSessionCountsNothingAndUnlockingResumes)
{
    auto monitor = make();
    ASSERT_EQ(monitor->Run(), TTrayMain::RunResult::Running);
    type(QStringLiteral("ab "));
    EXPECT_EQ(monitor->counters().totalHits, 3);
    const QString plainTip = tray.toolTip;

    lock.setLocked(true);
    EXPECT_TRUE(monitor->paused());
    EXPECT_EQ(tray.iconState, 4);
    EXPECT_NE(tray.toolTip, plainTip);
    EXPECT_TRUE(monitor->statusLines().contains(QStringLiteral("paused=locked")));
    type(QStringLiteral("cd ef "));
    ASSERT_TRUE(source_->load(QStringLiteral("click left\nclick right\n")));
    source_->replayAll();
    EXPECT_EQ(monitor->counters().totalHits, 3);
    EXPECT_EQ(monitor->counters().MouseClicks, 0);
    // Still logged on and tracking: only the counting stops.
    EXPECT_EQ(monitor->state(), MonitorState::Tracking);

    lock.setLocked(false);
    EXPECT_FALSE(monitor->paused());
    EXPECT_EQ(tray.iconState, 1);
    EXPECT_EQ(tray.toolTip, plainTip);
    type(QStringLiteral("gh"));
    EXPECT_EQ(monitor->counters().totalHits, 5);
}

TEST_F(TrayPrivacyTest, TheUsersPauseEndsWhenTheClockPassesItsEndOrWhenResumed)
{
    auto monitor = make();
    ASSERT_EQ(monitor->Run(), TTrayMain::RunResult::Running);
    EXPECT_FALSE(tray.menu.paused);
    EXPECT_FALSE(tray.menu.pauseText.isEmpty());

    emit requests.pauseRequested();
    EXPECT_TRUE(monitor->paused());
    EXPECT_EQ(tray.iconState, 4);
    EXPECT_TRUE(tray.menu.paused);   // the entry now offers "Resume"
    EXPECT_TRUE(monitor->statusLines().contains(QStringLiteral("paused=user")));
    type(QStringLiteral("abc "));
    EXPECT_EQ(monitor->counters().totalHits, 0);

    // 15 minutes on the pause's clock, not on the keys' clock.
    clock.advance(15 * kMinuteMs - 1);
    type(QStringLiteral("abc "));
    EXPECT_EQ(monitor->counters().totalHits, 0);
    clock.advance(1);
    type(QStringLiteral("abc "));
    EXPECT_EQ(monitor->counters().totalHits, 4);
    EXPECT_FALSE(monitor->paused());
    EXPECT_NE(tray.iconState, 4);
    EXPECT_FALSE(tray.menu.paused);

    // Resumed early from the menu.
    emit requests.pauseRequested();
    type(QStringLiteral("de "));
    EXPECT_EQ(monitor->counters().totalHits, 4);
    emit requests.pauseRequested();
    EXPECT_FALSE(monitor->paused());
    EXPECT_EQ(tray.iconState, 1);
    type(QStringLiteral("de "));
    EXPECT_EQ(monitor->counters().totalHits, 7);
}

TEST_F(TrayPrivacyTest, AnUnlockDuringTheUsersPauseKeepsThePause)
{
    auto monitor = make();
    ASSERT_EQ(monitor->Run(), TTrayMain::RunResult::Running);
    emit requests.pauseRequested();
    lock.setLocked(true);
    EXPECT_TRUE(monitor->statusLines().contains(QStringLiteral("paused=locked+user")));
    lock.setLocked(false);
    EXPECT_TRUE(monitor->paused());
    EXPECT_EQ(tray.iconState, 4);
    type(QStringLiteral("ab "));
    EXPECT_EQ(monitor->counters().totalHits, 0);
}

TEST_F(TrayPrivacyTest, AnApplicationTheListDoesNotObserveIsLeftOutOnlyWhenTheUserAskedForIt)
{
    desktop.programs = {{100, QStringLiteral("secretapp")}, {200, QStringLiteral("notes")}};
    desktop.open(1, QStringLiteral("Notes"), 200);
    desktop.open(2, QStringLiteral("Secret"), 100);
    auto monitor = make();
    ASSERT_EQ(monitor->Run(), TTrayMain::RunResult::Running);
    typing_data::TUser& user = *world.ws.learner.user;
    user.SpyedApps->add(0, QStringLiteral("secretapp"), QString(), QString(), false);

    // Off by default: every application counts, as before.
    type(QStringLiteral("ab "));
    EXPECT_EQ(monitor->counters().totalHits, 3);
    EXPECT_TRUE(monitor->statusLines().contains(QStringLiteral("honourAppList=0")));

    // Stored with the user and taken up at the next log-on.
    user.SetSetting(names::kHonourAppList, true);
    monitor->DisableNow();
    monitor->EnableNow(QStringLiteral("alice"));
    ASSERT_TRUE(monitor->enabled());
    EXPECT_TRUE(monitor->statusLines().contains(QStringLiteral("honourAppList=1")));
    type(QStringLiteral("abcd "));
    EXPECT_EQ(monitor->counters().totalHits, 3);

    // The same typing in another application counts.
    desktop.activate(1);
    type(QStringLiteral("abcd "));
    EXPECT_EQ(monitor->counters().totalHits, 8);
    // An application the list does not name is observed.
    desktop.programs.insert(300, QStringLiteral("editor"));
    desktop.open(3, QStringLiteral("Editor"), 300);
    type(QStringLiteral("ef"));
    EXPECT_EQ(monitor->counters().totalHits, 10);
    // Back in the excluded one: left out again.
    desktop.activate(2);
    type(QStringLiteral("ef"));
    EXPECT_EQ(monitor->counters().totalHits, 10);
}

TEST_F(TrayPrivacyTest, LeavingForAnUnobservedApplicationEndsTheWord)
{
    desktop.programs = {{100, QStringLiteral("secretapp")}, {200, QStringLiteral("notes")}};
    desktop.open(2, QStringLiteral("Secret"), 100);
    desktop.open(1, QStringLiteral("Notes"), 200);
    auto monitor = make();
    ASSERT_EQ(monitor->Run(), TTrayMain::RunResult::Running);
    typing_data::TUser& user = *world.ws.learner.user;
    user.SpyedApps->add(0, QStringLiteral("secretapp"), QString(), QString(), false);
    user.SetSetting(names::kHonourAppList, true);
    monitor->DisableNow();
    monitor->EnableNow(QStringLiteral("alice"));

    type(QStringLiteral("wor"));
    desktop.activate(2);
    type(QStringLiteral("xyz"));
    desktop.activate(1);
    type(QStringLiteral("ds "));
    // "wor" and "ds " are counted, but they make no word together: the
    // visit elsewhere broke it, as any other interruption does.
    EXPECT_EQ(monitor->counters().totalHits, 6);
    const QStringList words = world.ws.learner.words.list().GetWordList();
    EXPECT_FALSE(words.contains(QStringLiteral("words"))) << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("worxyzds"))) << words.join(u' ').toStdString();
}

// A scripted day: words typed while the screen was locked and during the
// user's pause are in no file the monitor writes; words of the rest of the
// day are where the analysis keeps them.
TEST_F(TrayPrivacyTest, NothingTypedWhilePausedReachesAnyFile)
{
    auto monitor = make(QStringLiteral("dora"));
    ASSERT_EQ(monitor->Run(), TTrayMain::RunResult::Running);
    for (int i = 0; i < 4; ++i)
        type(QStringLiteral("harbour lantern "));
    lock.setLocked(true);
    type(QStringLiteral("quetzal zygomorphic quetzal zygomorphic "));
    lock.setLocked(false);
    type(QStringLiteral("harbour "));
    emit requests.pauseRequested();
    type(QStringLiteral("xylograph jukebox xylograph jukebox "));
    emit requests.pauseRequested();
    type(QStringLiteral("lantern harbour "));
    monitor->Shutdown();
    monitor.reset();

    const QByteArrayList secrets{"quetzal", "zygomorphic", "xylograph", "jukebox"};
    // The installation with the data folder, and the private configuration,
    // data and runtime folders the test's isolation gives the program.
    QStringList folders{world.install.path()};
    for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                                QStandardPaths::RuntimeLocation})
        folders << QStandardPaths::writableLocation(location);
    int files = 0;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = testsupport::readFile(path).toLower();
            ++files;
            for (const QByteArray& secret : secrets) {
                // In any of the encodings a file may use.
                const QString word = QString::fromLatin1(secret);
                const QByteArray utf16(reinterpret_cast<const char*>(word.utf16()), word.size() * 2);
                EXPECT_FALSE(bytes.contains(secret)) << path.toStdString() << " holds " << secret.constData();
                EXPECT_FALSE(bytes.contains(utf16)) << path.toStdString() << " holds " << secret.constData();
            }
        }
    }
    EXPECT_GT(files, 3);
    // The word ring is stored scrambled, which no grep sees through: read
    // back, it holds the words of the unpaused day and none of the paused ones.
    auto again = make(QStringLiteral("dora"));
    ASSERT_EQ(again->Run(), TTrayMain::RunResult::Running);
    const QStringList words = world.ws.learner.words.list().GetWordList();
    EXPECT_TRUE(words.contains(QStringLiteral("harbour"))) << words.join(u' ').toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("lantern"))) << words.join(u' ').toStdString();
    for (const QByteArray& secret : secrets)
        EXPECT_FALSE(words.contains(QString::fromLatin1(secret))) << secret.constData();
    // Letter pairs only the paused words have are not among the stored pairs.
    const QByteArray pairs = testsupport::readFile(world.dataFile(QStringLiteral("dora.json")));
    EXPECT_TRUE(pairs.contains("\"rb\"")) << pairs.constData();
    for (const char* pair : {"\"qu\"", "\"zy\"", "\"xy\"", "\"tz\"", "\"uk\"", "\"eb\""})
        EXPECT_FALSE(pairs.contains(pair)) << pair;
}
