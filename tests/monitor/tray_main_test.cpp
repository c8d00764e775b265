/*
 * Tests the tray controller TTrayMain inside the test process, with no real keyboard, other
 * processes or tutor. make() assembles a MonitorEnvironment from the fixture: FakeMutexes decides
 * which named mutexes count as held by others and records the ones the controller takes,
 * FakeSender and FakeStarter record outgoing messages and program launches, and the key source is
 * a ScriptedKeySource loaded from the fixture's script text. Each test adjusts the fixture, calls
 * make() and Run(), then drives the controller through OnMessage, DisableNow, EnableNow, Launch or
 * Shutdown, feeds keys with replayAll, and reads its state, counters, dialogs and the files in the
 * world's data folder.
 */
#include "monitor/monitor_names.h"
#include "monitor/tray_main.h"
#include "monitor_fakes.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "program_settings/program_settings.h"
#include "toolbox/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

using namespace monitor;
using namespace monitor_test;
using platform::ipc::Message;

namespace {

// Each of these three helpers returns default options with just one field set.
MonitorOptions withUser(const QString& user)
{
    MonitorOptions o;
    o.user = user;
    return o;
}
MonitorOptions withAutoLogon()
{
    MonitorOptions o;
    o.autoLogon = true;
    return o;
}
MonitorOptions withInstallStart()
{
    MonitorOptions o;
    o.installStart = true;
    return o;
}

class TrayMainTest : public ::testing::Test {
protected:
    std::unique_ptr<TTrayMain> make(MonitorOptions options = {})
    {
        MonitorEnvironment env;
        env.mutexes = &mutexes;
        env.sender = &sender;
        env.starter = &starter;
        // The factory reads script only when the controller calls it, so a test changes script
        // before Run; on a load failure it returns null and hands back the source's message.
        env.makeKeySource = [this](QString* message) -> std::unique_ptr<platform::capture::KeySource> {
            auto source = std::make_unique<platform::capture::ScriptedKeySource>();
            if (!source->load(script)) {
                *message = source->errorString();
                return nullptr;
            }
            // source_ lets tests replay keys, but the controller owns the source, so the pointer
            // is valid only while that controller lives.
            source_ = source.get();
            return source;
        };
        // Set only when the test gave a prompt; otherwise the environment keeps its own.
        if (prompt)
            env.logonPrompt = prompt;
        env.installationFolder = world.root();
        env.programFile = QStringLiteral("/opt/korvala/tallyhawk");
        // The login name alice is proposed as the first user and ends every workstation key, as in
        // LastUser.alice.
        env.loginName = QStringLiteral("alice");
        return std::make_unique<TTrayMain>(world.ws, env, options);
    }

    // The workstation file lies in the data folder, named after this machine with the extension
    // .wk10.
    QString workstationPath() const { return world.dataFile(toolbox::WorkstationName() + QStringLiteral(".wk10")); }
    void writeWorkstation(const QByteArray& lines) { world.install.write(QStringLiteral("Database/") + toolbox::WorkstationName() + QStringLiteral(".wk10"), lines); }
    QByteArray workstation() const { return testsupport::readFile(workstationPath()); }
    QByteArray userFile(const QString& name) const { return testsupport::readFile(world.dataFile(name + QStringLiteral(".usr"))); }

    MonitorWorld world;
    FakeMutexes mutexes;
    FakeSender sender;
    FakeStarter starter;
    // Starts as a bare interval line; tests append key lines to it before make.
    QString script = QStringLiteral("interval 10\n");
    // Replaced on each make, so it always points at the newest controller's source.
    platform::capture::ScriptedKeySource* source_ = nullptr;
    // Called with the proposed name and whether the log-on is forced; an empty optional means
    // Cancel.
    std::function<std::optional<QString>(const QString&, bool)> prompt;
};

} // namespace

