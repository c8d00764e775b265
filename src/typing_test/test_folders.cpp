/*
 * Chooses and prepares the folder that new tests are written to. newTestFolder keeps the
 * custom-story folder only when it is a local path outside /usr and /opt that this process may
 * write into; otherwise it returns the per-user folder from perUserTestFolder. ensureTestFolder
 * then creates the chosen folder. The write check looks at the nearest existing ancestor, because
 * the folder itself may not exist yet.
 */
#include "typing_test/test_folders.h"

#include "typing_test/typing_test.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace typing_test {

namespace {

// The nearest folder that exists on the way up from `path`.
QString nearestExisting(const QString& path)
{
    // Walks up parent by parent; at the root the parent equals the path, so the loop ends with an
    // empty result when nothing on the way exists.
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo(current).exists()) {
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            return {};
        current = parent;
    }
    return current;
}

bool writableByUser(const QString& folder)
{
    const QString existing = nearestExisting(folder);
    // A file standing where a folder is expected makes the folder unwritable.
    if (existing.isEmpty() || !QFileInfo(existing).isDir())
        return false;
    // access() asks the kernel with this process's own user and groups.
    return ::access(QFile::encodeName(existing).constData(), W_OK | X_OK) == 0;
}

bool underPackageFolder(const QString& folder)
{
    // The trailing '/' makes "/usr" itself match while "/usrx/a" does not.
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + u'/';
    return path.startsWith(QLatin1String("/usr/")) || path.startsWith(QLatin1String("/opt/"));
}

} // namespace

QString perUserTestFolder(const QProcessEnvironment& environment)
{
    QString data = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // The XDG rule: a relative value is invalid and is ignored.
    if (data.isEmpty() || QDir::isRelativePath(data)) {
        const QString home = environment.value(QStringLiteral("HOME"));
        if (home.isEmpty())
            return {};
        // Used when XDG_DATA_HOME is unset, empty or relative.
        data = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(data + QStringLiteral("/Korvala12/TestTexts"));
}

bool ensureTestFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    // An existing file that is not a folder gives false without any attempt to create it.
    if (info.exists())
        return info.isDir();
    return QDir().mkpath(folder);
}

QString newTestFolder(const QString& customStoryPath, const QString& perUserFolder)
{
    // Empty and web paths fall back without touching the file system.
    if (customStoryPath.isEmpty() || isWebFolder(customStoryPath) || underPackageFolder(customStoryPath) || !writableByUser(customStoryPath))
        return perUserFolder;
    return customStoryPath;
}

QString cannotCreateTestFolderMessage(const QString& folder)
{
    return QStringLiteral("Unable to create the custom test folder.\n\nExpected location: %1\n\n"
                          "Please check folder permissions and try again.")
        .arg(folder);
}

} // namespace typing_test
