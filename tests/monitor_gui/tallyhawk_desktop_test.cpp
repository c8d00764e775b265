// The built tallyhawk on a desktop: without a display (offscreen), and under
// a private X server with a real tray host (trayer), where the tray icon
// must appear and its menu open. Each test has its own runtime and
// configuration folders and a copy of a minimal installation.
#include "support/temp_dir.h"
#include "support/xvfb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kTallyhawk = QStringLiteral(KORVALA_TALLYHAWK_EXE);
constexpr int kTimeoutMs = 20000;

// A window as xwininfo describes it.
struct XWindow {
    QString id;
    QRect geometry;
    bool viewable = false;
    QString type;   // _NET_WM_WINDOW_TYPE, e.g. "_NET_WM_WINDOW_TYPE_POPUP_MENU"
};

class TallyhawkDesktopTest : public ::testing::Test {
protected:
    // The first of the desktop tools (and Xvfb) that is not installed; empty
    // when all are.
    static QString missingTool(std::initializer_list<const char*> tools)
    {
        for (const char* tool : tools)
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QLatin1String(tool);
        return testsupport::Xvfb::installed() ? QString() : QStringLiteral("Xvfb");
    }

    void SetUp() override
    {
        const QString sample = QStringLiteral(KORVALA_SOURCE_DIR) + QStringLiteral("/data/install/");
        for (const char* name : {"policy.dyn", "KVLangs.ini", "language.eng", "KVKeyb.ini"})
            ASSERT_TRUE(QFile::copy(sample + QLatin1String(name), install.file(QLatin1String(name)))) << name;
        ASSERT_TRUE(QDir().mkpath(install.file(QStringLiteral("Database"))));
        env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KORVALA_ROOT", "KORVALA_KEY_SCRIPT"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("KORVALA_XKB_LAYOUT"), QStringLiteral("us"));
    }

