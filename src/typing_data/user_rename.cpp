/*
 * Carries out user renames as journaled steps. beginRename writes and syncs a held record.
 * completeRename then moves the settings file and sets its names, moves the companion, typed-text
 * and statistics files, updates the index, and only then deletes the record. Every step checks
 * whether it has already happened, so FinishInterruptedRenames can run completeRename again on
 * records no program holds. When the settings file has not moved yet, it undoes the rename
 * instead. Directory syncs after the record is created and removed keep those steps durable across
 * a crash.
 */
#include "typing_data/user_rename.h"

#include "platform/paths.h"
#include "platform/shared_file.h"
#include "settings/dynamic_settings.h"
#include "settings/error_log.h"
#include "typing_data/transliterate.h"
#include "typing_data/user_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace typing_data {

namespace {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileShare;
using platform::OpenOutcome;
using platform::SharedFile;

const QString kRecordSuffix = QStringLiteral(".renaming");
// Closes a record: one that does not end so was cut short while written,
// before anything moved.
const QByteArray kRecordEnd = QByteArrayLiteral("end\n");

// The companion files that follow the settings file (typed-text files
// ".TT" + n are found by listing). The statistics file is not among them: it
// is written anew under the new name before anything moves.
const QStringList kMoved = {QStringLiteral(".SET"), QStringLiteral(".json")};

// std::rename replaces an existing target on POSIX, which QFile::rename refuses to do.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void syncFolder(const QString& folder)
{
    // Syncing the directory makes creations, renames and removals in it durable. Failures are
    // ignored.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool exists(const QString& path) { return QFileInfo::exists(path); }
// A file that is already absent counts as removed, which keeps repeated steps succeeding.
bool removeIfThere(const QString& path) { return !exists(path) || QFile::remove(path); }

// Values are percent-encoded so that an "=" or a newline in a name stays within its line.
QByteArray encode(const RenameRecord& r)
{
    QByteArray out;
    const auto field = [&](const char* name, const QString& value) {
        out += QByteArray(name) + '=' + value.toUtf8().toPercentEncoding() + '\n';
    };
    field("old", r.oldBase);
    field("new", r.newBase);
    field("name", r.newName);
    field("group", QString::number(r.group));
    return out + kRecordEnd;
}

// Lines without "=" (the "end" line and blanks) are skipped and unknown names are ignored. A group
// that is not a number becomes 0. A record whose file names IsSafeUserFileName rejects is treated
// like one cut short.
bool decode(const QByteArray& bytes, RenameRecord* r)
{
    if (!bytes.endsWith(kRecordEnd))
        return false;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name = line.left(eq);
        const QString value = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(eq + 1)));
        if (name == "old")
            r->oldBase = value;
        else if (name == "new")
            r->newBase = value;
        else if (name == "name")
            r->newName = value;
        else if (name == "group")
            r->group = value.toInt();
    }
    return IsSafeUserFileName(r->oldBase) && IsSafeUserFileName(r->newBase);
}

// The settings file `usr` carries the given names (it is found by them).
bool setNames(const QString& usr, const QString& fileName, const QString& displayName)
{
    // When both names already match, it closes without writing, so a repeated rename does no work
    // here. Success is taken as Close returning 2.
    settings::TDynamicSettings user;
    if (user.SetFileSettings(usr, -1) != 1 || user.LoadSetting() != 1)
        return false;
    if (user.GetSettingSS(QStringLiteral("UserName")) == fileName
        && user.GetSettingUnicode(QStringLiteral("UserName.Unicode")) == displayName) {
        user.DynamicFile.Close();
        return true;
    }
    user.SetSetting(QStringLiteral("UserName"), fileName);
    user.SetSettingUnicode(QStringLiteral("UserName.Unicode"), displayName);
    return user.DynamicFile.Close() == 2;
}

// Undoes a rename that had not moved the settings file yet: only the
// statistics file of the new name may have been written.
bool rollBack(const UserFolders& folders, const RenameRecord& r, const QString& recordPath)
{
    const QString oldDta = platform::paths::resolve(folders.dataPath + r.oldBase + QStringLiteral(".DTA"));
    // The new name's statistics file is removed only while the old one still exists, so the only
    // copy is never deleted.
    if (exists(oldDta) && !removeIfThere(platform::paths::resolve(folders.dataPath + r.newBase + QStringLiteral(".DTA"))))
        return false;
    if (!QFile::remove(recordPath))
        return false;
    syncFolder(folders.dataPath);
    return true;
}

} // namespace

// Keeps only names whose suffix after ".TT" parses as an unsigned number: "bob.TT3" is kept, but
// "bob.TTx" and "bob.TT" are not.
QStringList typedTextFiles(const QString& folder, const QString& base)
{
    QStringList files;
    const QString prefix = base + QStringLiteral(".TT");
    for (const QString& name : platform::paths::listFiles(folder, prefix + u'*')) {
        bool isNumber = false;
        name.mid(prefix.size()).toUInt(&isNumber);
        if (isNumber)
            files << name;
    }
    return files;
}

