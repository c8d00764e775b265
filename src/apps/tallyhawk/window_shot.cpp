/*
 * Takes a picture of one of the monitor's windows for a command-line option, then ends the program
 * with the result. takeWindowShotOption parses the option and removes it from the arguments.
 * armWindowShot runs before the monitor starts and sets timers that poll for a dialog, grab it
 * once it is visible and close it. openForWindowShot runs once the monitor is up and queues a
 * zero-delay task that opens the window or draws the tray picture, then exits. The polled grab
 * reports to that task through two file-level flags, shotResult and shotTaken.
 */
#include "window_shot.h"

#include "desktop_session.h"
#include "monitor/gui/choose_applications.h"
#include "monitor/gui/close_dlg.h"
#include "monitor/gui/log_form.h"
#include "monitor/gui/monitor_windows.h"
#include "monitor/gui/tray_icon.h"
#include "monitor/monitor_view.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace tallyhawk {

namespace {

constexpr int kPollMs = 20;
// Exit status of the polled grab: 0 when saved, 1 when not, and 0 while no grab has happened.
// shotTaken records whether a grab happened at all.
int shotResult = 0;
bool shotTaken = false;

bool saveGrab(QWidget& window, const QString& file)
{
    QString error;
    if (saveScreenshot(window.grab().toImage(), file, &error))
        return true;
    std::fprintf(stderr, "tallyhawk: %s\n", error.toLocal8Bit().constData());
    return false;
}

// Polls until `window()` gives an open window, then grabs and closes it.
void whenVisible(std::function<QWidget*()> window, std::function<void(QWidget&)> close, const QString& file,
                 std::function<void(QWidget&)> prepare = {})
{
    // Parented to the application object so it outlives the caller. It deletes itself after the
    // one tick that finds the window.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(kPollMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, window, close, file, prepare] {
        QWidget* w = window();
        if (!w || !w->isVisible())
            return;
        // The timer is stopped before the grab, so a later tick cannot grab or close the window a
        // second time. prepare runs before the grab, so the picture shows its changes.
        timer->stop();
        timer->deleteLater();
        if (prepare)
            prepare(*w);
        shotTaken = true;
        // Both flags are set before close runs, because some close callbacks, such as the log-on
        // one, read shotResult.
        shotResult = saveGrab(*w, file) ? 0 : 1;
        close(*w);
    });
    timer->start();
}

// The tray icon at 48 px, its tool tip under it, and the menu beside them.
QImage trayPicture(monitor::gui::TrayIcon& tray)
{
    QMenu& menu = *tray.menu();
    menu.ensurePolished();
    menu.adjustSize();
    const QImage menuImage = menu.grab().toImage();
    const QPalette palette = menu.palette();
    const QString tip = tray.icon().toolTip();
    const QFontMetrics metrics(menu.font());
    constexpr int kMargin = 8, kIcon = 48;
    // The left column holds the icon and the tool tip, and the menu starts where it ends. Example:
    // a 120 px tip gives left = 120 + 2 × 8 = 136. The height fits the taller of the menu and the
    // icon with its margins and one line of text.
    const int left = std::max(kIcon, metrics.horizontalAdvance(tip)) + 2 * kMargin;
    QImage image(left + menuImage.width(), std::max(menuImage.height(), kIcon + 2 * kMargin + metrics.height()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.drawPixmap(kMargin, kMargin, tray.icon().icon().pixmap(kIcon, kIcon));
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setFont(menu.font());
    painter.drawText(kMargin, kMargin + kIcon + metrics.ascent() + 4, tip);
    painter.drawImage(left, 0, menuImage);
    return image;
}

} // namespace

std::optional<WindowShot> takeWindowShotOption(QStringList& arguments, QString* error)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--window-shot"));
    if (at < 0)
        return std::nullopt;
    const QString named = arguments.value(at + 1);
    const QString file = arguments.value(at + 2);
    // The option and up to two values are removed even when they prove malformed. The min keeps
    // the count inside the list when the option is near its end.
    arguments.remove(at, std::min<qsizetype>(3, arguments.size() - at));
    const QString window = named.section(u':', 0, 0);
    const QString tab = named.section(u':', 1);
    const QStringList windows{QStringLiteral("settings"), QStringLiteral("applications"), QStringLiteral("logon"),
                              QStringLiteral("exit"), QStringLiteral("tray-menu"), QStringLiteral("statistics")};
    // A file starting with '-' counts as another option, not a file name. Only statistics accepts
    // a ':TAB' part, and the tab name is not checked here.
    if (!windows.contains(window) || (!tab.isEmpty() && window != u"statistics") || file.isEmpty() ||
        file.startsWith(u'-')) {
        *error = QStringLiteral(
            "--window-shot needs settings, applications, logon, exit or tray-menu (or statistics:TAB), and a file.");
        return std::nullopt;
    }
    return WindowShot{window, tab.isEmpty() && window == u"statistics" ? QStringLiteral("heatmap") : tab, file};
}

