/*
 * ZipReader opens an archive read-only and fails if its directory contradicts its entries. It
 * lists entries by index and reads one entry's bytes into memory, stopping at a byte cap. open()
 * must succeed before entry() or read() is called, and read() takes the index that entry() stored
 * in a ZipEntry. Each failing call overwrites error_ with libzip's message. writeZip() builds a
 * fresh archive from in-memory name and byte pairs, each deflated at level 9, and nothing reaches
 * the disk until zip_close().
 */
#include "typing_test/zip_archive.h"

#include <QFile>

#include <zip.h>

namespace typing_test {

namespace {

// Unix "external attributes": the file type in the upper 16 bits.
constexpr quint32 kFileTypeMask = 0170000;
// The Unix S_IFLNK file type, compared after masking with kFileTypeMask.
constexpr quint32 kSymlinkType = 0120000;

// libzip's messages are in the local 8-bit encoding, so they are decoded with fromLocal8Bit.
QString libzipError(zip_error_t* error) { return QString::fromLocal8Bit(zip_error_strerror(error)); }

} // namespace

ZipReader::~ZipReader()
{
    // zip_discard closes the handle without writing anything, which is all a read-only archive
    // needs.
    if (archive_)
        zip_discard(archive_);
}

bool ZipReader::open(const QString& path)
{
    // On failure zip_open only fills in this integer code, so it is wrapped in a zip_error_t to
    // get its message text.
    int code = 0;
    // ZIP_CHECKCONS: an archive whose directory contradicts its entries is damaged.
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        error_ = libzipError(&error);
        zip_error_fini(&error);
        return false;
    }
    return true;
}

// Reports 0 entries when no archive is open.
qint64 ZipReader::entryCount() const { return archive_ ? zip_get_num_entries(archive_, 0) : 0; }

bool ZipReader::entry(qint64 index, ZipEntry* entry)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, zip_uint64_t(index), ZIP_FL_ENC_GUESS, &stat) != 0) {
        error_ = libzipError(zip_get_error(archive_));
        return false;
    }
    entry->index = index;
    entry->name = QString::fromUtf8(stat.name ? stat.name : "");
    // A size that libzip cannot state is taken as 0.
    entry->size = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
    // Folder entries are recognised only by their trailing slash.
    entry->folder = entry->name.endsWith(u'/');
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // The entry is a symlink only if a Unix tool stored st_mode in the top 16 bits. For example,
    // 0120777 << 16 shifts back to 0120777, and masking that gives 0120000.
    entry->symlink = zip_file_get_external_attributes(archive_, zip_uint64_t(index), 0, &system, &attributes) == 0
                     && system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kSymlinkType;
    return true;
}

bool ZipReader::read(const ZipEntry& entry, qint64 maxBytes, QByteArray* bytes)
{
    zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(entry.index), 0);
    if (!file) {
        error_ = libzipError(zip_get_error(archive_));
        return false;
    }
    // The stored size is not trusted: reading stops at the cap whatever it says.
    QByteArray data;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        // zip_fread returns the number of bytes read, 0 at the end of the entry and a negative
        // number on error.
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            error_ = libzipError(zip_file_get_error(file));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // The cap is checked before appending, so an entry of exactly maxBytes passes. With
        // maxBytes 100000, a second 65536-byte chunk makes 131072 and the read fails.
        if (data.size() + n > maxBytes) {
            error_ = QStringLiteral("%1 is larger than %2 bytes").arg(entry.name).arg(maxBytes);
            ok = false;
            break;
        }
        data.append(buffer, n);
    }
    zip_fclose(file);
    // On failure *bytes is left as it was.
    if (ok)
        *bytes = std::move(data);
    return ok;
}

bool writeZip(const QString& path, const QList<ZipFile>& files, QString* error)
{
    int code = 0;
    // ZIP_TRUNCATE starts an empty archive even when the file already exists.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        *error = libzipError(&e);
        zip_error_fini(&e);
        return false;
    }
    for (const ZipFile& f : files) {
        // libzip reads the buffer only at zip_close: the list outlives that.
        zip_source_t* source = zip_source_buffer(archive, f.bytes.constData(), zip_uint64_t(f.bytes.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, f.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0) {
            *error = libzipError(zip_get_error(archive));
            // Only a source that zip_file_add refused still belongs to the caller. Once it has
            // been added, zip_discard releases it.
            if (source && index < 0)
                zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // When zip_close fails the archive stays open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        *error = libzipError(zip_get_error(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace typing_test
