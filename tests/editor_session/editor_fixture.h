#pragma once
// What the editor tests run in: a private copy of the sample installation and
// private program-wide objects (message boxes, clock, language texts, KV
// settings, current user, difficult keys, error log), so that two sessions can
// run side by side in one test and no test sees another's state.
#include "editor_session/editor_session.h"
#include "support/copy_tree.h"
#include "support/isolation.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace editortest {

inline QString sampleInstallation() { return QStringLiteral(KORVALA_SOURCE_DIR "/data/install"); }

// A writable copy of the sample installation in a temporary folder.
class Installation {
public:
    Installation() { ok = testsupport::copyTree(sampleInstallation(), dir.path()); }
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
        isolation_.useFakeClock();
        clock.setNow(46139.5);   // 2026-04-27 12:00
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    testsupport::Isolation isolation_;

public:
    platform::ScriptedDialogs& dialogs = isolation_.dialogs;
    platform::FakeClock& clock = isolation_.clock;
    settings::ErrorLog& log = isolation_.log;
};

} // namespace editortest
