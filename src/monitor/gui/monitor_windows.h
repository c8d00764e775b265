#pragma once
// The monitor's windows as the controller's views: the speed widget, the
// host window with the speed graph, the tray icon and the recommendation
// window, with the user's clicks passed on as the controller's requests.
// The recommendation window is made only when it is first shown.
#include "monitor/monitor_view.h"

#include <memory>

namespace monitor::gui {

class GraphWindow;
class TInfoOnTop;
class TNotifyForm;
class TrayIcon;

class MonitorWindows {
public:
    // `requests` must outlive the windows.
    explicit MonitorWindows(MonitorViewSignals& requests);
    ~MonitorWindows();
    MonitorWindows(const MonitorWindows&) = delete;
    MonitorWindows& operator=(const MonitorWindows&) = delete;

    MonitorViews views();

    TInfoOnTop& widget() { return *widget_; }
    GraphWindow& graphWindow() { return *graph_; }
    TrayIcon& tray() { return *tray_; }
    // Null until the window was first shown.
    TNotifyForm* notifyForm() { return notify_.get(); }

private:
    class WidgetAdapter;
    class GraphAdapter;
    class NotifyAdapter;

    MonitorViewSignals& requests_;
    std::unique_ptr<TInfoOnTop> widget_;
    std::unique_ptr<GraphWindow> graph_;
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<TNotifyForm> notify_;
    std::unique_ptr<WidgetAdapter> widgetView_;
    std::unique_ptr<GraphAdapter> graphView_;
    std::unique_ptr<NotifyAdapter> notifyView_;
};

} // namespace monitor::gui