    void TearDown() override
    {
        for (QProcess* p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(kTimeoutMs);
                }
            }
            delete p;
        }
    }

    QString script(const QByteArray& text) { return install.write(QStringLiteral("keys.txt"), text); }

    QProcess* start(const QString& program, const QStringList& args)
    {
        auto* p = new QProcess;
        started << p;
        p->setProcessEnvironment(env);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(kTimeoutMs)) << program.toStdString();
        return p;
    }

    // Runs a program to its end: exit code (-1 when it did not end) and output.
    std::pair<int, QString> run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(kTimeoutMs)) {
            p.kill();
            p.waitForFinished();
            return {-1, {}};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }

    // The windows of a process, as the X server knows them.
    QList<XWindow> windowsOf(qint64 pid, bool visibleOnly)
    {
        QStringList args{QStringLiteral("search")};
        if (visibleOnly)
            args << QStringLiteral("--onlyvisible");
        args << QStringLiteral("--pid") << QString::number(pid);
        QList<XWindow> windows;
        for (const QString& id : run(QStringLiteral("xdotool"), args).second.split(u'\n', Qt::SkipEmptyParts)) {
            const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id.trimmed()}).second;
            auto number = [&info](const char* label) {
                const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
                return re.match(info).captured(1).toInt();
            };
            XWindow w;
            w.id = id.trimmed();
            w.geometry = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                               number("Height"));
            w.viewable = info.contains(QStringLiteral("IsViewable"));
            w.type = run(QStringLiteral("xprop"), {QStringLiteral("-id"), w.id, QStringLiteral("_NET_WM_WINDOW_TYPE")})
                         .second.section(u'=', 1).trimmed();
            windows << w;
        }
        return windows;
    }

    // A window of the process beyond those `known`, on the screen: a
    // balloon is a tool tip, a menu is not (and is tall enough for its
    // seven entries).
    bool newWindow(qint64 pid, const QStringList& known, bool toolTip)
    {
        for (const XWindow& w : windowsOf(pid, true))
            if (w.viewable && !known.contains(w.id) && QRect(0, 0, 640, 480).contains(w.geometry)
                && w.type.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLTIP")) == toolTip
                && (toolTip || w.geometry.height() > 7 * 16))
                return true;
        return false;
    }
    bool menuOpen(qint64 pid, const QStringList& known) { return newWindow(pid, known, false); }

    // Clicks `button` at `at`; whether a menu opened within two seconds.
    bool clickOpensMenu(qint64 pid, const QPoint& at, int button)
    {
        QStringList known;
        for (const XWindow& w : windowsOf(pid, true))
            known << w.id;
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                        QStringLiteral("click"), QString::number(button)});
        const QDeadlineTimer deadline(2000);
        while (!deadline.hasExpired()) {
            if (menuOpen(pid, known))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    template <typename F>
    bool waitFor(F condition)
    {
        const QDeadlineTimer deadline(kTimeoutMs);
        while (!deadline.hasExpired()) {
            if (condition())
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    testsupport::TempDir runtime, config, install, output;
    QProcessEnvironment env;
    QList<QProcess*> started;
};

} // namespace

TEST_F(TallyhawkDesktopTest, WithoutADisplayTheScriptRunsOffscreenAndIsPhotographed)
{
    // Neither a display nor a platform is named: the program picks offscreen.
    const QString shot = output.file(QStringLiteral("shot.png"));
    const auto [code, text] = run(kTallyhawk, {QStringLiteral("--root"), install.path(), QStringLiteral("--user"),
                                               QStringLiteral("Shot"), QStringLiteral("--script"),
                                               script("interval 120\ntype one two three four\n"),
                                               QStringLiteral("--screenshot"), shot});
    ASSERT_EQ(code, 0) << text.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // The widget (295 x 213), a gap, and the graph's window (the graph's
    // 230 x 105 with a margin of 22 at the sides, 11 above and below).
    EXPECT_EQ(image.size(), QSize(295 + 16 + 274, 213));
    // Cut to the rounded shapes: the corners are transparent, the middles not.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(150, 100)), 255);
    EXPECT_EQ(qAlpha(image.pixel(295 + 16 + 137, 63)), 255);
}

TEST_F(TallyhawkDesktopTest, TheMonitorGoesOnAfterLettingGoOfItsFilePages)
{
    // The pages are let go of 5 s after the start and when the widget has
    // faded out after a burst; typing afterwards runs the same code again.
    const QString shot = output.file(QStringLiteral("shot.png"));
    QProcess* monitor = start(kTallyhawk, {QStringLiteral("--root"), install.path(), QStringLiteral("--user"),
                                           QStringLiteral("Trim"), QStringLiteral("--script"),
                                           script("interval 100\ntype one two three\nwait 7500\n"
                                                  "type four five six seven\n"),
                                           QStringLiteral("--screenshot"), shot});
    auto residentFileKb = [&] {
        QFile status(QStringLiteral("/proc/%1/status").arg(monitor->processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1L;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("RssFile:"))
                return line.mid(8).trimmed().split(' ').value(0).toLong();
        return -1L;
    };
    QThread::msleep(3000);
    const long before = residentFileKb();
    QThread::msleep(3500);
    const long after = residentFileKb();
    EXPECT_GT(before, 0);
    EXPECT_LT(after, before);
    ASSERT_TRUE(monitor->waitForFinished(kTimeoutMs));
    EXPECT_EQ(monitor->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(monitor->exitCode(), 0) << monitor->readAllStandardError().toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
}

TEST_F(TallyhawkDesktopTest, AScreenshotNeedsAScriptAndAFile)
{
    const QString shot = output.file(QStringLiteral("shot.png"));
    auto [code, text] = run(kTallyhawk, {QStringLiteral("--root"), install.path(), QStringLiteral("--screenshot"), shot});
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("--screenshot needs --script"))) << text.toStdString();
    std::tie(code, text) = run(kTallyhawk, {QStringLiteral("--root"), install.path(), QStringLiteral("--screenshot")});
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("--screenshot needs a file"))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(shot));
}

