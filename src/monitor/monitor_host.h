#pragma once
// TIPCForm: the monitor's hidden host. It shows no window of its own (the
// monitor's windows, from monitor/gui, reach the controller as the views and
// dialogs of its MonitorEnvironment): it receives the messages of other
// processes on the monitor's endpoint, creates the controller TTrayMain and
// runs it, and turns the signals that end a session (SIGTERM, SIGHUP,
// SIGINT) and the end of the event loop into an orderly Shutdown, so that
// the logged-on user's data is stored.
#include "monitor/tray_main.h"

#include <QObject>
#include <memory>

namespace platform::ipc {
class MessageServer;
}
namespace settings {
class ErrorLog;
}
namespace workspace {
class Workspace;
}

namespace monitor {

class TerminationSignals;

class TIPCForm : public QObject {
    Q_OBJECT
public:
    // `server` receives the messages; the host owns it. The controller
    // works in `ws`, which must outlive the host.
    TIPCForm(workspace::Workspace& ws, MonitorEnvironment environment, MonitorOptions options,
             std::unique_ptr<platform::ipc::MessageServer> server, QObject* parent = nullptr);
    ~TIPCForm() override;

    // Runs the controller. The exit code when the program must end at once
    // (a second copy, a failed start); nothing when the event loop should run.
    std::optional<int> start();
    // Handles SIGTERM, SIGHUP and SIGINT from now on.
    bool catchTerminationSignals();

    TTrayMain& controller() { return *tray_; }

signals:
    // The event loop should end with this code; Shutdown has run.
    void finished(int exitCode);

private:
    void finish(int exitCode);

    settings::ErrorLog& log_;
    std::unique_ptr<platform::ipc::MessageServer> server_;
    std::unique_ptr<TTrayMain> tray_;
    TerminationSignals* signals_ = nullptr;
    bool finished_ = false;
};

} // namespace monitor
