#pragma once
// What the editor tests run in: a private copy of the sample installation and
// private program-wide objects (message boxes, clock, language texts, KV
// settings, current user, difficult keys, error log), so that two sessions can
// run side by side in one test and no test sees another's state.
#include "editor_session/editor_session.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "support/temp_dir.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/user_current.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace editortest {

inline QString sampleInstallation() { return QStringLiteral(KORVALA_SOURCE_DIR "/data/install"); }

// Copies a folder tree; false when a file could not be copied.
inline bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else {
            QFile::remove(target);
            if (!QFile::copy(source, target))
                return false;
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return true;
}

// A writable copy of the sample installation in a temporary folder.
class Installation {
public:
    Installation() { ok = copyTree(sampleInstallation(), dir.path()); }
    QString path() const { return dir.path() + u'/'; }
    // A session's options that run it on this installation.
    editor::EditorSession::Options options() const
    {
        editor::EditorSession::Options options;
        options.installationFolder = path();
        return options;
    }
    QString file(const QString& name) const { return dir.file(name); }
    QByteArray errorLog() const { return testsupport::readFile(dir.file(QStringLiteral("Errors.log"))); }
    void removeCourses() const
    {
        for (const QString& name : QDir(dir.file(QStringLiteral("lessons"))).entryList({QStringLiteral("*.cnt")}))
            QFile::remove(dir.file(QStringLiteral("lessons/") + name));
    }

    testsupport::TempDir dir;
    bool ok = false;
};

// The program-wide objects a session fills, private to one test (or to one of
// two sessions in a test: create the second environment after the first).
class Environment {
public:
    Environment()
    {
        services_->dialogs = &dialogs;
        services_->clock = &clock;
        clock.setNow(46139.5);   // 2026-04-27 12:00
        previousLog_ = settings::setErrorLog(&log);
    }
    ~Environment()
    {
        settings::setErrorLog(previousLog_);
        QDir::setCurrent(savedFolder_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    platform::ScriptedDialogs dialogs;
    platform::FakeClock clock;
    settings::ErrorLog log;

private:
    QString savedFolder_ = QDir::currentPath();
    platform::ScopedServices services_;
    settings::TLocalize texts_;
    settings::ScopedLocalize localize_{&texts_};
    settings::ScopedKVSettings kv_;
    typing_data::ScopedCurrentUser user_;
    typing_data::ScopedDifficultKeySets keys_;
    settings::ErrorLog* previousLog_ = nullptr;
};

} // namespace editortest
