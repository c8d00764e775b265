#pragma once
// What the controller needs from outside, gathered so that tests can replace
// each part: the mutexes and messages of other processes, starting the
// tutor, the keystroke source and the log-on choice.
#include "platform/capture/key_source.h"
#include "platform/ipc/message_channel.h"
#include "platform/ipc/named_mutex.h"
#include "monitor/monitor_dialog_views.h"
#include "monitor/monitor_view.h"
#include "monitor/program_starter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class DesktopWindows;
class SessionLock;
}

namespace monitor {

struct MonitorEnvironment {
    platform::ipc::NamedMutexes* mutexes = nullptr;
    platform::ipc::MessageSender* sender = nullptr;
    ProgramStarter* starter = nullptr;
    // Creates the keystroke source once, at the first log-on; null, with a
    // message, when keystrokes cannot be observed here.
    std::function<std::unique_ptr<platform::capture::KeySource>(QString* message)> makeKeySource;
    // The log-on choice when nobody is preselected: the chosen product user,
    // or nothing when cancelled. `proposal` is the last user or the login
    // name; `forced` when the choice was asked for explicitly. Used only
    // without a log-on window (dialogs.logon): headless runs take the
    // proposal.
    std::function<std::optional<QString>(const QString& proposal, bool forced)> logonPrompt;

    // The windows; null members show nothing (headless, tests).
    MonitorViews views;
    // The other programs' windows; null: none are watched.
    platform::DesktopWindows* desktop = nullptr;
    // The session's lock state; null: never locked. Nothing is counted
    // while it is locked.
    platform::SessionLock* sessionLock = nullptr;
    // The settings window, the log-on window and the exit question. Null:
    // no settings window; the log-on prompt above; the program ends
    // without asking.
    MonitorDialogViews dialogs;

    QString installationFolder;   // empty: KORVALA_ROOT, else the program's folder
    QString programFile;          // the running program, for the autostart entry
    QStringList autostartArguments;
    QString loginName;            // the login name that the workstation keys carry
};

} // namespace monitor
