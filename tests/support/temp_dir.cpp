/*
 * Wraps a QTemporaryDir, which is removed together with the object, and resolves names inside it
 * for writing and reading fixture files.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

// QTemporaryDir replaces XXXXXX with a unique suffix, so parallel tests get separate folders.
TempDir::TempDir() : dir_(QDir::tempPath() + "/korvala-test-XXXXXX") {}

QString TempDir::file(const QString& name) const { return dir_.filePath(name); }

QString TempDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString p = file(name);
    // Creates the parent folders of names such as "a/b.txt" before the file is opened.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // If the file cannot be opened, nothing is written, but the path is still returned.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return p;
}

QByteArray TempDir::read(const QString& name) const { return readFile(file(name)); }

bool TempDir::exists(const QString& name) const { return QFileInfo::exists(file(name)); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace testsupport
