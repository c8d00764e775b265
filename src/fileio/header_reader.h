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

// The encoding that the first kSniffWindow bytes of `stream`, a file of
// `length` bytes, suggest; nothing when they cannot be read.
std::optional<TextEncoding> sniffStreamEncoding(ByteStream& stream, qint64 length);

// The encoding an $encode value chooses, or `fallback` for values it does not
// know. `acceptUtf16Word`: stream files also take "utf16" for UTF-16 LE.
TextEncoding encodingForHeader(const QString& value, TextEncoding fallback, bool acceptUtf16Word);

} // namespace fileio
