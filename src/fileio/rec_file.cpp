/*
 * TRecFile opens one file with a sharing mode picked from `extra`, then reads and writes
 * fixed-layout records whose byte layouts come from the records functions. Each read wraps the
 * open handle in a new FileByteStream, so reads continue at the handle's current position. Writes
 * arrive as finished byte arrays and go through writeBytes; the single-byte string writers first
 * pass writeText's code-page check. VStatus is set by every call, and writes do nothing once it
 * holds anything but Ok or EndOfData, so one failed write stops every later one.
 */
#include "fileio/rec_file.h"

#include "fileio/byte_stream.h"
#include "fileio/record_io.h"
#include "fileio/text_encoding.h"

#include <fcntl.h>

namespace fileio {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileShare;
using platform::OpenOutcome;

namespace {

struct Sharing {
    FileAccess access;
    FileShare share;
};

// Any value outside the three named cases, such as 0 or 5, falls to read-write with full sharing.
Sharing sharingFor(int extra)
{
    switch (extra) {
    case TRecFile::ReadDenyWrite: return {FileAccess::Read, FileShare::DenyWrite};
    case TRecFile::ReadWriteExclusive: return {FileAccess::ReadWrite, FileShare::Exclusive};
    case TRecFile::ReadShareAll: return {FileAccess::Read, FileShare::ShareAll};
    default: return {FileAccess::ReadWrite, FileShare::ShareAll};
    }
}

} // namespace

TRecFile::~TRecFile() { Close(); }

int TRecFile::Open(const QString& name, int mode, int extra)
{
    // An unknown mode returns the current status unchanged, before the name or length is touched.
    if (mode != OpenRead && mode != OpenWrite && mode != Create)
        return VStatus;
    if (VStatus == FileStatus::Ok || FileHandle.isOpen())
        return FileStatus::AlreadyOpen;
    VName = name;
    FileLength = 0;
    const QString path = localPath(name);
    const Sharing sharing = sharingFor(extra);

    if (mode == Create) {
        // Writing to a temporary file that replaces the old one on Close.
        if (openReplacing(path, FileAccess::ReadWrite, sharing.share) != OpenOutcome::Ok)
            return VStatus = FileStatus::OsRefused;
        return VStatus = FileStatus::Ok;
    }
    // Only modes 1 and 2 run this before opening; Create goes straight to openReplacing.
    finishInterruptedReplacement(path);
    const OpenOutcome o = FileHandle.open(path, sharing.access, sharing.share, FileDisposition::OpenExisting);
    if (o == OpenOutcome::NotFound)
        return VStatus = FileStatus::NotFound;
    if (o != OpenOutcome::Ok)
        return VStatus = FileStatus::OsRefused;   // locked by another open, or refused
    // Offset and length 0 cover the whole file. This is only a hint that reads will be sequential,
    // and its result is ignored.
    posix_fadvise(FileHandle.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // This is taken once. Nothing in this file updates it after a write, and CalcRecCount and
    // CheckFileSize rely on it.
    FileLength = FileHandle.size();
    return VStatus = FileStatus::Ok;
}

namespace {

template <typename Read>
int readRecord(TRecFile& f, Read read)
{
    // A closed file leaves VStatus as it was. VStatus is not checked first, so reads go on after
    // EndOfData.
    if (!f.FileHandle.isOpen())
        return f.VStatus;
    FileByteStream stream(f.FileHandle);
    return f.VStatus = read(stream);
}

} // namespace

int TRecFile::writeBytes(const QByteArray& bytes)
{
    // Any earlier failure is returned as it stands and nothing is written, so a failure stays in
    // place.
    if (VStatus != FileStatus::Ok && VStatus != FileStatus::EndOfData)
        return VStatus;
    // A short write counts as a failure, the same as a closed handle.
    if (!FileHandle.isOpen() || FileHandle.write(bytes.constData(), bytes.size()) != bytes.size()) {
        markWriteFailed();
        return VStatus = FileStatus::WriteFailed;
    }
    return VStatus = FileStatus::Ok;
}

int TRecFile::writeText(const QString& text, const QByteArray& bytes)
{
    // A record string has no room for another encoding: a character the code
    // page cannot hold would be stored as "?" and lost, so the write fails and
    // a file being created keeps its old content.
    if ((VStatus == FileStatus::Ok || VStatus == FileStatus::EndOfData)
        && !canEncode(TextEncoding::SystemCodePage, text)) {
        markWriteFailed();
        return VStatus = FileStatus::WriteFailed;
    }
    return writeBytes(bytes);
}

int TRecFile::ReadRecLongInt(qint32& value)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readInt32(s, value); });
}

