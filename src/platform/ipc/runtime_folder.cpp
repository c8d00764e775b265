/*
 * Finds or makes the folder for sockets and lock files: "korvala" under XDG_RUNTIME_DIR when that
 * is an absolute folder of this user, otherwise under the user's cache folder. The folder must be
 * a real folder owned by this user. Permissions that let others in are narrowed under the runtime
 * folder but refused under the cache fallback. isValidObjectName limits names so that files made
 * from them stay directly inside the folder.
 */
#include "platform/ipc/runtime_folder.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ipc {

namespace {

QString systemError(const QString& what, const QByteArray& path)
{
    return what + QStringLiteral(" ") + QString::fromLocal8Bit(path) + QStringLiteral(": ")
           + QString::fromLocal8Bit(std::strerror(errno));
}

enum class WiderMode { Narrow, Refuse };

// Makes sure `path` is a folder of ours that nobody else can enter.
bool ensurePrivateFolder(const QByteArray& path, WiderMode wider, QString* error)
{
    // EEXIST is accepted because the folder may already be there; lstat then checks what it is.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = systemError(QStringLiteral("Cannot create"), path);
        return false;
    }
    struct stat info {};
    // lstat, not stat, so a symbolic link in place of the folder fails the S_ISDIR test.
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
    // Example: mode 0700 passes here; 0755 has bits in 0077 and is either narrowed or refused.
    if ((info.st_mode & 0077) == 0)
        return true;
    if (wider == WiderMode::Refuse) {
        *error = QStringLiteral("The folder is open to other users (mode %1); make it private with "
                                "\"chmod 700\": ")
                     .arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'))
                 + QString::fromLocal8Bit(path);
        return false;
    }
    if (::chmod(path.constData(), 0700) != 0) {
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

QByteArray withoutTrailingSlashes(QByteArray path)
{
    // A lone "/" is kept; "/run/user/1000//" becomes "/run/user/1000".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// The user's cache folder: XDG_CACHE_HOME when absolute, else ~/.cache; the
// home folder comes from HOME, else from the password database.
QByteArray cacheHome()
{
    const QByteArray configured = qgetenv("XDG_CACHE_HOME");
    if (configured.startsWith('/'))
        return withoutTrailingSlashes(configured);
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/')) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry && entry->pw_dir ? QByteArray(entry->pw_dir) : QByteArray();
    }
    if (!home.startsWith('/'))
        return {};
    return withoutTrailingSlashes(home) + "/.cache";
}

// Creates the missing folders of an absolute path, each one private to us.
bool makePath(const QByteArray& path, QString* error)
{
    // The search starts at index 1 to skip the leading slash. For "/home/u/.cache" it makes
    // "/home", "/home/u", then the whole path, ignoring EEXIST. Folders that already exist keep
    // their modes.
    for (qsizetype slash = path.indexOf('/', 1); ; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) {
            *error = systemError(QStringLiteral("Cannot create"), part);
            return false;
        }
        if (slash < 0)
            return true;
    }
}

} // namespace

QString privateRuntimeFolder(QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QByteArray folder;
    WiderMode wider = WiderMode::Narrow;
    if (usableRuntimeDir(runtime)) {
        folder = withoutTrailingSlashes(runtime) + "/korvala";
    } else {
        const QByteArray cache = cacheHome();
        if (cache.isEmpty()) {
            why = QStringLiteral("There is no private folder for messages between programs: neither "
                                 "XDG_RUNTIME_DIR nor a home folder is known.");
            return {};
        }
        if (!makePath(cache, &why))
            return {};
        folder = cache + "/korvala";
        // Under the cache folder a "korvala" folder open to others is left as it is, and the error
        // names the chmod command instead.
        wider = WiderMode::Refuse;
    }
    if (!ensurePrivateFolder(folder, wider, &why))
        return {};
    return QFile::decodeName(folder);
}

bool isValidObjectName(const QString& name)
{
    // Example: "tutor-1.main" passes; ".hidden", "../x", any name with a slash and any name over
    // 64 characters fail.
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
