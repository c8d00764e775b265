#pragma once
// Builds statistics-file bytes for tests, independently of the code under
// test: little-endian integers, word slots and whole ".DTA" files.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>
#include <array>

namespace dtabytes {

inline QByteArray i16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<qint16>(qint16(v), b.data());
    return b;
}

inline QByteArray i32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// A word of a typed-text record: a 32-bit count of UTF-16 units, then the
// units, little-endian.
inline QByteArray utf16Word(const QString& w)
{
    QByteArray b = i32(qint32(w.size()));
    for (QChar c : w)
        b += i16(c.unicode());
    return b;
}

struct Slot {
    int source = 1;
    QByteArray word;        // as stored (plain or hexadecimal)
    int ring = 1;
    int usage = 0;
    std::array<int, 10> samples{};
};

inline QByteArray slotBytes(const Slot& s)
{
    QByteArray b = i16(s.source);
    QByteArray field(256, '\0');
    field[0] = char(s.word.size());
    for (int i = 0; i < s.word.size(); ++i)
        field[1 + i] = s.word[i];
    b += field + i16(s.ring) + i16(s.usage);
    for (int v : s.samples)
        b += i16(v);
    return b;
}

// Three arrays of 223 values; value(i, array) for code i + 33.
template <typename F>
QByteArray keyBlock(F value)
{
    QByteArray b;
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < 223; ++i)
            b += i16(value(i, a));
    return b;
}

inline QByteArray header(qint32 version)
{
    QByteArray b;
    for (int i = 0; i < 6; ++i)
        b += i32(255);
    return b + i32(version);
}

// Exclusive-or with the key, lower-case hexadecimal pairs.
inline QByteArray scramble(const QByteArray& plain, const QByteArray& key)
{
    QByteArray hex;
    for (int i = 0; i < plain.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(plain[i]) ^ static_cast<unsigned char>(key[i % key.size()]);
        hex += QByteArray::number(c, 16).rightJustified(2, '0');
    }
    return hex;
}

} // namespace dtabytes
