#pragma once
// Copying a folder tree, such as the sample installation, into a temporary
// folder. Header-only and QtCore-only, so that the benchmarks use it too.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

namespace testsupport {

// Copies every file and folder below `from` into `to` (made when missing),
// replacing files of the same name. The copies are writable by their owner
// whatever the originals were, since the copy exists to be changed. False
// when a file could not be copied.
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

} // namespace testsupport
