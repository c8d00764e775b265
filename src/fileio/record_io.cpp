/*
 * Converts between Qt values and the fixed little-endian record layouts. Every read goes through
 * readBlock, which never asks the stream for more than remains. A length or count taken from the
 * file therefore can neither run past the data nor cause a large allocation. Readers decode what
 * arrived and zero-fill the rest. Writers build a complete byte array for the caller to write in
 * one piece, encoding single-byte text with the platform code page.
 */
#include "fileio/record_io.h"

#include "fileio/file_status.h"
#include "platform/codepage.h"
#include "platform/services.h"

#include <QtEndian>
#include <algorithm>

namespace fileio::records {

namespace {

// Gives zero, not a negative value, when the position is past the end.
qint64 bytesLeft(const ByteStream& s) { return std::max<qint64>(0, s.size() - s.pos()); }

// Reads exactly `size` bytes into `out` (resized to what arrived).
int readBlock(ByteStream& s, QByteArray& out, qint64 size)
{
    out.clear();
    if (size <= 0)
        return FileStatus::Ok;
    // Never more than the stream still holds, whatever the caller asked.
    out.resize(std::min(size, bytesLeft(s)));
    const qint64 got = s.readFully(out.data(), out.size());
    if (got < 0) {
        out.clear();
        return FileStatus::ReadFailed;
    }
    out.resize(got);
    // Any shortfall is EndOfData: asking for 10 bytes with 4 left leaves `out` at 4 bytes and
    // returns 0.
    return got == size ? FileStatus::Ok : FileStatus::EndOfData;
}

// n+1 elements of `width` bytes; those that fit in `a` are stored, the rest
// of the field is still consumed.
template <typename T, typename Decode>
int readArray(ByteStream& s, std::span<T> a, int n, int width, Decode decode)
{
    const qint64 count = std::max<qint64>(0, qint64(n) + 1);
    QByteArray bytes;
    const int status = readBlock(s, bytes, count * width);
    // Only whole elements count: 5 bytes of 2-byte elements give 2.
    const qint64 arrived = bytes.size() / width;
    // Stops at the caller's span. With n = 3 and a span of 2, two slots are filled while all 8
    // bytes are consumed. Slots past what arrived become T{}, that is zero or false. With n = -1
    // or lower, nothing is read.
    for (qint64 i = 0; i < std::min<qint64>(count, qint64(a.size())); ++i)
        a[i] = i < arrived ? decode(bytes.constData() + i * width) : T{};
    return status;
}

QString decodeSingleByte(QByteArrayView bytes) { return platform::codePage().decode(bytes); }

QByteArray encodeSingleByte(const QString& text, int maxLength)
{
    QByteArray bytes = platform::codePage().encode(text);
    bytes.truncate(std::max(0, maxLength));
    return bytes;
}

} // namespace

int readInt16(ByteStream& s, qint32& value)
{
    QByteArray b;
    const int status = readBlock(s, b, 2);
    // A short read yields 0. The 16-bit value is sign-extended, so bytes FF FF give -1.
    value = b.size() == 2 ? qFromLittleEndian<qint16>(b.constData()) : 0;
    return status;
}

int readInt32(ByteStream& s, qint32& value)
{
    QByteArray b;
    const int status = readBlock(s, b, 4);
    value = b.size() == 4 ? qFromLittleEndian<qint32>(b.constData()) : 0;
    return status;
}

int readInt16Array(ByteStream& s, std::span<qint16> a, int n)
{
    return readArray(s, a, n, 2, [](const char* p) { return qFromLittleEndian<qint16>(p); });
}

int readInt32Array(ByteStream& s, std::span<qint32> a, int n)
{
    return readArray(s, a, n, 4, [](const char* p) { return qFromLittleEndian<qint32>(p); });
}

int readBoolArray(ByteStream& s, std::span<bool> a, int n)
{
    return readArray(s, a, n, 1, [](const char* p) { return *p != 0; });
}

int readShortString(ByteStream& s, QString& text, int n)
{
    text.clear();
    QByteArray field;
    const int status = readBlock(s, field, std::max<qint64>(0, qint64(n) + 1));
    if (field.isEmpty())
        return status;
    // The stored length may claim more than the field holds: clamp it.
    const int length = std::min<qsizetype>({static_cast<unsigned char>(field[0]), qsizetype(n), field.size() - 1});
    text = decodeSingleByte(QByteArrayView(field).sliced(1, length));
    return status;
}

int readStringAnySize(ByteStream& s, QString& text)
{
    text.clear();
    QByteArray lengthByte;
    const int status = readBlock(s, lengthByte, 1);
    if (status != FileStatus::Ok)
        return status;
    QByteArray chars;
    // The length is read as unsigned, so it is 0 to 255 bytes.
    const int charsStatus = readBlock(s, chars, static_cast<unsigned char>(lengthByte[0]));
    text = decodeSingleByte(chars);
    return charsStatus;
}

int readUnicodeStringAnySize(ByteStream& s, QString& text)
{
    text.clear();
    qint32 count = 0;
    const int status = readInt32(s, count);
    if (status != FileStatus::Ok)
        return status;
    if (count < 0)
        return FileStatus::ReadFailed;   // no valid file holds a negative count
    QByteArray units;
    // This is computed in 64 bits, and readBlock caps it at the bytes left, so a count near 2^31
    // reads only what the file holds.
    const int unitsStatus = readBlock(s, units, qint64(count) * 2);
    // Only whole code units count: a count of 5 with 7 bytes left gives 3 characters and
    // EndOfData.
    text.resize(units.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(units.constData() + 2 * i));
    return unitsStatus;
}

int readAnsiString(ByteStream& s, QString& text, int len)
{
    text.clear();
    if (len <= 0)
        return FileStatus::Ok;
    // The field is cut into 256-byte short strings. Len 600 gives blocks of 256, 256 and 88,
    // holding up to 255, 255 and 87 characters. Len 512 stops after two blocks at the zero-size
    // check.
    const int fullBlocks = len / 256;
    const int lastBlock = len % 256;
    for (int i = 0; i <= fullBlocks; ++i) {
        const int blockSize = i < fullBlocks ? 256 : lastBlock;
        if (blockSize == 0)
            break;
        QString piece;
        const int status = readShortString(s, piece, blockSize - 1);
        text += piece;
        // A short or failed block ends the read; the text keeps the pieces already read.
        if (status != FileStatus::Ok)
            return status;
    }
    return FileStatus::Ok;
}

QByteArray int16Bytes(qint32 value)
{
    QByteArray b(2, '\0');
    qToLittleEndian<qint16>(static_cast<qint16>(value), b.data());
    return b;
}

QByteArray int32Bytes(qint32 value)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(value, b.data());
    return b;
}

