#pragma once
// Renaming a user moves several files, rewrites the statistics file (its word
// ring is keyed by the file's name) and changes the index, which no single
// step of the file system does at once. So a rename is a journal: a small
// record "<old file name>.renaming" in the data folder names the rename before
// anything moves, and goes only when all of it is done. The renaming program
// holds the record for the whole rename; any program that finds a record no
// program holds (its renamer was killed) finishes the rename -- when the
// settings file has moved already -- or rolls it back, before it reads users.
#include "typing_data/user_folders.h"

#include <QString>
#include <QStringList>

namespace platform {
class SharedFile;
}

namespace typing_data {

struct RenameRecord {
    QString oldBase;      // file names without folder or extension
    QString newBase;
    QString newName;      // the new display name
    int group = 0;
};

// The record's path for a user's file name.
QString renameRecordPath(const UserFolders& folders, const QString& oldBase);

// Writes the record, synced, and keeps it held in `held` until the rename is
// done. False when it cannot be written (nothing has moved then).
bool beginRename(const UserFolders& folders, const RenameRecord& record, platform::SharedFile& held);

// The moves after the statistics file of the new name is written: settings
// file, its names, the companion files, the index; then the record goes.
// Each step can be repeated, so that finishing an interrupted rename runs
// the same code. False when a step failed (the record then stays).
bool completeRename(const UserFolders& folders, const RenameRecord& record, platform::SharedFile* held);

// Finishes or rolls back every rename whose renamer is gone. Returns how
// many records it settled.
int FinishInterruptedRenames(const UserFolders& folders);

// The typed-text files of a user in `folder`: base + ".TT" + record number.
QStringList typedTextFiles(const QString& folder, const QString& base);

} // namespace typing_data