TEST_F(TrayMainTest, FirstStartLogsOnAUserNamedAfterTheLogin)
{
    auto tray = make();
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    EXPECT_EQ(tray->state(), MonitorState::Tracking);
    EXPECT_EQ(tray->currentUserName(), QStringLiteral("alice"));
    EXPECT_TRUE(tray->hookRunning());
    // The monitor mutex is held while tracking; Shutdown below releases it.
    EXPECT_TRUE(mutexes.ours.contains(names::kMonitorMutex));

    tray->Shutdown();
    EXPECT_EQ(tray->state(), MonitorState::Ending);
    EXPECT_FALSE(mutexes.ours.contains(names::kMonitorMutex));
    // The login-keyed last user and the user file with zero counts are written at shutdown.
    EXPECT_TRUE(workstation().contains("LastUser.alice=alice"));
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("totalHits=0"));
}

// The controller names the installation it read in its workspace while it
// runs, and takes the name back when it goes.
TEST_F(TrayMainTest, TheWorkspaceKnowsTheInstallationWhileTheControllerRuns)
{
    auto tray = make();
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    // While running, the workspace points at the installation, whose data path is the world's data
    // folder.
    ASSERT_NE(world.ws.program, nullptr);
    EXPECT_EQ(QDir(world.ws.program->DataPath).canonicalPath(), QDir(world.dataFile(QString())).canonicalPath());
    // Destroying the controller clears that pointer.
    tray.reset();
    EXPECT_EQ(world.ws.program, nullptr);
}

TEST_F(TrayMainTest, ASecondCopyTellsTheFirstToLogOnAndEnds)
{
    // A monitor mutex held elsewhere makes this run a second copy.
    mutexes.heldByOthers.insert(names::kMonitorMutex);
    auto tray = make();
    EXPECT_EQ(tray->Run(), TTrayMain::RunResult::SecondCopy);
    EXPECT_EQ(tray->exitCode(), 0);
    ASSERT_EQ(sender.sent.size(), 1);
    // It sends one ENABLE, with the single argument 2, and logs nobody on.
    EXPECT_EQ(sender.sent[0], (Message{QStringLiteral("KVOrbiton1999.ENABLE"), {QStringLiteral("2")}}));
    EXPECT_FALSE(QFile::exists(world.dataFile(QStringLiteral("alice.usr"))));
}

TEST_F(TrayMainTest, WhileTheTutorRunsItWaitsAndEnableLogsOn)
{
    // The tutor's mutex held elsewhere keeps the monitor waiting with no hook.
    mutexes.heldByOthers.insert(names::kTutorMutex);
    auto tray = make();
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    EXPECT_EQ(tray->state(), MonitorState::Waiting);
    EXPECT_FALSE(tray->hookRunning());
    EXPECT_TRUE(tray->statusLines().contains(QStringLiteral("tutorRunning=1")));

    // ENABLE is the tutor's word that it has finished, even before its
    // mutex is gone.
    EXPECT_TRUE(tray->OnMessage({names::kEnable, {}}).ok);
    EXPECT_EQ(tray->state(), MonitorState::Tracking);
    EXPECT_TRUE(tray->hookRunning());
}

TEST_F(TrayMainTest, DisableStoresTheCountersAndEnableLogsTheSameUserOnAgain)
{
    // a, b, blank, c, Left and BackSpace make 6 hits; the Left arrow is the one missing from
    // monitoredHits, and of the two clicks only one counts as a mouse click.
    script += QStringLiteral("type ab c\nkey Left\nkey BackSpace\nclick left\nclick middle\n");
    auto tray = make(withUser(QStringLiteral("bob")));
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    ASSERT_NE(source_, nullptr);
    source_->replayAll();
    const TMonitorCounters c = tray->counters();
    EXPECT_EQ(c.totalHits, 6);
    EXPECT_EQ(c.monitoredHits, 5);
    EXPECT_EQ(c.ArrowHits, 1);
    EXPECT_EQ(c.BackSpaces, 1);
    EXPECT_EQ(c.MouseClicks, 1);

    // The lowercase message name is still accepted, so names are matched without regard to case.
    EXPECT_TRUE(tray->OnMessage({QStringLiteral("kvorbiton1999.disable"), {}}).ok);
    EXPECT_EQ(tray->state(), MonitorState::Waiting);
    EXPECT_FALSE(tray->hookRunning());
    // The logged-off user is remembered as the previous user for the next ENABLE.
    EXPECT_EQ(tray->previousUser(), QStringLiteral("bob"));
    const QByteArray stored = userFile(QStringLiteral("bob"));
    EXPECT_TRUE(stored.contains("totalHits=6\r\n")) << stored.constData();
    EXPECT_TRUE(stored.contains("MouseClicks=1\r\n"));

    // ENABLE with no argument logs bob on again, and his counts go on from 6.
    tray->OnMessage({names::kEnable, {}});
    EXPECT_EQ(tray->state(), MonitorState::Tracking);
    EXPECT_EQ(tray->currentUserName(), QStringLiteral("bob"));
    EXPECT_EQ(tray->counters().totalHits, 6);
}

