#pragma once
// The encodings a text or stream file may be read or written in, the sniffing
// that chooses one at open, and byte-order marks.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace fileio {

enum class TextEncoding {
    SystemCodePage,   // platform::codePage(): the system ANSI code page
    Utf8,
    Utf16LE,
    Utf16BE,
};

// "UTF-8", "UTF-16LE", "UTF-16BE" or the code page's name ("windows-1252").
QString encodingName(TextEncoding encoding);

QString decodeText(TextEncoding encoding, QByteArrayView bytes);
QByteArray encodeText(TextEncoding encoding, QStringView text);

// The byte-order mark at the start of `bytes`: its length (0 when none) and
// the encoding it names.
int byteOrderMark(QByteArrayView bytes, TextEncoding* encoding = nullptr);

// Whether `bytes` are strict UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF). With `allowCutEnd`, an incomplete but so far valid sequence
// at the very end is accepted: the window that was sniffed cut it.
bool isStrictUtf8(QByteArrayView bytes, bool allowCutEnd = false);

// Strict UTF-8 checked piece by piece, for files read in chunks: a sequence
// cut by the end of one piece is completed by the next.
class Utf8Checker {
public:
    void add(QByteArrayView bytes);
    // No byte so far breaks UTF-8 (a sequence may still be open).
    bool valid() const { return valid_; }
    // Everything added is strict UTF-8 and no sequence is left open.
    bool complete() const { return valid_ && carry_.isEmpty(); }

private:
    bool valid_ = true;
    QByteArray carry_;   // an incomplete sequence at the end of the last piece
};

// Whether every character of `text` can be stored in `encoding`: the system
// code page holds only its 256 characters; the UTF encodings hold everything.
bool canEncode(TextEncoding encoding, QStringView text);

// The encoding of a file judged from its first bytes: a byte-order mark
// decides; otherwise strict UTF-8 gives UTF-8, anything else the system code
// page. `windowIsWholeFile` is false when the window stops before the end of
// the file, so a multi-byte sequence cut by the window does not count.
TextEncoding sniffEncoding(QByteArrayView window, bool windowIsWholeFile);

// Bytes sniffed at open.
constexpr int kSniffWindow = 4096;

} // namespace fileio
