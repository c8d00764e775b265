/*
 * Builds the controller from the workspace, environment and options, runs it in start() and opens
 * the message endpoint only once it is running. The end request, a termination signal, the end of
 * the event loop and destruction each lead to the controller's Shutdown. finish() runs once and
 * reports the controller's own exit code when it has one, else the code it was given.
 */
#include "monitor/monitor_host.h"

#include "monitor/monitor_names.h"
#include "monitor/termination_signals.h"
#include "platform/ipc/message_channel.h"
#include "settings/error_log.h"
#include "workspace/workspace.h"

#include <QCoreApplication>

namespace monitor {

TIPCForm::TIPCForm(workspace::Workspace& ws, MonitorEnvironment environment, MonitorOptions options,
                   std::unique_ptr<platform::ipc::MessageServer> server, QObject* parent)
    : QObject(parent), log_(ws.log), server_(std::move(server)),
      tray_(std::make_unique<TTrayMain>(ws, std::move(environment), std::move(options)))
{
    setObjectName(names::kHostCaption);
    // Queued, so finish runs from the event loop after the controller's emitting code has
    // returned, not in the middle of it.
    connect(tray_.get(), &TTrayMain::endRequested, this, &TIPCForm::finish, Qt::QueuedConnection);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { tray_->Shutdown(); });
}

TIPCForm::~TIPCForm()
{
    if (server_)
        server_->close();
    tray_->Shutdown();
}

std::optional<int> TIPCForm::start()
{
    switch (tray_->Run()) {
    case TTrayMain::RunResult::SecondCopy:
        return 0;
    case TTrayMain::RunResult::Ended:
        tray_->Shutdown();
        // An end without a code of its own counts as a failure: 1.
        return tray_->exitCode().value_or(1);
    case TTrayMain::RunResult::Running:
        break;
    }
    QString error;
    // Listening starts only after Run reported Running, so a second copy or a failed start never
    // claims the endpoint.
    if (server_ && !server_->listen(names::kEndpoint, [this](const platform::ipc::Message& m) {
            return tray_->OnMessage(m);
        }, &error)) {
        // Without the endpoint the tutor cannot reach the monitor; the
        // monitor still observes typing, so it goes on.
        log_.logError(0, QStringLiteral("Messages cannot be received: ") + error);
    }
    return std::nullopt;
}

bool TIPCForm::catchTerminationSignals()
{
    // Created once and owned by the host; a later call only installs the handlers again.
    if (!signals_) {
        signals_ = new TerminationSignals(this);
        // A signal asks for code 0, which the controller's own exit code overrides in finish.
        connect(signals_, &TerminationSignals::received, this, [this](int) { finish(0); });
    }
    return signals_->install();
}

void TIPCForm::finish(int exitCode)
{
    // An end request and a signal may both arrive; only the first one stores and emits.
    if (finished_)
        return;
    finished_ = true;
    if (server_)
        server_->close();
    tray_->Shutdown();
    emit finished(tray_->exitCode().value_or(exitCode));
}

} // namespace monitor
