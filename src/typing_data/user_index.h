#pragma once
// The user indexes: one file n + ".idxu" per group n in the data folder, UTF-8
// text with one line per user, file name "=" display name, sorted. They let
// the programs find a user by display name without opening every user file.
// An index is a cache of the ".usr" files: RebuildIndex makes it anew, and
// users that no index lists are still found through FindUsersMissingIndex.
#include "typing_data/user_folders.h"

#include <QString>
#include <QStringList>

namespace typing_data {

struct IndexEntry {
    QString fileName;      // without folder or extension
    QString displayName;
    QString line() const { return fileName + u'=' + displayName; }
};

// The lines of one index file. Lines whose file name could reach outside the
// data folder (separators, "..") or is empty are dropped.
QStringList ReadIndexFile(const QString& path);
// Writes the lines sorted (ignoring case), through a temporary file that
// replaces the index only when complete. False when that failed.
bool WriteIndexFile(const QString& path, QStringList lines);
// "file=display" split at the first "="; nothing when the file name is unsafe.
bool ParseIndexLine(const QString& line, IndexEntry* entry);

// The lines of group `Group`'s index; for -1 those of all groups 0..highest.
QStringList GetIndexedUserList(const UserFolders& folders, int Group);
// Index lines of the users (not the visitor, not users without a display
// name) that no index of an existing group lists. Group 0 always exists.
QStringList FindUsersMissingIndex(const UserFolders& folders);
// Every "*.usr" of the data folder (but the visitor's) into the index of its
// group; groups out of range go to group 0. Users whose file cannot be read
// now (another program holds it) keep the line they had. False when an index
// could not be written.
bool RebuildIndex(const UserFolders& folders);
// Sorted index lines: see the users' list rules of the user class.
QStringList GetUserListWithNames(const UserFolders& folders, int GroupId);
// The display names of GetUserListWithNames.
QStringList GetUserList(const UserFolders& folders, int GroupId);
// The file name listed for the display name `username` (ignoring case) in the
// group's index (all groups for -1), then among the users missing from the
// indexes; empty when none.
QString GetIndexedUserFileName(const UserFolders& folders, int GroupId, const QString& username);

// Keeping the indexes in step with the user files: removes `fileName` from
// every index and, unless `entry` is empty, adds it to group `group`'s index.
bool UpdateIndexEntry(const UserFolders& folders, const QString& fileName, int group, const IndexEntry& entry);
bool RemoveFromIndexes(const UserFolders& folders, const QString& fileName);

// The user file's group and display name, read without holding it; false
// when it cannot be read.
bool ReadUserIdentity(const QString& usrPath, int* group, QString* displayName);

// Whether a ".usr" file name (with extension) is the visitor's.
bool IsVisitorFile(const QString& fileName);

} // namespace typing_data
