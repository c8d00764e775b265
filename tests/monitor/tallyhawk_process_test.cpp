// Runs the built tallyhawk as the desktop would: each test with its own
// runtime folder, configuration folder and copy of a minimal installation.
#include "monitor/bigram_dictionary.h"
#include "monitor/bigram_json.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "platform/shared_file.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <algorithm>
#include <tuple>
#include <csignal>
#include <sys/stat.h>

namespace {

// Runs the built program as separate processes against a throwaway installation and checks what
// can be seen from outside: exit codes, merged console output, the status lines a client gets
// back, and the files left in the data folder. SetUp builds a private installation and an
// environment whose runtime and configuration folders point into per-test temporary folders, so
// each test has its own endpoint and autostart folder. startMonitor launches a long-running
// monitor and registers it for TearDown, while run executes a short client command to its end.
// waitForStatus repeats run until an exact status line appears, and the tests wait on it before
// they signal or message the monitor and inspect the results.
const QString kTallyhawk = QStringLiteral(KORVALA_TALLYHAWK_EXE);
// Upper bound in milliseconds for each start, finish and polling loop, so 20000 gives every wait
// up to 20 s.
constexpr int kTimeoutMs = 20000;

class TallyhawkProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A minimal installation: policy, language texts and the data folder.
        const QString sample = QStringLiteral(KORVALA_SOURCE_DIR) + QStringLiteral("/data/install/");
        // A failed copy stops the test at once and the streamed name says which of the four files
        // was missing.
        for (const char* name : {"policy.dyn", "KVLangs.ini", "language.eng", "KVKeyb.ini"})
            ASSERT_TRUE(QFile::copy(sample + QLatin1String(name), install.file(QLatin1String(name)))) << name;
        // The data folder starts empty; the tests later read the user, workstation and letter-pair
        // files from it.
        ASSERT_TRUE(QDir().mkpath(install.file(QStringLiteral("Database"))));

        // Starts from the test runner's own environment and then removes or overrides only the
        // variables below.
        env = QProcessEnvironment::systemEnvironment();
        // With no display variable no graphical session is inherited, and the two program
        // variables are dropped so a value set in the shell running the tests cannot reach the
        // program.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "KORVALA_ROOT", "KORVALA_KEY_SCRIPT"})
            env.remove(QLatin1String(name));
        // The monitor's endpoint and its folder are created below this path, as the second test
        // checks, so each test's monitor has an endpoint of its own.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // The autostart tests create and look for the entry under this folder's autostart
        // subfolder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // Pins the layout variable to us for every run, whatever the machine uses.
        env.insert(QStringLiteral("KORVALA_XKB_LAYOUT"), QStringLiteral("us"));
    }

    void TearDown() override
    {
        // Every QProcess in started is owned here; one still running is killed and given up to the
        // timeout to end before its object is deleted.
        for (QProcess* p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kTimeoutMs);
            }
            delete p;
        }
    }

    // Arguments are taken by value so appending --root leaves the caller's list alone. The process
    // is recorded before it starts, so TearDown also cleans it up when a later assertion fails. It
    // returns once the process has started, not once the monitor is ready, so callers poll the
    // status for that.
    QProcess* startMonitor(QStringList args)
    {
        auto* p = new QProcess;
        started << p;
        p->setProcessEnvironment(env);
        args << QStringLiteral("--root") << install.path();
        p->start(kTallyhawk, args);
        EXPECT_TRUE(p->waitForStarted(kTimeoutMs));
        return p;
    }

    // Runs a client command to its end: exit code and standard output.
    std::pair<int, QString> run(const QStringList& args, const QString& folder = QString())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        // A working folder lets relative paths on the command line resolve there, as the relative
        // window-shot test needs.
        if (!folder.isEmpty())
            p.setWorkingDirectory(folder);
        p.start(kTallyhawk, args);
        // On a timeout the client is killed and the result is -1 with empty output, so a hung
        // command fails the check instead of blocking the suite.
        if (!p.waitForFinished(kTimeoutMs)) {
            p.kill();
            p.waitForFinished();
            return {-1, {}};
        }
        // A crash also yields -1, so it cannot be mistaken for an exit code; both channels are
        // joined, so a check finds a message on either.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }

    // No --root is passed: the client finds the running monitor only through the runtime folder in
    // env.
    QString status() { return run({QStringLiteral("--status")}).second; }

    // Polls the monitor's status until it contains `line` (bounded).
    bool waitForStatus(const QString& line)
    {
        // Each round starts a new client process; the whole wait is bounded by the same 20 s.
        const QDeadlineTimer deadline(kTimeoutMs);
        while (!deadline.hasExpired()) {
            // Splitting into lines makes the match exact, so waiting for totalHits=8 does not also
            // accept totalHits=80.
            if (status().split(u'\n').contains(line))
                return true;
            // A 50 ms pause between polls keeps the loop from starting clients back to back.
            QThread::msleep(50);
        }
        return false;
    }

    // Reads the user's .usr file from the installation's Database folder, as the monitor stores
    // it.
    QByteArray userFile(const QString& name) { return testsupport::readFile(install.file(QStringLiteral("Database/") + name + QStringLiteral(".usr"))); }

    // Three separate folders: runtime for the endpoint, config for autostart entries, install for
    // the copied installation and its data.
    testsupport::TempDir runtime, config, install;
    QProcessEnvironment env;
    // Monitors from startMonitor, deleted in TearDown.
    QList<QProcess*> started;
};

} // namespace

