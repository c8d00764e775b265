#pragma once
// Fakes for the controller's surroundings: mutexes of other processes, a
// message sender, a program starter, and a temporary installation.
#include "monitor/monitor_environment.h"
#include "platform/capture/scripted_key_source.h"
#include "support/test_workspace.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QSet>

namespace monitor_test {

class FakeMutexes : public platform::ipc::NamedMutexes {
public:
    QSet<QString> heldByOthers;
    QSet<QString> ours;

    Outcome create(const QString& name, QString* = nullptr) override
    {
        if (heldByOthers.contains(name) || ours.contains(name))
            return Outcome::AlreadyExists;
        ours.insert(name);
        return Outcome::Created;
    }
    void release(const QString& name) override { ours.remove(name); }
    bool exists(const QString& name) override { return heldByOthers.contains(name) || ours.contains(name); }
};

class FakeSender : public platform::ipc::MessageSender {
public:
    QList<platform::ipc::Message> sent;
    platform::ipc::SendResult send(const QString&, const platform::ipc::Message& message, int) override
    {
        sent << message;
        platform::ipc::SendResult r;
        r.status = platform::ipc::SendResult::Delivered;
        return r;
    }
};

class FakeStarter : public monitor::ProgramStarter {
public:
    struct Call {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Call> calls;
    int result = kStarted;
    int start(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        calls << Call{program, arguments, folder};
        return result;
    }
};

// What the controller works in, fresh for one test: the shared isolation
// (its workspace with settings objects, learner, typing analyzer, difficult
// keys, dialogs and texts, and the autostart folder under its private XDG
// config folder) and a monitor installation in a temporary folder.
class MonitorWorld {
public:
    MonitorWorld()
    {
        install.write(QStringLiteral("Policy.dyn"), "[Policy]\r\n");
        QDir().mkpath(install.file(QStringLiteral("Database")));
    }

    QString root() const { return install.path() + u'/'; }
    QString dataFile(const QString& name) const { return install.file(QStringLiteral("Database/") + name); }

    // Before the isolation, so that a user still logged on is written back
    // while the installation exists.
    testsupport::TempDir install;

private:
    testsupport::TestWorkspace isolation_;

public:
    platform::ScriptedDialogs& dialogs = isolation_.dialogs;
    // The workspace the controller under test is given.
    workspace::Workspace& ws = isolation_.ws;
};

} // namespace monitor_test