TEST_F(TrayMainTest, TheUserToLogOnComesFromTheWorkstationOrTheCommandLine)
{
    struct Case {
        const char* name;
        QByteArray workstation;
        MonitorOptions options;
        QString expected;
    };
    // The selected user wins only while UseSelectedUser for this login is 1, otherwise the last
    // user; autologon takes the last user, the command line beats both, and keys for another login
    // are ignored, leaving the login name.
    const Case cases[] = {
        {"selected user", "UseSelectedUser.alice=1\r\nSelectedUser.alice=Bea\r\nLastUser.alice=Cid\r\n", {}, "Bea"},
        {"selection off", "UseSelectedUser.alice=0\r\nSelectedUser.alice=Bea\r\nLastUser.alice=Cid\r\n", {}, "Cid"},
        {"autologon", "LastUser.alice=Cid\r\n", withAutoLogon(), "Cid"},
        {"command line wins", "UseSelectedUser.alice=1\r\nSelectedUser.alice=Bea\r\n", withUser(QStringLiteral("Dan")), "Dan"},
        {"other login's keys", "UseSelectedUser.zed=1\r\nSelectedUser.zed=Bea\r\n", {}, "alice"},
    };
    for (const Case& c : cases) {
        // The same world serves every case, so each case first rewrites the workstation file.
        writeWorkstation(c.workstation);
        auto tray = make(c.options);
        ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running) << c.name;
        EXPECT_EQ(tray->currentUserName(), c.expected) << c.name;
        tray->Shutdown();
        // Whichever user was logged on is stored as the login's last user.
        EXPECT_TRUE(workstation().contains("LastUser.alice=" + c.expected.toUtf8() + "\r\n")) << c.name;
    }
}

TEST_F(TrayMainTest, CancellingTheFirstLogOnEndsButACancelledForcedPromptWaits)
{
    // A prompt that always cancels: the very first log-on is cancelled, and the run ends with code
    // 0.
    prompt = [](const QString&, bool) { return std::optional<QString>(); };
    {
        auto tray = make();
        EXPECT_EQ(tray->Run(), TTrayMain::RunResult::Ended);
        EXPECT_EQ(tray->exitCode(), 0);
    }
    // Resets the fake's record of mutexes held by this process, so the second controller starts
    // from none.
    mutexes.ours.clear();
    QList<std::pair<QString, bool>> asked;
    // Records every question; it answers Eve to an ordinary prompt and cancels a forced one.
    prompt = [&](const QString& proposal, bool forced) {
        asked << std::pair{proposal, forced};
        return forced ? std::optional<QString>() : std::optional<QString>(QStringLiteral("Eve"));
    };
    auto tray = make();
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    EXPECT_EQ(tray->currentUserName(), QStringLiteral("Eve"));
    // Log-off, then a forced log-on whose prompt is cancelled: the monitor waits, counts one
    // cancel and sets no exit code.
    tray->DisableNow();
    tray->EnableNow(names::kForcedLogon);
    EXPECT_EQ(tray->state(), MonitorState::Waiting);
    EXPECT_EQ(tray->loginCancelled(), 1);
    EXPECT_FALSE(tray->exitCode().has_value());
    // The first prompt proposes the login name, the forced one the previous user, Eve.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], (std::pair{QStringLiteral("alice"), false}));
    EXPECT_EQ(asked[1], (std::pair{QStringLiteral("Eve"), true}));
}

