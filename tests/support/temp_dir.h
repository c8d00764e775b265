#pragma once
// A temporary folder that lives as long as the test, with small helpers to
// place fixture bytes in it and read results back.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Absolute path of a name inside the folder (sub-folders allowed).
    QString file(const QString& name) const;
    // Writes bytes to a file inside the folder, creating sub-folders; returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Reads a whole file, or an empty array when it cannot be opened.
QByteArray readFile(const QString& path);

} // namespace testsupport