QString renameRecordPath(const UserFolders& folders, const QString& oldBase)
{
    return folders.dataPath + oldBase + kRecordSuffix;
}

bool beginRename(const UserFolders& folders, const RenameRecord& record, SharedFile& held)
{
    const QString path = renameRecordPath(folders, record.oldBase);
    // CreateAlways replaces a stale record. Exclusive sharing is what lets
    // FinishInterruptedRenames tell a live rename from a dead one.
    if (held.open(path, FileAccess::Write, FileShare::Exclusive, FileDisposition::CreateAlways, 0600) != OpenOutcome::Ok)
        return false;
    const QByteArray bytes = encode(record);
    // On a failed write or sync the partial record is removed, so no half record is left behind.
    if (held.write(bytes.constData(), bytes.size()) != bytes.size() || !held.sync()) {
        held.close();
        QFile::remove(path);
        return false;
    }
    syncFolder(folders.dataPath);
    return true;
}

bool completeRename(const UserFolders& folders, const RenameRecord& r, SharedFile* held)
{
    const QString data = folders.dataPath;
    const QString oldUsr = platform::paths::resolve(data + r.oldBase + QStringLiteral(".usr"));
    const QString newUsr = data + r.newBase + QStringLiteral(".usr");
    // The settings file moves only while the old one exists and the new one does not, so a rerun
    // after the move skips this.
    if (exists(oldUsr) && !exists(platform::paths::resolve(newUsr)) && !renameOver(oldUsr, newUsr))
        return false;
    if (!setNames(platform::paths::resolve(newUsr), r.newBase, r.newName))
        return false;
    bool ok = true;
    for (const QString& ext : kMoved) {
        const QString from = platform::paths::resolve(data + r.oldBase + ext);
        if (exists(from))
            ok = renameOver(from, data + r.newBase + ext) && ok;
    }
    for (const QString& typed : typedTextFiles(data, r.oldBase))
        ok = renameOver(data + typed, data + r.newBase + typed.mid(r.oldBase.size())) && ok;
    // The statistics file of the new name, written before anything moved,
    // replaces the old one; without one the old file moves as it is.
    const QString oldDta = platform::paths::resolve(data + r.oldBase + QStringLiteral(".DTA"));
    if (exists(platform::paths::resolve(data + r.newBase + QStringLiteral(".DTA"))))
        ok = removeIfThere(oldDta) && ok;
    else if (exists(oldDta))
        ok = renameOver(oldDta, data + r.newBase + QStringLiteral(".DTA")) && ok;
    // Removes the old file name from every index and lists the new names under the record's group.
    ok = UpdateIndexEntry(folders, r.oldBase, r.group, IndexEntry{r.newBase, r.newName}) && ok;
    if (!ok)
        return false;
    syncFolder(data);
    // The held record is closed before it is deleted. The second sync makes the deletion durable.
    if (held)
        held->close();
    QFile::remove(renameRecordPath(folders, r.oldBase));
    syncFolder(data);
    return true;
}

int FinishInterruptedRenames(const UserFolders& folders)
{
    // Without a data folder there is nothing to scan.
    if (folders.dataPath.isEmpty())
        return 0;
    int settled = 0;
    for (const QString& name : QDir(folders.dataPath).entryList({u'*' + kRecordSuffix}, QDir::Files | QDir::Hidden)) {
        const QString path = folders.dataPath + name;
        SharedFile record;
        // A record its renamer still holds is a rename going on now.
        if (record.open(path, FileAccess::ReadWrite, FileShare::Exclusive) != OpenOutcome::Ok)
            continue;
        // Reads at most 64 KiB. A negative read result leaves the buffer empty.
        QByteArray bytes(int(qMin<qint64>(record.size(), 64 * 1024)), Qt::Uninitialized);
        bytes.truncate(qMax<qint64>(0, record.read(bytes.data(), bytes.size())));
        RenameRecord r;
        bool done = false;
        if (!decode(bytes, &r)) {
            // Cut short while written: nothing had moved yet.
            done = QFile::remove(path);
        } else {
            const QString oldUsr = platform::paths::resolve(folders.dataPath + r.oldBase + QStringLiteral(".usr"));
            const QString newUsr = platform::paths::resolve(folders.dataPath + r.newBase + QStringLiteral(".usr"));
            // Whether the settings file has moved decides the outcome: either the old one is gone
            // or the new one exists.
            const bool moved = !exists(oldUsr) || exists(newUsr);
            done = moved ? completeRename(folders, r, nullptr) : rollBack(folders, r, path);
            settings::LogError(0, QStringLiteral("An interrupted rename of the user file ") + r.oldBase
                                      + QStringLiteral(" to ") + r.newBase
                                      + (moved ? QStringLiteral(" was finished") : QStringLiteral(" was rolled back"))
                                      + (done ? QString() : QStringLiteral(" only in part")));
        }
        // Only records settled in full are counted; partial work is logged and the record stays.
        if (done)
            ++settled;
    }
    return settled;
}

} // namespace typing_data
