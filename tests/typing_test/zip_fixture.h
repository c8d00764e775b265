#pragma once
// ZIP archives written entry by entry with libzip, as other tools would make
// them: any entry name, stored or deflated, and Unix link entries, so that
// the tests can make the packs and documents an importer must cope with.
#include <QByteArray>
#include <QList>
#include <QString>

namespace typingtest {

struct FixtureEntry {
    QString name;
    QByteArray bytes;
    bool stored = false;    // no compression (the bytes appear as they are)
    bool symlink = false;   // a Unix symbolic link; the bytes are its target
};

// Writes the archive; false when libzip refused.
bool writeFixtureZip(const QString& path, const QList<FixtureEntry>& entries);

// The names, uncompressed sizes and methods (libzip's ZIP_CM_*) of an archive's entries.
struct ListedEntry {
    QString name;
    qint64 size = 0;
    int method = -1;
};
QList<ListedEntry> listZip(const QString& path);
QByteArray readZipEntry(const QString& path, const QString& name);

} // namespace typingtest
