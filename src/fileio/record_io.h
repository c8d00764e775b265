#pragma once
// The little-endian record layouts shared by TRecFile and TStreamFile.
// Reads return 1 (complete), 0 (fewer bytes than the layout asks) or -7 (read
// error). Stored lengths and counts are never trusted: they are clamped to
// the caller's buffer and to the bytes left in the stream, and nothing is
// allocated by a count read from the file.
#include "fileio/byte_stream.h"

#include <QByteArray>
#include <QString>
#include <span>

namespace fileio::records {

int readInt16(ByteStream& s, qint32& value);
int readInt32(ByteStream& s, qint32& value);
int readInt16Array(ByteStream& s, std::span<qint16> a, int n);
int readInt32Array(ByteStream& s, std::span<qint32> a, int n);
int readBoolArray(ByteStream& s, std::span<bool> a, int n);
// A field of n+1 bytes: length byte and up to n single-byte characters.
int readShortString(ByteStream& s, QString& text, int n);
// A length byte and exactly that many single-byte characters.
int readStringAnySize(ByteStream& s, QString& text);
int readUnicodeStringAnySize(ByteStream& s, QString& text);
int readAnsiString(ByteStream& s, QString& text, int len);

QByteArray int16Bytes(qint32 value);
QByteArray int32Bytes(qint32 value);
QByteArray int16ArrayBytes(std::span<const qint16> a, int n);
QByteArray boolArrayBytes(std::span<const bool> a, int n);
// Length byte and a buffer of `capacity` characters (zero-filled).
QByteArray shortStringBytes(const QString& text, int capacity);
QByteArray stringAnySizeBytes(const QString& text);
QByteArray unicodeStringAnySizeBytes(const QString& text);
QByteArray ansiStringBytes(const QString& text, int len);

} // namespace fileio::records
