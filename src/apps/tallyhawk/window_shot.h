#pragma once
// "--window-shot settings|applications|logon|exit|tray-menu|statistics[:TAB]
// FILE": a picture of one of the monitor's windows, taken from a shell
// (offscreen too). Once the window is open it is grabbed into FILE and
// closed the way that changes nothing: the settings window with its close
// button ("applications": the same window on its Applications tab), the
// log-on window with Cancel (at a first start the monitor then ends), the
// exit question with No. Then the program ends: 0, or 1 when the picture
// could not be written. The log-on window appears only when no user is given
// or stored; when it did not open, the program ends with 1 and says so.
// "tray-menu" is the tray icon as it stands, its tool tip and its menu side
// by side (a desktop shows them one at a time; offscreen has no tray). The
// statistics window of the user logged on is grabbed on its tab (heatmap,
// pairs, trend or words; heatmap when none is named) and closed.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace monitor {
class MonitorViewSignals;
}
namespace monitor::gui {
class ChooseApplicationsView;
class MonitorWindows;
class CloseDlgView;
class LogFormView;
}

namespace tallyhawk {

struct WindowShot {
    QString window;   // "settings", "applications", "logon", "exit", "tray-menu" or "statistics"
    QString tab;      // the statistics window's tab
    QString file;
};

// Takes the option out of the arguments; `error` is set when it is malformed.
std::optional<WindowShot> takeWindowShotOption(QStringList& arguments, QString* error);

struct MonitorDialogs {
    monitor::gui::ChooseApplicationsView& settings;
    monitor::gui::LogFormView& logon;
    monitor::gui::CloseDlgView& exitQuestion;
};

// Before the monitor starts: watches for the window (the log-on window
// opens during the start).
void armWindowShot(const WindowShot& shot, MonitorDialogs dialogs);
// Once the monitor runs: opens the settings window, the exit question or
// the statistics window, or grabs the tray from `windows`; `statisticsTab`
// gives the statistics window open on that tab, or null (no user, or no such
// tab).
void openForWindowShot(const WindowShot& shot, monitor::MonitorViewSignals& requests,
                       monitor::gui::MonitorWindows& windows,
                       const std::function<QWidget*(const QString& tab)>& statisticsTab);

} // namespace tallyhawk
