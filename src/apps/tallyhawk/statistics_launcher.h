#pragma once
// The learner's statistics window of the monitor: opened from the tray menu
// and the widget's menu for the user logged on, read afresh each time from
// the files the monitor writes. One window at a time; asking again brings
// the open one to the front with fresh figures.
#include <QObject>
#include <memory>

namespace monitor {
class MonitorViewSignals;
}
namespace typing_stats::gui {
class StatisticsWindow;
}
namespace workspace {
class Workspace;
}

namespace tallyhawk {

class StatisticsLauncher : public QObject {
public:
    StatisticsLauncher(workspace::Workspace& ws, monitor::MonitorViewSignals& requests);
    ~StatisticsLauncher() override;

    // Opens the window for the user logged on; nothing without one.
    void open();
    // Null until opened.
    typing_stats::gui::StatisticsWindow* window() const { return window_.get(); }

private:
    workspace::Workspace& ws_;
    std::unique_ptr<typing_stats::gui::StatisticsWindow> window_;
};

} // namespace tallyhawk
