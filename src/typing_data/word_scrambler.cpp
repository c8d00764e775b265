/*
 * Builds the key chain and turns word bytes into key-mixed hexadecimal text and back. keyByte
 * repeats the key over the word, and an empty key leaves the bytes as they are. Both directions
 * lower A..Z, so unscrambleWord gives back storedPlainWord of the plain word rather than the word
 * itself.
 */
#include "typing_data/word_scrambler.h"
#include "toolbox/percent_coding.h"

#include <QDir>
#include <QFileInfo>

namespace typing_data {

namespace {

char lowerAscii(char c)
{
    // Only ASCII A..Z is lowered; other bytes are left alone, whatever the locale.
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

int hexValue(char c) { return toolbox::HexDigitValue(static_cast<unsigned char>(c)); }

unsigned char keyByte(const QByteArray& key, qsizetype i)
{
    // The key repeats: with a 3-byte key, byte 4 of the word uses key byte 1.
    return key.isEmpty() ? 0 : static_cast<unsigned char>(key[i % key.size()]);
}

} // namespace

QByteArray wordKeySeed(const QString& name)
{
    // The whole name when it is shorter than 12 characters.
    const QString tail = name.right(12);
    QByteArray key;
    key.reserve(tail.size());
    for (QChar c : tail)
        key.append(char(c.unicode() & 0xFF));
    return key;
}

QString wordKeyName(const QString& statisticsPath)
{
    const QFileInfo info(statisticsPath);
    // absoluteDir() resolves relative paths first, so the folder name is known either way.
    return info.absoluteDir().dirName() + u'\\' + info.fileName();
}

QByteArray scrambleWord(const QByteArray& plain, const QByteArray& key)
{
    static const char digits[] = "0123456789abcdef";
    QByteArray hex;
    // Cut to 120 bytes, that is 240 digits.
    const qsizetype n = std::min<qsizetype>(plain.size(), kMaxStoredHex / 2);
    hex.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) {
        // Lowering comes before the key is applied, so "A" and "a" scramble alike.
        const unsigned char code = static_cast<unsigned char>(lowerAscii(plain[i])) ^ keyByte(key, i);
        hex.append(digits[code >> 4]);
        hex.append(digits[code & 0x0F]);
    }
    return hex;
}

QByteArray unscrambleWord(const QByteArray& stored, const QByteArray& key)
{
    QByteArray plain;
    const qsizetype pairs = stored.size() / 2;
    // An odd trailing digit is ignored.
    for (qsizetype i = 0; i < pairs && plain.size() < kMaxStoredHex; ++i) {
        const int hi = hexValue(stored[2 * i]);
        const int lo = hexValue(stored[2 * i + 1]);
        // A pair that is not hexadecimal reads as 32 before the key is applied.
        const unsigned char code = (hi < 0 || lo < 0) ? 32 : static_cast<unsigned char>(hi * 16 + lo);
        // The result is lowered again, so a byte that unscrambles to A..Z comes back in lower
        // case.
        plain.append(lowerAscii(char(code ^ keyByte(key, i))));
    }
    return plain;
}

QByteArray storedPlainWord(const QByteArray& plain)
{
    // The same 120-byte cut and lowering that scrambleWord applies.
    QByteArray word = plain.left(kMaxStoredHex / 2);
    for (char& c : word)
        c = lowerAscii(c);
    return word;
}

} // namespace typing_data