TEST_F(TrayMainTest, InstallationStartSetsTheWorkstationKeysAndTheAutostartEntry)
{
    auto tray = make(withInstallStart());
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    EXPECT_EQ(tray->currentUserName(), QStringLiteral("alice"));
    // The installation start writes an autostart entry that starts the program file given in the
    // environment.
    EXPECT_TRUE(platform::autostart::isSet(names::kAutostartName));
    const QByteArray entry = testsupport::readFile(platform::autostart::entryPath(names::kAutostartName));
    EXPECT_TRUE(entry.contains("/opt/korvala/tallyhawk")) << entry.constData();
    tray->Shutdown();
    const QByteArray ws = workstation();
    // All five workstation keys for the login are written, each on its own CRLF-ended line.
    for (const char* line : {"OrbitonInit.alice=1", "UseSelectedUser.alice=1", "LaunchAtStartup.alice=1",
                             "SelectedUser.alice=alice", "LastUser.alice=alice"})
        EXPECT_TRUE(ws.contains(QByteArray(line) + "\r\n")) << line << "\n" << ws.constData();
}

TEST_F(TrayMainTest, APolicyThatHidesTheProductEndsTheProgram)
{
    // An entry is set first so its removal can be seen.
    platform::autostart::set(names::kAutostartName, QStringLiteral("/opt/korvala/tallyhawk"));
    // This policy line makes Run end, report the removal and delete the autostart entry.
    world.install.write(QStringLiteral("Policy.dyn"), "[Policy]\r\nQuellen.Hide=1\r\n");
    auto tray = make();
    EXPECT_EQ(tray->Run(), TTrayMain::RunResult::Ended);
    EXPECT_EQ(tray->exitCode(), 0);
    EXPECT_TRUE(world.dialogs.messages().contains(QStringLiteral("Orbiton has been removed.")));
    EXPECT_FALSE(platform::autostart::isSet(names::kAutostartName));
}

TEST_F(TrayMainTest, ALockedUserFileLeavesTheMonitorWaiting)
{
    // Another TUser creates and keeps Fay's file open, so the controller cannot log Fay on: it
    // waits with no hook and shows one dialog.
    auto holder = typing_data::TUser::CreateUser(world.ws.userContext(typing_data::UserFolders::inFolder(world.root() + QStringLiteral("Database/"))),
                                                 QStringLiteral("Fay"), -1, 0, true);
    ASSERT_TRUE(holder);
    auto tray = make(withUser(QStringLiteral("Fay")));
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    EXPECT_EQ(tray->state(), MonitorState::Waiting);
    EXPECT_FALSE(tray->hookRunning());
    EXPECT_EQ(world.dialogs.shown().size(), 1);
}

