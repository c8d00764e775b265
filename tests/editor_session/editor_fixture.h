#pragma once
// What the editor tests run in: a private copy of the sample installation and
// private program-wide objects (message boxes, clock, language texts, KV
// settings, current user, difficult keys, error log), so that two sessions can
// run side by side in one test and no test sees another's state.
#include "editor_session/editor_session.h"
#include "fileio/byte_stream.h"
#include "support/copy_tree.h"
#include "support/test_workspace.h"
#include "support/temp_dir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace editortest {

inline QString sampleInstallation() { return QStringLiteral(KORVALA_SOURCE_DIR "/data/install"); }

// A writable copy of the sample installation in a temporary folder, or in
// a folder `below` it (so that names such as "..\\..\\aicc\\" stay inside).
class Installation {
public:
    explicit Installation(const QString& below = QString())
        : below_(below.isEmpty() ? QString() : below + u'/')
    {
        ok = testsupport::copyTree(sampleInstallation(), path());
    }
    QString path() const { return dir.path() + u'/' + below_; }
    // A session's options that run it on this installation.
    editor_session::EditorSession::Options options() const
    {
        editor_session::EditorSession::Options options;
        options.installationFolder = path();
        return options;
    }
    QString file(const QString& name) const { return path() + name; }
    QByteArray errorLog() const { return testsupport::readFile(file(QStringLiteral("Errors.log"))); }
    void removeCourses() const
    {
        for (const QString& name : QDir(file(QStringLiteral("lessons"))).entryList({QStringLiteral("*.cnt")}))
            QFile::remove(file(QStringLiteral("lessons/") + name));
    }

    testsupport::TempDir dir;
    bool ok = false;

private:
    QString below_;
};

// The program-wide objects a session fills, private to one test (or to one of
// two sessions in a test: create the second environment after the first).
class Environment {
public:
    Environment()
    {
        isolation_.withFakeClock();
        clock.setNow(46139.5);   // 2026-04-27 12:00
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    testsupport::TestWorkspace isolation_;

public:
    workspace::Workspace& ws = isolation_.ws;
    platform::ScriptedDialogs& dialogs = isolation_.dialogs;
    platform::FakeClock& clock = isolation_.clock;
    settings::ErrorLog& log = isolation_.log;
};

// A stream whose writes all fail: a course file that cannot be written.
class FailingStream : public fileio::ByteStream {
public:
    qint64 read(char*, qint64) override { return -1; }
    qint64 write(const char*, qint64) override { return -1; }
    bool seek(qint64) override { return true; }
    qint64 pos() const override { return 0; }
    qint64 size() const override { return 0; }
};

// The text of lesson `lesson` (1-based) of a course file, from its
// "begin chapter" up to its "end chapter"; empty when there is no such lesson.
inline QByteArray lessonBlock(const QByteArray& course, int lesson)
{
    qsizetype from = -1;
    for (int i = 0; i < lesson; ++i)
        from = course.indexOf("begin chapter", from + 1);
    return from < 0 ? QByteArray() : course.mid(from, course.indexOf("end chapter", from) - from);
}

} // namespace editortest