QByteArray int16ArrayBytes(std::span<const qint16> a, int n)
{
    QByteArray out;
    // There are always n+1 elements; slots past the span are written as 0, and n = -1 gives
    // nothing.
    for (qint64 i = 0; i <= n; ++i)
        out += int16Bytes(i < qint64(a.size()) ? a[i] : 0);
    return out;
}

QByteArray boolArrayBytes(std::span<const bool> a, int n)
{
    QByteArray out;
    for (qint64 i = 0; i <= n; ++i)
        out += (i < qint64(a.size()) && a[i]) ? '\1' : '\0';
    return out;
}

QByteArray shortStringBytes(const QString& text, int capacity)
{
    // The capacity is clamped so the count fits in the length byte. Text beyond the capacity is
    // cut after encoding, and the rest of the field stays zero.
    capacity = std::clamp(capacity, 0, 255);
    const QByteArray chars = encodeSingleByte(text, capacity);
    QByteArray out(1 + capacity, '\0');
    out[0] = static_cast<char>(chars.size());
    std::copy(chars.begin(), chars.end(), out.begin() + 1);
    return out;
}

QByteArray stringAnySizeBytes(const QString& text)
{
    const QByteArray chars = encodeSingleByte(text, 255);
    // One length byte and at most 255 bytes, so the record is 1 to 256 bytes long, unlike the
    // fixed-size shortStringBytes field.
    return char(chars.size()) + chars;
}

QByteArray unicodeStringAnySizeBytes(const QString& text)
{
    // The count is in UTF-16 code units, so a character outside the basic plane counts as 2. "ab"
    // becomes count 2 followed by 4 unit bytes.
    QByteArray out = int32Bytes(static_cast<qint32>(text.size()));
    for (const QChar c : text) {
        char unit[2];
        qToLittleEndian<quint16>(c.unicode(), unit);
        out.append(unit, 2);
    }
    return out;
}

QByteArray ansiStringBytes(const QString& text, int len)
{
    QByteArray out;
    if (len <= 0)
        return out;
    const QByteArray chars = platform::codePage().encode(text);
    qsizetype taken = 0;
    // Mirrors readAnsiString's blocks: len 600 with 300 encoded bytes writes 255, then 45, then 0
    // characters, 600 bytes in all. Encoded bytes beyond the total capacity are dropped.
    for (int left = len; left > 0; left -= 256) {
        const int blockSize = std::min(left, 256);
        const int capacity = blockSize - 1;
        const qsizetype piece = std::min<qsizetype>(capacity, chars.size() - taken);
        QByteArray block(blockSize, '\0');
        block[0] = static_cast<char>(piece);
        std::copy_n(chars.constData() + taken, piece, block.begin() + 1);
        taken += piece;
        out += block;
    }
    return out;
}

} // namespace fileio::records