TEST_F(TrayMainTest, LaunchingTheTutor)
{
    struct Case {
        const char* name;
        bool tutorRunning;
        int starterResult;
        int expected;
        int starts;
        MonitorState stateAfter;
    };
    // A started tutor leaves the monitor waiting; a missing tutor program keeps Gus tracked; a
    // tutor already running starts nothing.
    const Case cases[] = {
        {"started", false, ProgramStarter::kStarted, 0, 1, MonitorState::Waiting},
        // Without a tutor the user stays logged on and observed.
        {"missing", false, ProgramStarter::kFileNotFound, -1, 1, MonitorState::Tracking},
        {"tutor already runs", true, ProgramStarter::kStarted, 0, 0, MonitorState::Tracking},
    };
    for (const Case& c : cases) {
        // Each case clears the fakes and dialogs so launches, messages or mutexes from an earlier
        // case do not carry over.
        starter.calls.clear();
        starter.result = c.starterResult;
        world.dialogs.clear();
        mutexes.ours.clear();
        mutexes.heldByOthers.clear();
        auto tray = make(withUser(QStringLiteral("Gus")));
        ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running) << c.name;
        // The tutor mutex is marked held only after Run, so only Launch sees it.
        if (c.tutorRunning)
            mutexes.heldByOthers.insert(names::kTutorMutex);
        // Launch returns 0 when the tutor was started or already runs and -1 when its program file
        // is missing.
        EXPECT_EQ(tray->Launch(2), c.expected) << c.name;
        EXPECT_EQ(tray->state(), c.stateAfter) << c.name;
        ASSERT_EQ(starter.calls.size(), c.starts) << c.name;
        if (c.starts) {
            // The start goes to a program in the installation folder, with /STATISTICS as its one
            // argument and the installation as its working folder.
            EXPECT_TRUE(starter.calls[0].program.endsWith(QStringLiteral("/Korvala.exe"))) << c.name;
            EXPECT_EQ(starter.calls[0].arguments, QStringList{QStringLiteral("/STATISTICS")}) << c.name;
            EXPECT_EQ(starter.calls[0].folder, world.root()) << c.name;
            // The workstation names Gus as the user handed to the tutor, and Gus becomes the
            // previous user.
            EXPECT_TRUE(workstation().contains("RallyLogon=Gus\r\n")) << c.name;
            EXPECT_EQ(tray->previousUser(), QStringLiteral("Gus")) << c.name;
        }
        const bool failed = c.expected < 0;
        // Only the failed start shows a message.
        EXPECT_EQ(world.dialogs.messages().size(), failed ? 1 : 0) << c.name;
        if (failed) {
            EXPECT_TRUE(world.dialogs.messages()[0].startsWith(QStringLiteral("Application main module not found: ")));
            EXPECT_EQ(tray->currentUserName(), QStringLiteral("Gus")) << c.name;
            EXPECT_TRUE(tray->hookRunning()) << c.name;
            // Keys typed afterwards are counted.
            const qint64 before = tray->counters().totalHits;
            // abc followed by a blank adds 4 hits to whatever was counted before.
            ASSERT_TRUE(source_->load(QStringLiteral("interval 10\ntype abc \n"))) << c.name;
            source_->replayAll();
            EXPECT_EQ(tray->counters().totalHits, before + 4) << c.name;
        }
        tray->Shutdown();
    }
}