int TRecFile::WriteRecLongInt(qint32 value) { return writeBytes(records::int32Bytes(value)); }

int TRecFile::ReadRecInteger(qint32& value)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readInt16(s, value); });
}

// The value is cut to 16 bits: 70000 is stored, and reads back, as 4464 (70000 minus 65536).
int TRecFile::WriteRecInteger(qint32 value) { return writeBytes(records::int16Bytes(value)); }

int TRecFile::ReadRecIntArray(std::span<qint16> a, int n)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readInt16Array(s, a, n); });
}

int TRecFile::WriteRecIntArray(std::span<const qint16> a, int n) { return writeBytes(records::int16ArrayBytes(a, n)); }

int TRecFile::ReadRecWIntArray(std::span<qint32> a, int n)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readInt32Array(s, a, n); });
}

int TRecFile::ReadRecBoolArray(std::span<bool> a, int n)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readBoolArray(s, a, n); });
}

int TRecFile::WriteRecBoolArray(std::span<const bool> a, int n) { return writeBytes(records::boolArrayBytes(a, n)); }

int TRecFile::ReadRecString(QString& text, int n)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readShortString(s, text, n); });
}

// Capacity 255 gives a 256-byte field, and capacity 24 gives the 25-byte field that
// ReadRecString25 reads.
int TRecFile::WriteRecString(const QString& text) { return writeText(text, records::shortStringBytes(text, 255)); }

int TRecFile::ReadRecString25(QString& text)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readShortString(s, text, 24); });
}

int TRecFile::WriteRecString25(const QString& text) { return writeText(text, records::shortStringBytes(text, 24)); }

int TRecFile::WriteRecStringAnySize(const QString& text) { return writeText(text, records::stringAnySizeBytes(text)); }

int TRecFile::ReadRecStringAnySize(QString& text)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readStringAnySize(s, text); });
}

int TRecFile::ReadRecUnicodeStringAnySize(QString& text)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readUnicodeStringAnySize(s, text); });
}

int TRecFile::WriteRecUnicodeStringAnySize(const QString& text) { return writeBytes(records::unicodeStringAnySizeBytes(text)); }

int TRecFile::ReadRecAnsiString(QString& text, int len)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readAnsiString(s, text, len); });
}

int TRecFile::WriteRecAnsiString(const QString& text, int len) { return writeText(text, records::ansiStringBytes(text, len)); }

int TRecFile::GotoBytePosition(qint64 position)
{
    if (!FileHandle.isOpen())
        return VStatus;
    // A negative position is refused without seeking and reported as NotFound, the same as a
    // failed seek.
    return VStatus = (position >= 0 && FileHandle.seek(position)) ? FileStatus::Ok : FileStatus::NotFound;
}

int TRecFile::GotoRecord(qint64 length, qint64 item)
{
    if (length < 0 || item < 0)
        return VStatus = FileStatus::NotFound;
    // The byte offset is length times item: 40-byte records, item 3, start at byte 120.
    return GotoBytePosition(length * item);
}

// Only whole records count, from the length taken at Open: 1000 bytes of 40-byte records give 25.
// A length of 0 or less gives 0 instead of dividing by zero.
qint64 TRecFile::CalcRecCount(qint64 length) const { return length > 0 ? FileLength / length : 0; }

// 1000 bytes with length 40 passes; 1010 does not.
bool TRecFile::CheckFileSize(qint64 length) const { return length > 0 && FileLength % length == 0; }

} // namespace fileio
