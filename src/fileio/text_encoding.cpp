/*
 * Converts text between QString and four encodings (UTF-8, UTF-16LE, UTF-16BE and the platform
 * code page), finds byte-order marks, and checks bytes for strict UTF-8. sniffEncoding combines
 * the two detectors: a byte-order mark wins, otherwise the strict UTF-8 check decides. Utf8Checker
 * feeds chunk after chunk to isStrictUtf8 with a cut end allowed and keeps the open tail in
 * carry_, so the next chunk completes it. In each conversion switch, the code-page case breaks out
 * to platform::codePage() after the switch.
 */
#include "fileio/text_encoding.h"

#include "platform/codepage.h"
#include "platform/services.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace fileio {

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case TextEncoding::SystemCodePage: break;
    }
    return platform::codePage().name();
}

namespace {

bool allAscii(QByteArrayView bytes)
{
    // ORs every byte together, so a single high bit anywhere lifts the result to 0x80 or more:
    // bytes 0x41 0xC3 give 0xC3, which is not ASCII. An empty view gives 0 and counts as ASCII.
    unsigned char seen = 0;
    for (const char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

} // namespace

QString decodeText(TextEncoding encoding, QByteArrayView bytes)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        // Nearly every line of a UTF-8 course is plain ASCII, which reads the
        // same as Latin-1 without setting up a decoder per line.
        if (allAscii(bytes))
            return QString::fromLatin1(bytes);
        // A stateless decoder keeps nothing between calls, so each call decodes its own bytes
        // independently.
        return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless).decode(bytes);
    case TextEncoding::Utf16LE: return QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless).decode(bytes);
    case TextEncoding::Utf16BE: return QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless).decode(bytes);
    case TextEncoding::SystemCodePage: break;
    }
    return platform::codePage().decode(bytes);
}

QByteArray encodeText(TextEncoding encoding, QStringView text)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless).encode(text);
    case TextEncoding::Utf16LE: return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless).encode(text);
    case TextEncoding::Utf16BE: return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless).encode(text);
    case TextEncoding::SystemCodePage: break;
    }
    return platform::codePage().encode(text);
}

int byteOrderMark(QByteArrayView bytes, TextEncoding* encoding)
{
    // Reads bytes as unsigned so the comparisons with 0xEF, 0xFF and 0xFE hold even where char is
    // signed.
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    TextEncoding found = TextEncoding::SystemCodePage;
    int length = 0;
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        found = TextEncoding::Utf8;
        length = 3;
    }
    else if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        found = TextEncoding::Utf16LE;
        length = 2;
    }
    else if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        found = TextEncoding::Utf16BE;
        length = 2;
    }
    // When no mark is found, the caller's value is left untouched and the return value is 0.
    if (length && encoding)
        *encoding = found;
    return length;
}

bool isStrictUtf8(QByteArrayView bytes, bool allowCutEnd)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Courses are nearly all ASCII: eight bytes at a time while no high bit is set.
        quint64 eight = 0;
        // memcpy reads eight bytes without an alignment requirement; the mask tests the high bit
        // of each byte, so any non-ASCII byte stops the fast path and the byte-by-byte code below
        // finds it.
        while (i + 8 <= n && (std::memcpy(&eight, bytes.data() + i, 8), (eight & 0x8080808080808080ull) == 0))
            i += 8;
        if (i >= n)
            break;
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        // Only the second byte has a narrowed range: E0 needs A0..BF, ED allows 80..9F (which
        // excludes the UTF-16 surrogates), F0 needs 90..BF, and F4 allows 80..8F. Every later byte
        // is a plain 80..BF continuation byte.
        unsigned char lo = 0x80, hi = 0xBF;   // allowed range of the second byte
        // C0 and C1 can only start overlong two-byte forms, and they fail along with lone
        // continuation bytes (80..BF) and F5..FF.
        if (b >= 0xC2 && b <= 0xDF)
            more = 1;
        else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                lo = 0xA0;            // no overlong forms
            else if (b == 0xED)
                hi = 0x9F;            // no surrogates
        }
        else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;            // nothing above U+10FFFF
        }
        else
            return false;
        for (int k = 1; k <= more; ++k) {
            // For bytes 41 E2 82, the check at i=1 reaches k=2 at the end, and the result is
            // allowCutEnd. The continuation bytes before the cut have already been checked.
            if (i + k >= n)
                return allowCutEnd;   // the sequence runs past the end: valid so far
            const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF))
                return false;
        }
        i += more + 1;
    }
    return true;
}

namespace {

// Length of the UTF-8 sequence begun by a lead byte.
int sequenceLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// How many bytes at the end of `bytes` (accepted by isStrictUtf8 with a cut
// end) belong to a sequence that is not complete yet.
qsizetype openSequenceLength(QByteArrayView bytes)
{
    // Walks back at most three bytes. An ASCII byte means no sequence is open. A lead byte returns
    // k while its sequence needs more than k bytes: for ...E2 82, k=2 finds E2 (length 3), so 2 is
    // returned; for ...E2 82 AC, k=3 gives 3, which is not less than 3, so 0 is returned.
    for (qsizetype k = 1; k <= 3 && k <= bytes.size(); ++k) {
        const unsigned char b = static_cast<unsigned char>(bytes[bytes.size() - k]);
        if (b < 0x80)
            return 0;
        if (b >= 0xC0)
            return k < sequenceLength(b) ? k : 0;
    }
    return 0;
}

} // namespace

void Utf8Checker::add(QByteArrayView bytes)
{
    // Once a chunk fails, the checker stays invalid and ignores every later chunk.
    if (!valid_ || bytes.isEmpty())
        return;
    QByteArray joined;
    QByteArrayView piece = bytes;
    // The carried bytes (at most three) are put in front of the new chunk, so the cut sequence is
    // checked whole, from its lead byte.
    if (!carry_.isEmpty()) {
        joined = carry_ + bytes.toByteArray();
        piece = joined;
    }
    valid_ = isStrictUtf8(piece, true);
    // A chunk ending in F0 9F carries those two bytes; a next chunk starting 98 80 completes the
    // sequence.
    carry_ = valid_ ? piece.last(openSequenceLength(piece)).toByteArray() : QByteArray();
}

bool canEncode(TextEncoding encoding, QStringView text)
{
    // The UTF encodings are accepted without looking at the text. Only the code page is tested,
    // one UTF-16 code unit at a time.
    if (encoding != TextEncoding::SystemCodePage)
        return true;
    const platform::CodePage& page = platform::codePage();
    for (const QChar c : text)
        if (!page.canEncode(c))
            return false;
    return true;
}

TextEncoding sniffEncoding(QByteArrayView window, bool windowIsWholeFile)
{
    TextEncoding marked = TextEncoding::SystemCodePage;
    if (byteOrderMark(window, &marked))
        return marked;
    // A window that stops before the end of the file may end inside a sequence. A whole file must
    // end complete. An empty window counts as UTF-8.
    return isStrictUtf8(window, !windowIsWholeFile) ? TextEncoding::Utf8 : TextEncoding::SystemCodePage;
}

} // namespace fileio