TEST_F(TrayMainTest, MessagesFromOtherProcesses)
{
    auto tray = make();
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    struct Case {
        QString name;
        bool ok;
    };
    const Case cases[] = {
        {QStringLiteral("KVOrbiton1999.WM_SENDWORDHDR"), true},
        {QStringLiteral("KV2001.BRINGFRONT"), true},
        {QStringLiteral("KVOrbiton1999.WM_SENDKEYINFO"), false},   // nobody may inject keystrokes
        {QStringLiteral("KVOrbiton1999.WM_MOUSECLICKED"), false},
        {QStringLiteral("KVOrbiton1999.Unknown"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tray->OnMessage({c.name, {QStringLiteral("65")}}).ok, c.ok) << c.name.toStdString();
    EXPECT_EQ(tray->counters().totalHits, 0);

    // The status request answers with lines instead of a flag.
    const QStringList status = tray->OnMessage({names::kStatus, {}}).lines;
    for (const char* line : {"state=tracking", "user=alice", "hooks=running", "capture=script", "totalHits=0"})
        EXPECT_TRUE(status.contains(QString::fromLatin1(line))) << line;
}

TEST_F(TrayMainTest, ShutdownStoresTheCountersOnce)
{
    // hello adds 5 hits.
    script += QStringLiteral("type hello\n");
    auto tray = make();
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    source_->replayAll();
    tray->Shutdown();
    // The second Shutdown must neither store again nor change the stored figures.
    tray->Shutdown();
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("totalHits=5\r\n"));
    EXPECT_EQ(tray->state(), MonitorState::Ending);
    // Nothing brings an ended controller back.
    tray->OnMessage({names::kEnable, {}});
    EXPECT_EQ(tray->state(), MonitorState::Ending);
}

TEST_F(TrayMainTest, LogOffStoresTheAnalysisWordsDaysAndLetterPairs)
{
    // one two with its blanks plus Left gives 9 hits, 8 of them monitored.
    script += QStringLiteral("type one two \nkey Left\n");
    auto tray = make(withUser(QStringLiteral("bob")));
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    source_->replayAll();
    // Two words were finished by their blanks.
    EXPECT_EQ(tray->analysis().analyzer().EfficiencyInfo.TypedWords, 2);
    tray->DisableNow();

    const QByteArray stored = userFile(QStringLiteral("bob"));
    for (const char* line : {"totalHits=9", "monitoredHits=8", "ArrowHits=1", "OrbitonDays.counter=1"})
        EXPECT_TRUE(stored.contains(QByteArray(line) + "\r\n")) << line << "\n" << stored.constData();
    const QByteArray json = testsupport::readFile(world.dataFile(QStringLiteral("bob.json")));
    for (const char* pair : {"\"on\"", "\"ne\"", "\"tw\"", "\"wo\""})
        EXPECT_TRUE(json.contains(pair)) << pair << "\n" << json.constData();
    // Stored once, by the analysis: no second copy of any counter.
    EXPECT_EQ(stored.count("totalHits="), 1);
}

TEST_F(TrayMainTest, AMissingDataFolderAtLogOffWarnsOnceAndStopsAnalysing)
{
    script += QStringLiteral("type ab \n");
    auto tray = make();
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    source_->replayAll();
    // The data folder is removed after the keys were counted, so only the log-off meets its
    // absence.
    ASSERT_TRUE(QDir(world.dataFile(QString())).removeRecursively());

    // Unable to save, the log-off ends the controller with code 1 and one dialog.
    tray->DisableNow();
    EXPECT_EQ(tray->state(), MonitorState::Ending);
    EXPECT_EQ(tray->exitCode(), 1);
    EXPECT_EQ(world.dialogs.shown().size(), 1);

    // Keys still queued belong to nobody: the released user is not touched.
    ASSERT_TRUE(source_->load(QStringLiteral("type cd \nclick left\n")));
    source_->replayAll();
    // ab and a blank gave 3 hits; the keys and click replayed after the release add nothing.
    EXPECT_EQ(tray->counters().totalHits, 3);
    tray->Shutdown();
    // Shutdown shows no second dialog.
    EXPECT_EQ(world.dialogs.shown().size(), 1);
}

namespace {
// A scripted source whose display "goes away" on request.
class VanishingSource : public platform::capture::ScriptedKeySource {
public:
    // Queues a failure with this message on the scripted source.
    void vanish() { queueFailure(QStringLiteral("display connection lost")); }
};
} // namespace

TEST_F(TrayMainTest, CaptureEndingWithTheDisplayEndsTheMonitorLikeASignal)
{
    // The factory sets this pointer when the controller creates its source.
    VanishingSource* vanishing = nullptr;
    MonitorEnvironment env;  // as make() builds it, but with a source that can lose its display
    env.mutexes = &mutexes;
    env.sender = &sender;
    env.starter = &starter;
    env.makeKeySource = [&vanishing](QString*) -> std::unique_ptr<platform::capture::KeySource> {
        auto source = std::make_unique<VanishingSource>();
        source->load(QStringLiteral("interval 10\n"));
        vanishing = source.get();
        return source;
    };
    env.installationFolder = world.root();
    env.programFile = QStringLiteral("/opt/korvala/tallyhawk");
    env.loginName = QStringLiteral("alice");
    auto tray = std::make_unique<TTrayMain>(world.ws, env, withUser(QStringLiteral("carol")));
    // The spy records each emission of endRequested.
    QSignalSpy ended(tray.get(), &TTrayMain::endRequested);
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    ASSERT_NE(vanishing, nullptr);

    vanishing->vanish();
    // The failure reaches the controller through the event loop, so pending events are processed
    // before the spy is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(ended.size(), 1);
    // The end is requested exactly once, with 0 as its argument.
    EXPECT_EQ(ended.at(0).at(0).toInt(), 0);
}

namespace {
// Makes the user's statistics and letter-pair files unwritable whoever runs
// the test (root ignores folder permissions): a folder stands in each one's
// place, so the temporary file cannot replace it.
void blockFiles(const MonitorWorld& world, const QString& user)
{
    // Any existing file is removed first, so a folder can take its path.
    for (const char* ext : {".DTA", ".json"}) {
        const QString path = world.dataFile(user + QLatin1String(ext));
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path)) << ext;
    }
}
void unblockFiles(const MonitorWorld& world, const QString& user)
{
    // The folders are removed again so the next save can create the files.
    for (const char* ext : {".DTA", ".json"})
        ASSERT_TRUE(QDir(world.dataFile(user + QLatin1String(ext))).removeRecursively()) << ext;
}
} // namespace