TEST_F(TallyhawkProcessTest, SendWithoutAMonitorFailsWithAMessage)
{
    // No monitor was started, so there is no endpoint to deliver to; the send ends with code 1 and
    // an explaining message.
    const auto [code, output] = run({QStringLiteral("--send"), QStringLiteral("KVOrbiton1999.ENABLE")});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(output.contains(QStringLiteral("no Strikewise monitor is running"))) << output.toStdString();
}

TEST_F(TallyhawkProcessTest, ASecondCopySendsEnableToTheFirstAndEnds)
{
    // The first monitor logs alice on; the second one below is started without a user.
    QProcess* first = startMonitor({QStringLiteral("--user"), QStringLiteral("alice")});
    ASSERT_TRUE(waitForStatus(QStringLiteral("state=tracking"))) << status().toStdString();
    // DISABLE logs alice off and leaves the monitor waiting with alice as its previous user.
    ASSERT_EQ(run({QStringLiteral("--send"), QStringLiteral("KVOrbiton1999.DISABLE")}).first, 0);
    ASSERT_TRUE(waitForStatus(QStringLiteral("state=waiting")));

    // The second copy must find the running monitor, hand it ENABLE and end by itself with code 0.
    QProcess* second = startMonitor({});
    ASSERT_TRUE(second->waitForFinished(kTimeoutMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // The first logged its previous user on again.
    EXPECT_TRUE(waitForStatus(QStringLiteral("state=tracking")));
    EXPECT_TRUE(status().contains(QStringLiteral("user=alice\n")));
    // Only the second copy ended; the first keeps running.
    EXPECT_EQ(first->state(), QProcess::Running);

    // The endpoint and the runtime folder are private.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(runtime.path() + QStringLiteral("/korvala/Strikewise_11.sock")).constData(), &info), 0);
    // Masking with 0777 drops the file-type bits: the endpoint is read-write for its owner only,
    // the folder 0700.
    EXPECT_EQ(info.st_mode & 0777, mode_t(0600));
    ASSERT_EQ(::stat(QFile::encodeName(runtime.path() + QStringLiteral("/korvala")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0700));
}

TEST_F(TallyhawkProcessTest, WhileTheTutorHoldsItsMutexTheMonitorWaitsUntilEnable)
{
    QProcess tutor;
    tutor.setProcessEnvironment(env);
    // The helper takes the named mutex and prints held; waiting for that line makes sure the mutex
    // is taken before the monitor starts.
    tutor.start(QStringLiteral(KORVALA_HOLD_NAMED_MUTEX_EXE), {QStringLiteral("KV2004Mutex")});
    ASSERT_TRUE(tutor.waitForStarted(kTimeoutMs) && tutor.waitForReadyRead(kTimeoutMs));
    ASSERT_EQ(tutor.readLine().trimmed(), "held");

    startMonitor({QStringLiteral("--user"), QStringLiteral("alice")});
    // Finding the mutex held, the monitor waits with hooks stopped, and the exact line user= shows
    // that nobody is logged on.
    ASSERT_TRUE(waitForStatus(QStringLiteral("state=waiting"))) << status().toStdString();
    const QStringList lines = status().split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("hooks=stopped")));
    EXPECT_TRUE(lines.contains(QStringLiteral("tutorRunning=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("user=")));

    // ENABLE means the tutor has finished, even while its mutex is still held.
    EXPECT_EQ(run({QStringLiteral("--send"), QStringLiteral("KVOrbiton1999.ENABLE")}).first, 0);
    // ENABLE logs on the user given on the command line even though the helper still holds the
    // mutex.
    EXPECT_TRUE(waitForStatus(QStringLiteral("state=tracking")));
    EXPECT_TRUE(status().contains(QStringLiteral("user=alice\n")));

    tutor.closeWriteChannel();
    tutor.waitForFinished(kTimeoutMs);
}

TEST_F(TallyhawkProcessTest, SigtermWhileTrackingStoresTheCounters)
{
    // hello world gives 5 + 1 + 5 = 11 key hits at 1 ms apart; the click is the script's last
    // step, so waiting for MouseClicks=1 waits for the whole script.
    const QString script = install.write(QStringLiteral("keys.txt"), "interval 1\ntype hello world\nclick left\n");
    QProcess* monitor = startMonitor({QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--script"), script});
    ASSERT_TRUE(waitForStatus(QStringLiteral("MouseClicks=1"))) << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("totalHits=11\n")));
    EXPECT_TRUE(status().contains(QStringLiteral("capture=script\n")));

    ::kill(pid_t(monitor->processId()), SIGTERM);
    // SIGTERM must end the monitor normally, with code 0, after it has stored alice's counters.
    ASSERT_TRUE(monitor->waitForFinished(kTimeoutMs));
    EXPECT_EQ(monitor->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(monitor->exitCode(), 0);

    const QByteArray stored = userFile(QStringLiteral("alice"));
    // Stored lines end in a carriage return and line feed.
    EXPECT_TRUE(stored.contains("totalHits=11\r\n")) << stored.constData();
    EXPECT_TRUE(stored.contains("MouseClicks=1\r\n"));
    // Every per-user file stays private to the user.
    const QStringList files = QDir(install.file(QStringLiteral("Database"))).entryList(QDir::Files);
    EXPECT_TRUE(files.contains(QStringLiteral("alice.usr")));
    // A workstation file with the extension .wk10 is written next to the user's files.
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const QString& f) { return f.endsWith(QStringLiteral(".wk10")); }));
    for (const QString& f : files) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(install.file(QStringLiteral("Database/") + f)).constData(), &info), 0);
        // Masking with 0077 keeps only the group and other bits, which must all be clear for each
        // file.
        EXPECT_EQ(info.st_mode & 0077, mode_t(0)) << f.toStdString();
    }
    // The endpoint is gone with the monitor.
    EXPECT_EQ(run({QStringLiteral("--status")}).first, 1);
}

