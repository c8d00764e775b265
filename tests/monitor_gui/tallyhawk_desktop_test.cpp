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
};

class TallyhawkDesktopTest : public ::testing::Test {
protected:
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
            windows << w;
        }
        return windows;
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
    // The widget (295 x 213), a gap, and the graph's window (340 x 170).
    EXPECT_EQ(image.size(), QSize(295 + 16 + 340, 213));
    // Cut to the rounded shapes: the corners are transparent, the middles not.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(150, 100)), 255);
    EXPECT_EQ(qAlpha(image.pixel(295 + 16 + 170, 85)), 255);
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
    for (const char* tool : {"trayer", "xdotool", "xwininfo"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh)";
    if (!testsupport::Xvfb::installed())
        GTEST_SKIP() << "Xvfb is not installed";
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

    QStringList before;
    for (const XWindow& w : windowsOf(monitor->processId(), true))
        before << w.id;
    const QPoint centre = icon->center();
    ASSERT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(centre.x()),
                                             QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("3")})
                  .first,
              0);
    // The menu: a window of the monitor that was not there before, tall
    // enough for its entries, and on the screen.
    EXPECT_TRUE(waitFor([&] {
        for (const XWindow& w : windowsOf(monitor->processId(), true))
            if (w.viewable && !before.contains(w.id) && w.geometry.height() > 5 * 16
                && QRect(0, 0, 640, 480).contains(w.geometry))
                return true;
        return false;
    })) << "the menu did not open";
}
