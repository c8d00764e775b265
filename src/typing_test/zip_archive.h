#pragma once
// A read-only view of a ZIP archive through libzip: its entries and the
// bytes of one entry, with a cap on what is read.
#include <QByteArray>
#include <QList>
#include <QString>

struct zip;

namespace typing_test {

struct ZipEntry {
    qint64 index = 0;
    QString name;          // as stored
    qint64 size = 0;       // uncompressed
    bool symlink = false;  // a symbolic link stored by a Unix zip tool
    bool folder = false;
};

class ZipReader {
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False with error() when the file is no readable ZIP archive.
    bool open(const QString& path);
    QString error() const { return error_; }
    qint64 entryCount() const;
    // False with error() when the entry's directory record cannot be read.
    bool entry(qint64 index, ZipEntry* entry);
    // The entry's bytes, at most maxBytes (more is an error); false with error().
    bool read(const ZipEntry& entry, qint64 maxBytes, QByteArray* bytes);

private:
    zip* archive_ = nullptr;
    QString error_;
};

// Writes files into a new archive, deflated. False with the reason in *error.
struct ZipFile {
    QString name;
    QByteArray bytes;
};
bool writeZip(const QString& path, const QList<ZipFile>& files, QString* error);

} // namespace typing_test