TEST_F(TallyhawkProcessTest, ScriptedTypingGoesThroughTheAnalysisAndSigtermStoresItsFigures)
{
    // one two with its blanks is 3 + 1 + 3 + 1 = 8 hits, each 150 ms after the one before.
    const QString script = install.write(QStringLiteral("keys.txt"), "interval 150\ntype one two \n");
    QProcess* monitor = startMonitor({QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--script"), script});
    ASSERT_TRUE(waitForStatus(QStringLiteral("totalHits=8"))) << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("monitoredHits=8\n")));

    ::kill(pid_t(monitor->processId()), SIGTERM);
    ASSERT_TRUE(monitor->waitForFinished(kTimeoutMs));
    EXPECT_EQ(monitor->exitCode(), 0);

    // The counters and the day's figures: both words were typed today.
    const QString stored = QString::fromLatin1(userFile(QStringLiteral("alice")));
    // The counters are exact, and the day counter of 1 shows that one day was recorded.
    for (const char* line : {"totalHits=8", "monitoredHits=8", "BackSpaces=0", "MouseClicks=0", "OrbitonDays.counter=1"})
        EXPECT_TRUE(stored.contains(QLatin1String(line) + QStringLiteral("\r\n"))) << line << "\n" << stored.toStdString();
    // The weekday slot is not fixed by the test, so the pattern accepts any of day1 to day7; both
    // words make TypedWords 2, and the eight keys TotalHits 8.
    EXPECT_TRUE(stored.contains(QRegularExpression(QStringLiteral("\r\nTypedWords\\.day[1-7]=2\r\n"))))
        << stored.toStdString();
    EXPECT_TRUE(stored.contains(QRegularExpression(QStringLiteral("\r\nTotalHits\\.day[1-7]=8\r\n"))))
        << stored.toStdString();

    // The letter pairs of both words, and none across the blank.
    const QByteArray json = testsupport::readFile(install.file(QStringLiteral("Database/alice.json")));
    monitor::TBigramDictionary pairs;
    ASSERT_TRUE(monitor::readBigramJson(json, pairs, 0)) << json.constData();
    monitor::TBigramRecord r;
    // Each pair was typed once, and its timeSum of 150 is the single interval between its two
    // keys.
    for (const char* pair : {"on", "ne", "tw", "wo"}) {
        ASSERT_EQ(pairs.Find(pair, &r), 1) << pair;
        EXPECT_EQ(r.count, 1) << pair;
        EXPECT_EQ(r.timeSum, 150) << pair;
    }
    // Exactly four pairs, so none that spans a blank, such as e followed by the blank or the blank
    // followed by t, was recorded.
    EXPECT_EQ(pairs.Count(), 4);
}