TEST_F(TallyhawkDesktopTest, AnUnwritableScreenshotIsAFailure)
{
    const QString shot = output.file(QStringLiteral("missing-folder/shot.png"));
    const auto [code, text] = run(kTallyhawk, {QStringLiteral("--root"), install.path(), QStringLiteral("--user"),
                                               QStringLiteral("Shot"), QStringLiteral("--script"),
                                               script("type one\n"), QStringLiteral("--screenshot"), shot});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("could not be written"))) << text.toStdString();
}

TEST_F(TallyhawkDesktopTest, TheTrayIconAppearsInATrayHostAndOpensItsMenu)
{
    if (const QString tool = missingTool({"trayer", "xdotool", "xwininfo", "xprop"}); !tool.isEmpty())
        GTEST_SKIP() << tool.toStdString() << " is not installed (scripts/setup.sh)";
    testsupport::Xvfb xvfb;
    QString why;
    ASSERT_TRUE(xvfb.start(&why)) << why.toStdString();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(xvfb.display()));

    // The tray host at the bottom right of the 640 x 480 screen.
    QProcess* trayer = start(QStringLiteral("trayer"),
                             {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120",
                              "--height", "32", "--SetDockType", "true"});
    const QRect trayArea(640 - 120, 480 - 32, 120, 32);
    ASSERT_TRUE(waitFor([&] {
        const QList<XWindow> w = windowsOf(trayer->processId(), true);
        return !w.isEmpty();
    })) << "the tray host did not show";

    // Keys then a long pause: the monitor stays up while the test looks.
    QProcess* monitor = start(kTallyhawk, {QStringLiteral("--root"), install.path(), QStringLiteral("--user"),
                                           QStringLiteral("Tray"), QStringLiteral("--script"),
                                           script("type one two\nwait 600000\n")});
    std::optional<QRect> icon;
    ASSERT_TRUE(waitFor([&] {
        for (const XWindow& w : windowsOf(monitor->processId(), true))
            if (w.viewable && trayArea.contains(w.geometry))
                icon = w.geometry;
        return icon.has_value();
    })) << "no tray icon inside the tray host";

    QStringList shown;   // the widget and the icon
    for (const XWindow& w : windowsOf(monitor->processId(), true))
        shown << w.id;
    // A left click: the menu at the icon. Escape closes it again.
    EXPECT_TRUE(clickOpensMenu(monitor->processId(), icon->center(), 1)) << "no menu after a left click";
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(waitFor([&] { return !menuOpen(monitor->processId(), shown); })) << "the menu did not close";
    // A right click: the menu too.
    EXPECT_TRUE(clickOpensMenu(monitor->processId(), icon->center(), 3)) << "no menu after a right click";
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(waitFor([&] { return !menuOpen(monitor->processId(), shown); }));

    // While the tutor runs, a left click explains itself in a balloon and
    // opens no menu.
    QProcess tutor;
    tutor.setProcessEnvironment(env);
    tutor.start(QStringLiteral(KORVALA_HOLD_NAMED_MUTEX_EXE), {QStringLiteral("KV2004Mutex")});
    ASSERT_TRUE(tutor.waitForStarted(kTimeoutMs) && tutor.waitForReadyRead(kTimeoutMs));
    ASSERT_EQ(tutor.readLine().trimmed(), "held");
    EXPECT_FALSE(clickOpensMenu(monitor->processId(), icon->center(), 1));
    EXPECT_TRUE(newWindow(monitor->processId(), shown, true)) << "no balloon on the desktop";
    const QStringList status = run(kTallyhawk, {QStringLiteral("--status")}).second.split(u'\n');
    EXPECT_TRUE(status.contains(QStringLiteral("balloons=1"))) << status.join(u' ').toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("lastBalloon=1780"))) << status.join(u' ').toStdString();
    tutor.kill();
    tutor.waitForFinished();
}

