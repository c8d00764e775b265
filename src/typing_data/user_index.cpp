/*
 * Maintains the per-group user indexes, text files n + ".idxu" in the data folder with one line
 * per user, file name before the first "=" and display name after it, and answers user lists from
 * them. Reads keep only lines whose file-name part passes IsSafeUserFileName; writes sort the
 * lines ignoring case and replace the file through QSaveFile. Users whose ".usr" file no index
 * lists are found by reading their own settings files, which costs a file read each, so lists
 * append them and rebuild every index when many are missing. UpdateIndexEntry and
 * RemoveFromIndexes edit every index from group 0 up, so a user's line moves to its group's index.
 */
#include "typing_data/user_index.h"
#include "typing_data/user_rename.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/stale_temporaries.h"

#include "platform/paths.h"
#include "settings/dynamic_settings.h"
#include "typing_data/transliterate.h"
#include "typing_data/user_group.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <map>

namespace typing_data {

namespace {

// A list of all groups that finds this many unindexed users rebuilds the indexes instead of
// appending them.
constexpr int kMissingUsersForRebuild = 30;
// Index files are small; anything far larger is not an index.
constexpr qint64 kMaxIndexSize = 16 * 1024 * 1024;

// Strips the four characters of ".usr": "anna.usr" gives "anna".
QString baseOf(const QString& usrName) { return usrName.left(usrName.size() - 4); }

// The visitor's file and names not safe as user file names never reach an index or a list.
QStringList userFiles(const UserFolders& folders)
{
    QStringList names;
    for (const QString& name : platform::paths::listFiles(folders.dataPath, QStringLiteral("*.usr")))
        if (!IsVisitorFile(name) && IsSafeUserFileName(baseOf(name)))
            names << name;
    return names;
}

// Stable and case-insensitive: lines differing only in case keep their incoming order.
void sortLines(QStringList& lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Everything after the first "=", so a display name may itself contain "="; empty for a line
// without one.
QString displayNameOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

bool lineIsFor(const QString& line, const QString& fileName)
{
    IndexEntry e;
    return ParseIndexLine(line, &e) && e.fileName.compare(fileName, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IsVisitorFile(const QString& fileName)
{
    return fileName.compare(QStringLiteral("visitor%%.usr"), Qt::CaseInsensitive) == 0;
}

// eq <= 0 rejects a line with no "=" and one with an empty file name; the display part may be
// empty. `entry` must not be null.
bool ParseIndexLine(const QString& line, IndexEntry* entry)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return false;
    const QString file = line.left(eq);
    if (!IsSafeUserFileName(file))
        return false;
    entry->fileName = file;
    entry->displayName = line.mid(eq + 1);
    return true;
}

QStringList ReadIndexFile(const QString& path)
{
    QFile file(path);
    // A missing, unreadable or oversized file reads as an empty index.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxIndexSize)
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte-order mark is dropped so the first line's file name parses.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF first, then lone CR, so either line ending splits into one line each, with no empty
    // lines left.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        IndexEntry e;
        if (ParseIndexLine(line, &e))
            lines << line;
    }
    return lines;
}

bool WriteIndexFile(const QString& path, QStringList lines)
{
    // Sorted here, so every index file is in case-insensitive order whatever the caller passes.
    sortLines(lines);
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    platform::removeStaleTemporaries(path, platform::saveFileTemporarySuffix(), platform::clock());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The index lists the users' names: as private as their files.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write cancels the save and the old index stays; commit puts the complete file in its
    // place.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReadUserIdentity(const QString& usrPath, int* group, QString* displayName)
{
    settings::TDynamicSettings user;
    // A local settings object: the user's file is only read and is let go on return; false when it
    // cannot be opened or loaded.
    if (user.SetFileSettings(usrPath, -4) != 1 || user.LoadSetting() != 1)
        return false;
    *group = std::max(0, user.GetSettingIn(QStringLiteral("UserGroupID")));
    // The Unicode display name wins; plain "UserName" is the fallback for files without one.
    QString name = user.GetSettingUnicode(QStringLiteral("UserName.Unicode"));
    if (name.isEmpty())
        name = user.GetSettingSS(QStringLiteral("UserName"));
    *displayName = FormatUserNameUnicode(name);
    return true;
}

QStringList GetIndexedUserList(const UserFolders& folders, int Group)
{
    // A negative group reads every index from 0 to the highest group number; numbers without an
    // index file add nothing.
    if (Group >= 0)
        return ReadIndexFile(TUserGroup::indexFilePath(folders, Group));
    QStringList lines;
    const int highest = TUserGroup::GetHighestGroupID(folders);
    for (int n = 0; n <= highest; ++n)
        lines += ReadIndexFile(TUserGroup::indexFilePath(folders, n));
    return lines;
}

QStringList FindUsersMissingIndex(const UserFolders& folders)
{
    QSet<QString> listed;
    const int highest = TUserGroup::GetHighestGroupID(folders);
    for (int n = 0; n <= highest; ++n) {
        // Indexes of numbered groups whose ".Grp" file is gone are ignored, so their users count
        // as missing and get listed again.
        if (n != 0 && !TUserGroup::groupExists(folders, n))
            continue;
        for (const QString& line : ReadIndexFile(TUserGroup::indexFilePath(folders, n))) {
            IndexEntry e;
            if (ParseIndexLine(line, &e))
                listed.insert(e.fileName.toLower());
        }
    }
    QStringList missing;
    for (const QString& name : userFiles(folders)) {
        const QString base = baseOf(name);
        if (listed.contains(base.toLower()))
            continue;
        int group = 0;
        QString display;
        // Users whose file cannot be read or has an empty display name are left out.
        if (ReadUserIdentity(folders.dataPath + name, &group, &display) && !display.isEmpty())
            missing << IndexEntry{base, display}.line();
    }
    return missing;
}

bool RebuildIndex(const UserFolders& folders)
{
    const int highest = TUserGroup::GetHighestGroupID(folders);
    // The lines the indexes hold now, for users that cannot be read at the moment.
    QHash<QString, std::pair<int, QString>> previous;
    // When several indexes list one file, the highest group's line is kept, since a later insert
    // replaces an earlier one.
    for (int n = 0; n <= highest; ++n)
        for (const QString& line : ReadIndexFile(TUserGroup::indexFilePath(folders, n))) {
            IndexEntry e;
            if (ParseIndexLine(line, &e))
                previous.insert(e.fileName.toLower(), {n, line});
        }

    std::map<int, QStringList> lists;
    // Every group gets an entry, even an empty one, so an index whose users have all gone is
    // rewritten empty rather than left as it was.
    for (int n = 0; n <= highest; ++n)
        lists[n];
    for (const QString& name : userFiles(folders)) {
        const QString base = baseOf(name);
        int group = 0;
        QString display;
        if (ReadUserIdentity(folders.dataPath + name, &group, &display)) {
            // A user of a group beyond the highest, such as 7 with groups up to 3, is filed under
            // group 0.
            if (group > highest || group < 0)
                group = 0;
            lists[group] << IndexEntry{base, display}.line();
        } else if (previous.contains(base.toLower())) {
            const auto& [group0, line] = previous.value(base.toLower());
            lists[group0] << line;
        }
    }
    bool ok = true;
    // Every index is written even after one fails; false when any write failed.
    for (auto& [n, lines] : lists)
        ok = WriteIndexFile(folders.dataPath + QString::number(n) + QStringLiteral(".idxu"), lines) && ok;
    return ok;
}

QStringList GetUserListWithNames(const UserFolders& folders, int GroupId)
{
    FinishInterruptedRenames(folders);   // the list shows users as a finished rename leaves them
    QStringList lines;
    // One positive group: the indexes are rebuilt only when that group's index file does not exist
    // at all; an existing empty index is taken as it is.
    if (GroupId > 0) {
        lines = GetIndexedUserList(folders, GroupId);
        if (lines.isEmpty() && !QFileInfo::exists(TUserGroup::indexFilePath(folders, GroupId))) {
            RebuildIndex(folders);
            lines = GetIndexedUserList(folders, GroupId);
        }
    } else if (GroupId == -1) {
        lines = GetIndexedUserList(folders, -1);
        const QStringList missing = FindUsersMissingIndex(folders);
        // With 29 unindexed users they are appended from their files; with 30 the indexes are
        // rebuilt and any still missing are appended.
        if (missing.size() >= kMissingUsersForRebuild) {
            RebuildIndex(folders);
            lines = GetIndexedUserList(folders, -1) + FindUsersMissingIndex(folders);
        } else {
            lines += missing;
        }
    } else {
        // Group 0 and other negative ids: the index read for that id plus every unindexed user,
        // whatever group that user belongs to.
        lines = GetIndexedUserList(folders, GroupId) + FindUsersMissingIndex(folders);
    }
    // Sorted again because appended unindexed users come in folder order.
    sortLines(lines);
    return lines;
}

QStringList GetUserList(const UserFolders& folders, int GroupId)
{
    QStringList names;
    // Only display names: two users with the same display name appear twice.
    for (const QString& line : GetUserListWithNames(folders, GroupId))
        names << displayNameOf(line);
    return names;
}

QString GetIndexedUserFileName(const UserFolders& folders, int GroupId, const QString& username)
{
    // The name is formatted as ReadUserIdentity formats stored names, then compared ignoring case;
    // the first matching line wins.
    const QString wanted = FormatUserNameUnicode(username);
    auto findIn = [&](const QStringList& lines) {
        for (const QString& line : lines) {
            IndexEntry e;
            if (ParseIndexLine(line, &e) && e.displayName.compare(wanted, Qt::CaseInsensitive) == 0)
                return e.fileName;
        }
        return QString();
    };
    // The users missing from the indexes are read from their own files, a
    // whole settings file each: only when the indexes do not know the name.
    const QString indexed = findIn(GetIndexedUserList(folders, GroupId));
    // Empty when neither the indexes nor the unindexed users know the name.
    return indexed.isEmpty() ? findIn(FindUsersMissingIndex(folders)) : indexed;
}

bool UpdateIndexEntry(const UserFolders& folders, const QString& fileName, int group, const IndexEntry& entry)
{
    bool ok = true;
    // The target group's index is visited even when its number is above the highest group found,
    // so its line is written.
    const int highest = std::max(group, TUserGroup::GetHighestGroupID(folders));
    for (int n = 0; n <= highest; ++n) {
        const QString path = TUserGroup::indexFilePath(folders, n);
        const bool exists = QFileInfo::exists(path);
        QStringList lines = exists ? ReadIndexFile(path) : QStringList();
        const qsizetype before = lines.size();
        // The entry's own file name goes too: no index lists a file twice,
        // even when the same change is made again (a rename finished by the
        // next program after its renamer had already updated the index).
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const QString& l) {
                                       return lineIsFor(l, fileName)
                                              || (!entry.fileName.isEmpty() && lineIsFor(l, entry.fileName));
                                   }),
                    lines.end());
        // An entry with an empty file name only removes lines; no index gets a new one.
        const bool add = n == group && !entry.fileName.isEmpty();
        if (add)
            lines << entry.line();
        // Unchanged indexes are not rewritten, and a missing index file is created only when a
        // line is added to it.
        if (add || lines.size() != before)
            ok = WriteIndexFile(path, lines) && ok;
    }
    return ok;
}

bool RemoveFromIndexes(const UserFolders& folders, const QString& fileName)
{
    // Group -1 matches no index, so this only strips the file name's lines from every index from 0
    // to the highest group.
    return UpdateIndexEntry(folders, fileName, -1, IndexEntry{});
}

} // namespace typing_data