// Files that cannot be written at the end: the monitor says where and ends
// with a failure instead of 0. (Folders stand in for the files, which stops
// their replacement whoever runs the test.)
TEST_F(TallyhawkProcessTest, AFailedSaveAtSigtermEndsWithAFailureNamingTheFolder)
{
    // The same 11 hits as above; waiting for totalHits=11 waits for the end of the script.
    const QString script = install.write(QStringLiteral("keys.txt"), "interval 1\ntype hello world\n");
    QProcess* monitor = startMonitor({QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--script"), script});
    ASSERT_TRUE(waitForStatus(QStringLiteral("totalHits=11"))) << status().toStdString();
    // The folders are made after the typing and before the signal, so only the final save meets
    // them.
    for (const char* name : {"Database/alice.DTA", "Database/alice.json"})
        ASSERT_TRUE(QDir().mkpath(install.file(QLatin1String(name)))) << name;

    ::kill(pid_t(monitor->processId()), SIGTERM);
    ASSERT_TRUE(monitor->waitForFinished(kTimeoutMs));
    EXPECT_EQ(monitor->exitStatus(), QProcess::NormalExit);
    // The monitor still ends normally but with a non-zero code.
    EXPECT_NE(monitor->exitCode(), 0);
    const QString output = QString::fromUtf8(monitor->readAllStandardOutput() + monitor->readAllStandardError());
    EXPECT_TRUE(output.contains(QStringLiteral("The statistics of alice could not be saved"))) << output.toStdString();
    // The message names the installation's Database folder.
    EXPECT_TRUE(output.contains(install.file(QStringLiteral("Database")))) << output.toStdString();
}

TEST_F(TallyhawkProcessTest, SighupEndsTheMonitorInOrderToo)
{
    // bob is given no script, so nothing is typed.
    QProcess* monitor = startMonitor({QStringLiteral("--user"), QStringLiteral("bob")});
    ASSERT_TRUE(waitForStatus(QStringLiteral("state=tracking")));
    ::kill(pid_t(monitor->processId()), SIGHUP);
    ASSERT_TRUE(monitor->waitForFinished(kTimeoutMs));
    EXPECT_EQ(monitor->exitCode(), 0);
    // Even with no keys the user file is written at SIGHUP, with a zero count.
    EXPECT_TRUE(userFile(QStringLiteral("bob")).contains("totalHits=0\r\n"));
}

TEST_F(TallyhawkProcessTest, WithoutLanguageFilesTheAutostartEntryIsRemoved)
{
    // An autostart entry is put in the test's own config folder so its removal can be seen.
    const QString entry = config.write(QStringLiteral("autostart/Orbitonia.desktop"), "[Desktop Entry]\nType=Application\n");
    // With both language files gone, the monitor ends at once with a non-zero code, prints its
    // uninstallation message and deletes the entry.
    QFile::remove(install.file(QStringLiteral("language.eng")));
    QFile::remove(install.file(QStringLiteral("KVLangs.ini")));
    QProcess* monitor = startMonitor({});
    ASSERT_TRUE(monitor->waitForFinished(kTimeoutMs));
    EXPECT_NE(monitor->exitCode(), 0);
    EXPECT_TRUE(monitor->readAllStandardError().contains("Strikewise uninstallation done."));
    EXPECT_FALSE(QFile::exists(entry));
}

// The tray icon through the headless monitor's status: typing, the idle end
// of the burst six seconds after the last key, and DISABLE.
TEST_F(TallyhawkProcessTest, TrayStatesFollowTypingIdleAndDisable)
{
    // Twelve words, each followed by a blank, make the 63 characters waited for below.
    const QString script = install.write(QStringLiteral("keys.txt"),
                                         "interval 150\n"
                                         "type one two three four five six seven eight nine ten eleven twelve \n");
    startMonitor({QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--script"), script});
    // tray=2 is what the status shows while the script is typing.
    ASSERT_TRUE(waitForStatus(QStringLiteral("tray=2"))) << status().toStdString();
    const QString typing = status();
    EXPECT_TRUE(typing.contains(QStringLiteral("widget=visible\n"))) << typing.toStdString();
    // Only the presence of opacity and dial is checked; no balloon has been shown yet.
    for (const char* name : {"opacity=", "dial=", "balloons=0\n", "lastBalloon=0\n"})
        EXPECT_TRUE(typing.contains(QLatin1String(name))) << name;
    // The typed words never appear in the status.
    EXPECT_FALSE(typing.contains(QStringLiteral("twelve")));

    // 63 characters at 150 ms end after about 9.5 s; 6 s later the burst ends.
    ASSERT_TRUE(waitForStatus(QStringLiteral("totalHits=63"))) << status().toStdString();
    // Right after the last key the tray still shows typing.
    EXPECT_TRUE(status().contains(QStringLiteral("tray=2\n")));
    // About 6 s after the last key the burst ends and the tray turns to 1.
    ASSERT_TRUE(waitForStatus(QStringLiteral("tray=1"))) << status().toStdString();

    EXPECT_EQ(run({QStringLiteral("--send"), QStringLiteral("KVOrbiton1999.DISABLE")}).first, 0);
    // DISABLE turns the tray to 3.
    ASSERT_TRUE(waitForStatus(QStringLiteral("tray=3"))) << status().toStdString();
}

// The headless monitor places its widget on an 800 x 800 work area: bottom
// right (800 - 295, 800 - 213), stored at the log-off; a stored place off
// every screen and a width of 0 come back usable at the next log-on.
TEST_F(TallyhawkProcessTest, WidgetPlaceIsStoredAtLogOffAndRepairedAtLogOn)
{
    const QString usr = install.file(QStringLiteral("Database/alice.usr"));
    // Runs the command-line helper on alice's user file to get or set one setting; a failed run is
    // reported, and the output is trimmed for comparison.
    auto inspect = [&](const QStringList& tail) {
        const testsupport::CliRun r =
            testsupport::runCli(QStringList{QStringLiteral("inspect"), QStringLiteral("settings"), usr} + tail);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.trimmed();
    };
    // One monitor life: log alice on, then SIGTERM while tracking, so the log-off stores the
    // widget's place.
    auto runOnce = [&] {
        QProcess* monitor = startMonitor({QStringLiteral("--user"), QStringLiteral("alice")});
        ASSERT_TRUE(waitForStatus(QStringLiteral("state=tracking"))) << status().toStdString();
        ::kill(pid_t(monitor->processId()), SIGTERM);
        ASSERT_TRUE(monitor->waitForFinished(kTimeoutMs));
    };
    runOnce();
    // Both coordinates match the corner place the comment above derives.
    EXPECT_EQ(inspect({QStringLiteral("get"), QStringLiteral("InfoWinTop")}), QStringLiteral("587"));
    EXPECT_EQ(inspect({QStringLiteral("get"), QStringLiteral("InfoWinLeft")}), QStringLiteral("505"));

    // A left of 5000 lies past the 800-wide work area and a width of 0 is not usable; the next
    // log-on must bring back left 505 and width 295.
    inspect({QStringLiteral("set"), QStringLiteral("InfoWinLeft"), QStringLiteral("5000")});
    inspect({QStringLiteral("set"), QStringLiteral("InfoWinWidth"), QStringLiteral("0")});
    runOnce();
    EXPECT_EQ(inspect({QStringLiteral("get"), QStringLiteral("InfoWinLeft")}), QStringLiteral("505"));
    EXPECT_EQ(inspect({QStringLiteral("get"), QStringLiteral("InfoWinWidth")}), QStringLiteral("295"));
}

TEST_F(TallyhawkProcessTest, WindowShotsGrabTheThreeWindowsAndChangeNothing)
{
    // Grabs one window to a PNG in the installation folder and expects exit code 0 and a file that
    // begins with the PNG signature.
    const auto shot = [&](const QString& window, const QStringList& user) {
        const QString file = install.file(window + QStringLiteral(".png"));
        const auto [code, output] = run(QStringList{QStringLiteral("--root"), install.path()} + user
                                        + QStringList{QStringLiteral("--window-shot"), window, file});
        EXPECT_EQ(code, 0) << window.toStdString() << ": " << output.toStdString();
        EXPECT_TRUE(testsupport::readFile(file).startsWith("\x89PNG")) << window.toStdString();
    };
    const QStringList alice{QStringLiteral("--user"), QStringLiteral("alice")};
    shot(QStringLiteral("settings"), alice);
    // Read after the settings grab, so the check below shows that grab left a user file.
    const QByteArray stored = userFile(QStringLiteral("alice"));
    shot(QStringLiteral("exit"), alice);
    // Grabbing the exit window creates no autostart entry.
    EXPECT_FALSE(QFile::exists(config.file(QStringLiteral("autostart/Orbitonia.desktop"))));
    // Without a user the log-on window opens; its Cancel ends the first start.
    shot(QStringLiteral("logon"), {});
    // Only alice.usr exists, so the cancelled log-on created no user.
    EXPECT_EQ(QDir(install.file(QStringLiteral("Database"))).entryList({QStringLiteral("*.usr")}),
              QStringList{QStringLiteral("alice.usr")});
    EXPECT_FALSE(stored.isEmpty());

    // An unknown window name is refused with code 2 and the list of accepted names.
    const auto [code, output] = run({QStringLiteral("--window-shot"), QStringLiteral("nothing"), QStringLiteral("x.png")});
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(output.contains(QStringLiteral("--window-shot needs settings, applications, logon, exit or tray-menu")))
        << output.toStdString();
}

// The settings window on its Applications tab, and the tray icon with its
// menu after the menu's pause: pictures, and the user's file as it was.
TEST_F(TallyhawkProcessTest, WindowShotsOfTheApplicationsTabAndThePausedTray)
{
    // --root comes first because run, unlike startMonitor, adds no installation path.
    const QStringList alice{QStringLiteral("--root"), install.path(), QStringLiteral("--user"), QStringLiteral("alice")};
    const QString applications = install.file(QStringLiteral("applications.png"));
    auto [code, output] = run(alice + QStringList{QStringLiteral("--window-shot"), QStringLiteral("applications"),
                                                  applications});
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(testsupport::readFile(applications).startsWith("\x89PNG"));
    // Showing the Applications tab writes no HonourAppList key into the user file.
    EXPECT_FALSE(userFile(QStringLiteral("alice")).contains("HonourAppList"));

    const QString tray = install.file(QStringLiteral("tray.png"));
    // std::tie reuses code and output from the first run's binding.
    std::tie(code, output) = run(alice + QStringList{QStringLiteral("--pause"), QStringLiteral("--window-shot"),
                                                     QStringLiteral("tray-menu"), tray});
    EXPECT_EQ(code, 0) << output.toStdString();
    const QImage picture(tray);
    ASSERT_FALSE(picture.isNull());
    // The paused icon's amber face, at the middle of its left half.
    const QColor face = picture.pixelColor(8 + 14, 8 + 24);
    EXPECT_GT(face.red(), 180);
    EXPECT_LT(face.blue(), 60);
}

// Every harness option ends on its own: a log-on window that never opens
// (the user is given) is reported, not waited for.
TEST_F(TallyhawkProcessTest, AWindowShotOfALogOnWindowThatDoesNotOpenEnds)
{
    const QString file = install.file(QStringLiteral("logon.png"));
    // newcomer is given on the command line, so the log-on window never opens; the run ends with
    // code 1 and writes no picture.
    const auto [code, output] = run({QStringLiteral("--root"), install.path(), QStringLiteral("--user"),
                                     QStringLiteral("newcomer"), QStringLiteral("--window-shot"),
                                     QStringLiteral("logon"), file});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(output.contains(QStringLiteral("the log-on window did not open"))) << output.toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

// A grab of the settings or exit window with no user given takes the
// proposed user, as every headless run does; it never waits for a log-on
// window that nobody sees.
TEST_F(TallyhawkProcessTest, AWindowShotWithoutAUserDoesNotWaitForALogOn)
{
    // Neither window is given a user; each grab must still succeed with code 0 and write a PNG.
    for (const QString window : {QStringLiteral("settings"), QStringLiteral("exit")}) {
        const QString file = install.file(window + QStringLiteral("-no-user.png"));
        const auto [code, output] = run({QStringLiteral("--root"), install.path(), QStringLiteral("--window-shot"),
                                         window, file});
        EXPECT_EQ(code, 0) << window.toStdString() << ": " << output.toStdString();
        EXPECT_TRUE(testsupport::readFile(file).startsWith("\x89PNG")) << window.toStdString();
    }
}

// A relative picture name means the folder the program was started in, as
// for --script and --screenshot, not the installation it works in.
TEST_F(TallyhawkProcessTest, AWindowShotNamedRelativelyLandsInTheCurrentFolder)
{
    // A separate folder, neither the installation nor the program's own, becomes the working
    // folder.
    testsupport::TempDir here;
    const auto [code, output] = run({QStringLiteral("--root"), install.path(), QStringLiteral("--user"),
                                     QStringLiteral("alice"), QStringLiteral("--window-shot"),
                                     QStringLiteral("settings"), QStringLiteral("settings.png")},
                                    here.path());
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(testsupport::readFile(here.file(QStringLiteral("settings.png"))).startsWith("\x89PNG"));
    // Nothing lands in the installation folder.
    EXPECT_FALSE(QFile::exists(install.file(QStringLiteral("settings.png"))));
}

TEST_F(TallyhawkProcessTest, HelpPrintsTheUsage)
{
    // The long and the short option both print the usage with code 0 and never the
    // unknown-parameter message.
    for (const char* option : {"--help", "-h"}) {
        const auto [code, output] = run({QString::fromLatin1(option)});
        EXPECT_EQ(code, 0) << option;
        EXPECT_TRUE(output.startsWith(QStringLiteral("usage: tallyhawk"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("Unknown parameter"))) << output.toStdString();
    }
}

TEST_F(TallyhawkProcessTest, DisableWhileTheSettingsWindowIsOpenRepliesOnlyOnceTheUserIsStoredAndFree)
{
    const QString script = install.file(QStringLiteral("keys.txt"));
    install.write(QStringLiteral("keys.txt"), "interval 10\ntype hello world\n");
    // --open-settings opens the settings window over a monitor that is typing from a script.
    startMonitor({QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--script"), script,
                  QStringLiteral("--open-settings")});
    // While the window is open the monitor is suspended, the 11 hits of hello world are already
    // counted and the tray shows 3.
    ASSERT_TRUE(waitForStatus(QStringLiteral("state=suspended"))) << status().toStdString();
    EXPECT_TRUE(status().split(u'\n').contains(QStringLiteral("totalHits=11"))) << status().toStdString();
    EXPECT_TRUE(status().split(u'\n').contains(QStringLiteral("tray=3")));

    // The send returns only after the monitor has answered the DISABLE.
    ASSERT_EQ(run({QStringLiteral("--send"), QStringLiteral("KVOrbiton1999.DISABLE")}).first, 0);
    // The reply came after the window closed and the user was stored and let go.
    platform::SharedFile file;
    // This exclusive read-write open succeeding right after the reply is how the test shows that
    // the monitor no longer holds alice's file.
    EXPECT_EQ(file.open(install.file(QStringLiteral("Database/alice.usr")), platform::FileAccess::ReadWrite,
                        platform::FileShare::Exclusive),
              platform::OpenOutcome::Ok);
    file.close();
    EXPECT_TRUE(userFile(QStringLiteral("alice")).contains("totalHits=11\r\n")) << userFile(QStringLiteral("alice")).constData();
    // After the reply the monitor is waiting and alice's file holds the 11 hits.
    EXPECT_TRUE(status().split(u'\n').contains(QStringLiteral("state=waiting"))) << status().toStdString();
}
