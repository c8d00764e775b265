/*
 * Decides at start-up which folder serves as the installation. On a packaged program's first run
 * it copies the shipped sample tree into the user's data folder. prepareInstallation reads only
 * the StartEnvironment it is given, and tests folders with holdsInstallation. The sample is copied
 * by copyTree into a QTemporaryDir beside the target, which is renamed into place only once
 * complete. adoptInstallationFolder runs this for the current process and passes the chosen folder
 * on through KORVALA_ROOT.
 */
#include "program_settings/first_start.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace program_settings {

namespace {

QString userDataHome(const StartEnvironment& env)
{
    // A relative XDG_DATA_HOME is ignored, as every desktop program ignores it.
    if (!env.xdgDataHome.isEmpty() && QDir::isAbsolutePath(env.xdgDataHome))
        return env.xdgDataHome;
    // With neither a usable XDG_DATA_HOME nor HOME there is no data folder, and
    // prepareInstallation turns the empty result into an error.
    if (env.home.isEmpty())
        return {};
    return env.home + QStringLiteral("/.local/share");
}

// Copies the tree below `from` into the existing folder `to`. Files shipped
// read-only under /usr become writable for their user: the author edits them.
bool copyTree(const QString& from, const QString& to, QString& why)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // relativeFilePath keeps the sample's layout: <from>/lessons/a.txt becomes
        // <to>/lessons/a.txt.
        const QString target = to + u'/' + source.relativeFilePath(path);
        if (info.isSymLink()) {
            continue;   // the sample has none; a planted one is not followed
        } else if (info.isDir()) {
            if (!QDir().mkpath(target)) {
                why = QStringLiteral("cannot create ") + target;
                return false;
            }
        } else if (info.isFile()) {
            // QFile::copy refuses to overwrite an existing file, so a name already present fails
            // the whole copy.
            if (!QFile::copy(path, target)) {
                why = QStringLiteral("cannot copy ") + path + QStringLiteral(" to ") + target;
                return false;
            }
            // A failure to change the permissions is ignored; the copied file still counts.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return true;
}

} // namespace

StartEnvironment startEnvironmentOfThisProcess(const QString& programFolder)
{
    // Unset variables come back empty, which the decision treats as absent.
    return {qEnvironmentVariable("KORVALA_ROOT"), qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"),
            programFolder};
}

bool holdsInstallation(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    // Both are required: an entry named lessons, and at least one file matching language.*.
    return dir.exists(QStringLiteral("lessons"))
           && !dir.entryList({QStringLiteral("language.*")}, QDir::Files).isEmpty();
}

QString shippedSampleFolder(const QString& programFolder)
{
    // cleanPath folds the "..": a program in /usr/bin gives /usr/share/korvala.
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/korvala"));
}

InstallationPlace prepareInstallation(const StartEnvironment& env)
{
    // An empty InstallationPlace has no folder and no error, so the caller keeps its own look-up
    // rules and shows nothing.
    if (!env.korvalaRoot.isEmpty() || holdsInstallation(env.programFolder))
        return {};
    const QString sample = shippedSampleFolder(env.programFolder);
    if (!holdsInstallation(sample))
        return {};   // not an installed program (a build folder): the old rules and their messages
    const QString dataHome = userDataHome(env);
    if (dataHome.isEmpty())
        return {QString(), QString(), QStringLiteral("Neither XDG_DATA_HOME nor HOME is set, so there is no folder for "
                                                     "your copy of the installation.")};
    const QString target = dataHome + QStringLiteral("/korvala");
    // An earlier start already made the copy; it is used as is, with copiedFrom empty because
    // nothing was copied now.
    if (holdsInstallation(target))
        return {target, QString(), QString()};

    const QFileInfo existing(target);
    // Only a missing target or an empty directory may be replaced; a file or a non-empty folder is
    // left for the user to move.
    if (existing.exists() && !(existing.isDir() && QDir(target).isEmpty()))
        return {QString(), QString(),
                QStringLiteral("The folder %1 exists but holds no installation. Move it away, and the sample "
                               "installation will be copied there at the next start.")
                    .arg(target)};
    if (!QDir().mkpath(dataHome))
        return {QString(), QString(), QStringLiteral("Cannot create the folder %1.").arg(dataHome)};

    // The copy is built in dataHome, the target's own parent, under a name whose XXXXXX part
    // QTemporaryDir fills in; it is deleted when `copy` goes out of scope unless auto-removal is
    // turned off.
    QTemporaryDir copy(dataHome + QStringLiteral("/korvala.copy-XXXXXX"));
    QString why;
    if (!copy.isValid())
        why = QStringLiteral("cannot create a folder in ") + dataHome;
    else if (copyTree(sample, copy.path(), why)) {
        // An empty folder left by someone else would block the rename.
        if (existing.exists())
            QDir().rmdir(target);
        if (QDir().rename(copy.path(), target)) {
            // The tree now lives at the target; without this the QTemporaryDir destructor would
            // delete the fresh installation.
            copy.setAutoRemove(false);
            return {target, sample, QString()};
        }
        why = QStringLiteral("cannot rename ") + copy.path() + QStringLiteral(" to ") + target;
    }
    // Every failed step ends here, with `why` naming it; a partial copy is removed together with
    // `copy`.
    return {QString(), QString(),
            QStringLiteral("The sample installation could not be copied to %1: %2.").arg(target, why)};
}

} // namespace program_settings

namespace program_settings {

QString adoptInstallationFolder(const QString& programFolder)
{
    const InstallationPlace place = prepareInstallation(startEnvironmentOfThisProcess(programFolder));
    // Only a decided folder is exported; on an error, or when the program's own rules apply,
    // KORVALA_ROOT stays as it was.
    if (!place.folder.isEmpty())
        qputenv("KORVALA_ROOT", QFile::encodeName(place.folder));
    return place.error;
}

} // namespace program_settings