void armWindowShot(const WindowShot& shot, MonitorDialogs dialogs)
{
    if (shot.window == u"settings" || shot.window == u"applications") {
        const bool applications = shot.window == u"applications";
        // The init-captures bind to the views the struct refers to, not to the by-value dialogs
        // copy, so they stay usable after this function returns.
        whenVisible([&s = dialogs.settings]() -> QWidget* { return s.window(); },
                    [](QWidget& w) { w.close(); }, shot.file, [applications](QWidget& w) {
                        if (applications) {
                            QTabWidget* tabs = static_cast<monitor::gui::TChooseApplications&>(w).tabs();
                            tabs->setCurrentIndex(tabs->count() - 2);   // the tab before "About"
                        }
                    });
    } else if (shot.window == u"tray-menu" || shot.window == u"statistics") {
        // Taken in openForWindowShot, once the monitor runs.
    } else if (shot.window == u"logon") {
        whenVisible([&l = dialogs.logon]() -> QWidget* { return l.window(); },
                    [](QWidget& w) {
                        static_cast<monitor::gui::TLogForm&>(w).reject();
                        // Rejecting lets the start go on. If the grab failed, the event loop is
                        // told to end with status 1.
                        if (shotResult != 0)
                            QCoreApplication::exit(shotResult);
                    },
                    shot.file);
    } else {
        whenVisible([&e = dialogs.exitQuestion]() -> QWidget* { return e.window(); },
                    [](QWidget& w) { static_cast<monitor::gui::TCloseDlg&>(w).noButton()->click(); }, shot.file);
    }
}

void openForWindowShot(const WindowShot& shot, monitor::MonitorViewSignals& requests,
                       monitor::gui::MonitorWindows& windows,
                       const std::function<QWidget*(const QString& tab)>& statisticsTab)
{
    if (shot.window == u"statistics") {
        // Zero-delay tasks run once the event loop runs. With requests as their context, they are
        // dropped if it is destroyed first.
        QTimer::singleShot(0, &requests, [statisticsTab, shot] {
            QWidget* window = statisticsTab(shot.tab);
            if (!window) {
                std::fprintf(stderr, "tallyhawk: the statistics window did not open on the tab %s: no user is "
                                     "logged on, the user's figures could not be read, or there is no such tab.\n",
                             shot.tab.toLocal8Bit().constData());
                QCoreApplication::exit(1);
                return;
            }
            const int result = saveGrab(*window, shot.file) ? 0 : 1;
            window->close();
            QCoreApplication::exit(result);
        });
        return;
    }
    if (shot.window == u"tray-menu") {
        QTimer::singleShot(0, &requests, [&windows, file = shot.file] {
            QString error;
            // Drawn from the tray's menu and icon rather than grabbed from an open window.
            const bool saved = saveScreenshot(trayPicture(windows.tray()), file, &error);
            if (!saved)
                std::fprintf(stderr, "tallyhawk: %s\n", error.toLocal8Bit().constData());
            QCoreApplication::exit(saved ? 0 : 1);
        });
        return;
    }
    if (shot.window == u"logon") {
        // It opens during the start, when it is needed at all; with a user
        // given or preselected it never does, and waiting would be for ever.
        QTimer::singleShot(0, &requests, [] {
            // shotTaken tells whether the polled grab ran during the start. If it did not, the
            // exit status becomes 1.
            if (!shotTaken) {
                std::fprintf(stderr, "tallyhawk: the log-on window did not open: a user was given or is "
                                     "preselected, or one is logged on already.\n");
                shotResult = 1;
            }
            QCoreApplication::exit(shotResult);
        });
        return;
    }
    QTimer::singleShot(0, &requests, [&requests, window = shot.window] {
        // The signal is emitted directly and shotResult is read only after the emit returns. The
        // exit status therefore reflects the grab only if the grab has run by then.
        if (window == u"settings" || window == u"applications")
            emit requests.settingsRequested();
        else
            emit requests.exitRequested();
        QCoreApplication::exit(shotResult);
    });
}

} // namespace tallyhawk
