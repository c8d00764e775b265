#pragma once
// The "$" header at the top of text and stream files: up to 15 lines such as
// "$version=3" or "$description=Basic course", read while opening.
#include "fileio/byte_stream.h"
#include "fileio/text_encoding.h"

#include <QString>
#include <optional>

namespace fileio {

struct HeaderValues {
    QString version, copyright, longDesc, description, author, durationList, language;
    bool crypted = false;
    bool hasEncode = false;
    QString encode;        // the $encode value as written
    qint64 end = 0;        // byte position just after the last header line taken
    bool readFailed = false;
};

constexpr int kMaxHeaderLines = 15;

// Reads the header from byte 0 of `stream` decoding with `encoding` (a
// byte-order mark decides when `detectByteOrderMark`).
HeaderValues readHeader(ByteStream& stream, TextEncoding encoding, bool detectByteOrderMark);

// The encoding of `stream`, a file of `length` bytes: a byte-order mark
// decides; otherwise UTF-8 only when the WHOLE file is strict UTF-8, else the
// system code page. An English course whose accented letters come late would
// otherwise be taken as UTF-8 from its first kSniffWindow ASCII bytes. Nothing
// when the bytes cannot be read.
// When the sniffing had to read the whole file and it is no longer than
// kKeepWholeLimit, its bytes are handed back in `whole` (when given), so the
// caller reads them from memory instead of reading the file a second time.
std::optional<TextEncoding> sniffStreamEncoding(ByteStream& stream, qint64 length,
                                                std::optional<QByteArray>* whole = nullptr);

// Files up to this size that the sniffing read whole are kept in memory.
constexpr qint64 kKeepWholeLimit = 16 * 1024 * 1024;

// The encoding an $encode value chooses, or `fallback` for values it does not
// know. `acceptUtf16Word`: stream files also take "utf16" for UTF-16 LE.
TextEncoding encodingForHeader(const QString& value, TextEncoding fallback, bool acceptUtf16Word);

} // namespace fileio
