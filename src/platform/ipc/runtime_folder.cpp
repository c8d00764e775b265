#include "platform/ipc/runtime_folder.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ipc {

namespace {

QString systemError(const QString& what, const QByteArray& path)
{
    return what + QStringLiteral(" ") + QString::fromLocal8Bit(path) + QStringLiteral(": ")
           + QString::fromLocal8Bit(std::strerror(errno));
}

// Makes sure `path` is a folder of ours that nobody else can enter.
bool ensurePrivateFolder(const QByteArray& path, QString* error)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = systemError(QStringLiteral("Cannot create"), path);
        return false;
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        *error = systemError(QStringLiteral("Cannot examine"), path);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        *error = QStringLiteral("Not a folder: ") + QString::fromLocal8Bit(path);
        return false;
    }
    if (info.st_uid != ::getuid()) {
        *error = QStringLiteral("The folder belongs to another user: ") + QString::fromLocal8Bit(path);
        return false;
    }
    if ((info.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        *error = systemError(QStringLiteral("Cannot make private"), path);
        return false;
    }
    return true;
}

// XDG_RUNTIME_DIR is used only when it is an absolute folder of this user.
bool usableRuntimeDir(const QByteArray& dir)
{
    if (dir.isEmpty() || !dir.startsWith('/'))
        return false;
    struct stat info {};
    return ::stat(dir.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

} // namespace

QString privateRuntimeFolder(QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QByteArray folder;
    if (usableRuntimeDir(runtime)) {
        folder = runtime;
        while (folder.size() > 1 && folder.endsWith('/'))
            folder.chop(1);
        folder += "/korvala";
    } else {
        folder = "/tmp/korvala-" + QByteArray::number(quint64(::getuid()));
    }
    if (!ensurePrivateFolder(folder, &why))
        return {};
    return QFile::decodeName(folder);
}

bool isValidObjectName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64 || name.startsWith(u'.'))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
                        || u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace platform::ipc
