#pragma once
// Fakes for the controller's surroundings: mutexes of other processes, a
// message sender, a program starter, and a temporary installation.
#include "analyzer/typing_analyzer.h"
#include "monitor/monitor_environment.h"
#include "platform/capture/scripted_key_source.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "support/temp_dir.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/user_current.h"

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

// Process-wide state the controller touches, replaced for one test: the
// settings objects, the current user, the typing analyzer and the difficult
// keys its analysis feeds, dialogs, texts and the autostart folder.
class MonitorWorld {
public:
    MonitorWorld()
    {
        services_->dialogs = &dialogs;
        configHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        install.write(QStringLiteral("Policy.dyn"), "[Policy]\r\n");
        QDir().mkpath(install.file(QStringLiteral("Database")));
    }
    ~MonitorWorld() { qputenv("XDG_CONFIG_HOME", configHome_); }

    QString root() const { return install.path() + u'/'; }
    QString dataFile(const QString& name) const { return install.file(QStringLiteral("Database/") + name); }

    testsupport::TempDir install;
    testsupport::TempDir config;
    platform::ScriptedDialogs dialogs;

private:
    platform::ScopedServices services_;
    settings::ScopedKVSettings kv_;
    typing_data::ScopedCurrentUser user_;
    analyzer::ScopedTypingAnalyzer analyzer_;
    typing_data::ScopedDifficultKeySets keys_;
    settings::TLocalize texts_;
    settings::ScopedLocalize useTexts_{&texts_};
    QByteArray configHome_;
};

} // namespace monitor_test