// On a display the monitor's message boxes are real windows that wait for
// an answer. A mistyped name in the log-on window asks whether to create
// that user, and No creates nothing; where the policy prevents new users the
// warning says so. Either way the window stays for another name.
TEST_F(TallyhawkDesktopTest, AMistypedNameInTheLogOnWindowIsAnsweredOnTheScreen)
{
    if (const QString tool = missingTool({"xdotool", "xwininfo", "xprop"}); !tool.isEmpty())
        GTEST_SKIP() << tool.toStdString() << " is not installed (scripts/setup.sh)";
    testsupport::Xvfb xvfb;
    QString why;
    // Without -noreset the server starts afresh when the first monitor, its
    // last client, ends, and refuses the next one meanwhile.
    ASSERT_TRUE(xvfb.start(&why, {QStringLiteral("-noreset")})) << why.toStdString();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(xvfb.display()));
    const QByteArray samplePolicy = install.read(QStringLiteral("policy.dyn"));
    auto xdotool = [this](const QStringList& args) { return run(QStringLiteral("xdotool"), args).second.trimmed(); };
    // Keys go to the focused window; a window just shown takes them only
    // once it has the focus and has settled.
    auto focus = [&](const QString& id) {
        const bool focused = waitFor([&] {
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
            return xdotool({QStringLiteral("getwindowfocus")}) == id;
        });
        QThread::msleep(500);
        return focused;
    };

    const struct {
        const char* name;
        QByteArray policyLine;
    } cases[] = {{"the question, answered No", {}}, {"the warning of a policy without new users", "PreventNewUsers=1\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        install.write(QStringLiteral("policy.dyn"), samplePolicy + c.policyLine);
        // No user given and none stored: the log-on window proposes the login name.
        QProcess* monitor = start(kTallyhawk, {QStringLiteral("--root"), install.path()});
        QString logon;
        ASSERT_TRUE(waitFor([&] {
            logon = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                             QString::number(monitor->processId()), QStringLiteral("--name"),
                             QStringLiteral("Strikewise - Log On")})
                        .section(u'\n', 0, 0);
            return !logon.isEmpty();
        })) << "no log-on window; the monitor " << (monitor->state() == QProcess::NotRunning ? "ended with " + std::to_string(monitor->exitCode()) : std::string("runs")) << " windows " << xdotool({QStringLiteral("search"), QStringLiteral("--pid"), QString::number(monitor->processId())}).toStdString() << " and said: "
            << (monitor->readAllStandardOutput() + monitor->readAllStandardError()).toStdString();
        auto visible = [&] {
            QStringList ids;
            for (const XWindow& w : windowsOf(monitor->processId(), true))
                if (w.viewable)
                    ids << w.id;
            return ids;
        };
        const QStringList before = visible();
        ASSERT_TRUE(focus(logon));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        xdotool({QStringLiteral("type"), QStringLiteral("Mistpyed")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});

        // The box is on the screen, beside the log-on window.
        QString box;
        ASSERT_TRUE(waitFor([&] {
            for (const QString& id : visible())
                if (!before.contains(id))
                    box = id;
            return !box.isEmpty();
        })) << "no message box on the screen; the monitor said: "
            << (monitor->readAllStandardOutput() + monitor->readAllStandardError()).toStdString();
        EXPECT_EQ(xdotool({QStringLiteral("getwindowname"), box}), QStringLiteral("Korvala"));
        // Escape answers No (or closes the warning).
        ASSERT_TRUE(focus(box));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(waitFor([&] { return !visible().contains(box); })) << "the box stayed";
        EXPECT_TRUE(visible().contains(logon)) << "the log-on window closed";
        EXPECT_TRUE(QDir(install.file(QStringLiteral("Database"))).entryList({QStringLiteral("*.usr")}).isEmpty());

        // Cancel at the first start ends the program, with nobody created.
        ASSERT_TRUE(focus(logon));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(monitor->waitForFinished(kTimeoutMs));
        EXPECT_EQ(monitor->exitCode(), 0);
        EXPECT_TRUE(QDir(install.file(QStringLiteral("Database"))).entryList({QStringLiteral("*.usr")}).isEmpty());
    }
}