// A log-off that cannot store everything says which files and which folder,
// and keeps the figures: the next attempt, here at the shut-down, stores them.
TEST_F(TrayMainTest, AFailedLogOffKeepsTheFiguresForTheNextAttempt)
{
    // ab cd with its blanks gives 6 hits.
    script += QStringLiteral("type ab cd \n");
    auto tray = make(withUser(QStringLiteral("bob")));
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    source_->replayAll();
    blockFiles(world, QStringLiteral("bob"));

    tray->OnMessage({names::kDisable, {}});
    // Unlike a missing data folder, blocked files leave the controller waiting, not ending.
    EXPECT_EQ(tray->state(), MonitorState::Waiting);
    const QStringList messages = world.dialogs.messages();
    const auto report = std::find_if(messages.begin(), messages.end(), [](const QString& m) {
        return m.startsWith(QStringLiteral("The statistics of bob could not be saved: "));
    });
    ASSERT_NE(report, messages.end()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(report->contains(QStringLiteral("bob.json"))) << report->toStdString();
    EXPECT_TRUE(report->contains(QStringLiteral("bob.DTA"))) << report->toStdString();
    // The report names both files and the data folder in native separators, and never claims a
    // file was not found.
    EXPECT_TRUE(report->contains(QDir::toNativeSeparators(world.dataFile(QString())))) << report->toStdString();
    EXPECT_FALSE(report->contains(QStringLiteral("File not found"))) << report->toStdString();

    // With the files free again, Shutdown stores the figures the log-off kept; value_or(0) accepts
    // either no exit code or 0.
    unblockFiles(world, QStringLiteral("bob"));
    tray->Shutdown();
    EXPECT_EQ(tray->exitCode().value_or(0), 0);
    const QByteArray json = testsupport::readFile(world.dataFile(QStringLiteral("bob.json")));
    for (const char* pair : {"\"ab\"", "\"cd\""})
        EXPECT_TRUE(json.contains(pair)) << pair << "\n" << json.constData();
    EXPECT_TRUE(QFileInfo(world.dataFile(QStringLiteral("bob.DTA"))).isFile());
    EXPECT_TRUE(userFile(QStringLiteral("bob")).contains("totalHits=6\r\n"));
}

// Logged on again, the same user goes on from the figures in memory, and the
// next log-off stores all of them.
TEST_F(TrayMainTest, AUserWhoseLogOffFailedContinuesWithItsFigures)
{
    script += QStringLiteral("type ab cd \n");
    auto tray = make(withUser(QStringLiteral("bob")));
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    source_->replayAll();
    // ab cd with its blanks is 6 hits.
    const int typedToday = tray->analysis().analyzer().EfficiencyInfo.TotalHits;
    ASSERT_EQ(typedToday, 6);
    // The key statistics live in the statistics file, which was not written.
    auto hitsOfB = [this] { return world.ws.difficultKeys.active().TmSampleHits[u'b' - 32]; };
    const qint32 hitsBefore = hitsOfB();
    ASSERT_GT(hitsBefore, 0);
    // This log-off fails, so neither file holds the figures.
    blockFiles(world, QStringLiteral("bob"));
    tray->DisableNow();
    unblockFiles(world, QStringLiteral("bob"));

    // Logging bob on again keeps the figures in memory instead of reloading them from the files.
    tray->EnableNow(QStringLiteral("bob"));
    ASSERT_EQ(tray->state(), MonitorState::Tracking);
    EXPECT_EQ(tray->analysis().analyzer().EfficiencyInfo.TotalHits, typedToday);
    EXPECT_EQ(hitsOfB(), hitsBefore);
    // ef and a blank add 3 hits: 6 + 3 = 9 at the next log-off, which also stores the earlier
    // pairs.
    ASSERT_TRUE(source_->load(QStringLiteral("interval 10\ntype ef \n")));
    source_->replayAll();
    tray->DisableNow();
    const QByteArray json = testsupport::readFile(world.dataFile(QStringLiteral("bob.json")));
    for (const char* pair : {"\"ab\"", "\"cd\"", "\"ef\""})
        EXPECT_TRUE(json.contains(pair)) << pair << "\n" << json.constData();
    EXPECT_TRUE(userFile(QStringLiteral("bob")).contains("totalHits=9\r\n"));
}

// When the last attempt fails too, the program ends with a failure.
TEST_F(TrayMainTest, AFailedSaveAtTheShutDownEndsWithAFailure)
{
    // ab and a blank give 3 hits.
    script += QStringLiteral("type ab \n");
    auto tray = make(withUser(QStringLiteral("bob")));
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    source_->replayAll();
    blockFiles(world, QStringLiteral("bob"));
    // With both files blocked, Shutdown is the last attempt; it fails, ends with code 1 and
    // reports the user.
    tray->Shutdown();
    EXPECT_EQ(tray->state(), MonitorState::Ending);
    EXPECT_EQ(tray->exitCode(), 1);
    EXPECT_TRUE(world.dialogs.messages().join(u'\n').contains(QStringLiteral("The statistics of bob could not be saved: ")));
}

// Without its data folder the monitor cannot open its workstation file; the
// folder is reported once, not followed by "in use by another program".
TEST_F(TrayMainTest, AMissingDataFolderAtStartIsReportedOnce)
{
    // The data folder is removed before Run, so the workstation file cannot be opened.
    ASSERT_TRUE(QDir(world.dataFile(QString())).removeRecursively());
    auto tray = make();
    EXPECT_EQ(tray->Run(), TTrayMain::RunResult::Ended);
    EXPECT_EQ(tray->exitCode(), 1);
    ASSERT_EQ(world.dialogs.shown().size(), 1) << world.dialogs.messages().join(u'\n').toStdString();
    EXPECT_TRUE(world.dialogs.messages()[0].contains(QStringLiteral("Database directory not found")));
    EXPECT_FALSE(world.dialogs.messages()[0].contains(QStringLiteral("1551")));
}

// The idle check runs when the idle time is up instead of every 200 ms; it
// still cancels the word in progress 6 s after the last character, and not
// before.
TEST_F(TrayMainTest, TheIdleCheckActsSixSecondsAfterTheLastCharacter)
{
    // ab with no blank after it leaves a word in progress for the idle check to cancel.
    script = QStringLiteral("interval 10\ntype ab\n");
    auto tray = make(withUser(QStringLiteral("alice")));
    ASSERT_EQ(tray->Run(), TTrayMain::RunResult::Running);
    // Up to 5 s for the last character to set the idle mark.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->analysis().idleMarked(); }, 5000));
    // The last character sets the mark; wait for the script to end.
    QTest::qWait(200);
    const quint32 mark = tray->analysis().idleMark();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tray->analysis().idleMarked(); }, 9000));
    // The tick difference is how long after the last character the mark was cleared.
    const quint32 waited = world.ws.services.clock->tickCount() - mark;
    // It must come no earlier than the idle time and within one second after it.
    EXPECT_GE(waited, MonitorAnalysis::kIdleMs);
    EXPECT_LT(waited, MonitorAnalysis::kIdleMs + 1000);
    // Ending the word does not log the user off.
    EXPECT_EQ(tray->state(), MonitorState::Tracking);
}
