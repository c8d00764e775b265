#pragma once
// Test packs: ZIP archives of .exi/.exm pairs and plain .txt texts, to share
// tests between installations.
//
// Only an entry's base name is ever used: no entry can put a file outside the
// target folder. Entries whose names hold "..", an absolute path, a
// backslash, a drive letter, or that are symbolic links are refused and
// reported. A pack of more than kMaxPackEntries entries or kMaxPackBytes
// uncompressed is refused whole.
#include "typing_test/custom_test.h"

#include <QDateTime>
#include <QString>

namespace typing_test {

constexpr int kMaxPackEntries = 1000;
constexpr qint64 kMaxPackBytes = 64 * 1024 * 1024;

// Imports the pack into the target folder: the number of tests imported, 0
// when none fitted, -1 on error. *message gets the error text on -1, and
// otherwise a note of the entries refused (empty when none was).
int ImportPack(const QString& zipPath, const QString& targetFolder, const QDateTime& now, QString* message);

// The box after an import of `count` tests: the count imported, or that none
// fitted. The dialog's version ends differently from the chooser's.
QString packImportedMessage(int count, bool inDialog);

struct ExportedPack {
    bool ok = false;
    QString message;   // the failure, or "Test exported successfully." with the path
};

// Writes the fields as a pack of safePackName(name).exm and .exi ("userAdded"
// "Export"), both deflated, to `destination` (which is replaced).
ExportedPack exportTestPack(const CustomTestFields& fields, const QString& destination, const QDateTime& now);

} // namespace typing_test
