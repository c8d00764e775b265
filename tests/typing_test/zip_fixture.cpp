/*
 * Makes, lists and reads ZIP archives through libzip, for tests that need packs and documents
 * built byte by byte. Each function opens its archive and closes or discards it before returning,
 * so no libzip handle outlives a call. On failure a function returns false, an empty list or empty
 * bytes, and gives no message.
 */
#include "zip_fixture.h"

#include <QFile>

#include <zip.h>

namespace typingtest {

bool writeFixtureZip(const QString& path, const QList<FixtureEntry>& entries)
{
    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive even when a file is already at the path.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const FixtureEntry& e : entries) {
        // With a last argument of 0, libzip reads e.bytes without owning them; the bytes stay
        // alive because entries is held for the whole call, up to zip_close.
        zip_source_t* source = zip_source_buffer(archive, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // When the add fails, the source still belongs to this code, so it is freed here;
            // zip_discard then drops the archive without writing anything.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // Sets Unix as the entry's system and puts the mode in the upper 16 bits of its external
        // attributes, where Unix tools read it.
        if (e.symlink)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (0120777u << 16));
    }
    // libzip writes the data only in zip_close, so this result decides whether the whole archive
    // was written.
    return zip_close(archive) == 0;
}

QList<ListedEntry> listZip(const QString& path)
{
    QList<ListedEntry> listed;
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return listed;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        // An entry whose stat fails is skipped, so the list can be shorter than the entry count.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0)
            listed << ListedEntry{QString::fromUtf8(stat.name), qint64(stat.size), int(stat.comp_method)};
    }
    zip_discard(archive);
    return listed;
}

QByteArray readZipEntry(const QString& path, const QString& name)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0);
        if (file) {
            bytes.resize(qsizetype(stat.size));
            // A short read empties the result, so a partial entry is never returned; a missing
            // archive or entry also gives empty bytes, just like an empty entry does.
            if (zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
                bytes.clear();
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return bytes;
}

} // namespace typingtest
