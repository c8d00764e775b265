#include "course_model/course_line_reader.h"

#include "course_model/course_line.h"
#include "fileio/file_status.h"
#include "fileio/stream_file.h"
#include "fileio/text_encoding.h"

namespace course_model {

namespace {

QByteArrayView trimControlBytes(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && static_cast<unsigned char>(bytes[begin]) < 33)
        ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) < 33)
        --end;
    return bytes.sliced(begin, end - begin);
}

bool isAsciiBytes(QByteArrayView bytes)
{
    unsigned char seen = 0;
    for (const char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

// A line that starts "event" in any letter case is keyed "event..." (no
// separator or escape can come before), which makes it a drill line.
bool startsWithEventKey(QByteArrayView line)
{
    constexpr char kKey[] = "event";
    if (line.size() < 5)
        return false;
    for (int i = 0; i < 5; ++i)
        if ((line[i] | 0x20) != kKey[i])
            return false;
    return true;
}

} // namespace

int nextCourseLine(fileio::TStreamFile& file, QString& text, QByteArrayView* drillBytes)
{
    if (drillBytes)
        *drillBytes = {};
    const fileio::TextEncoding encoding = file.lineEncoding();
    const bool asciiKept = encoding == fileio::TextEncoding::SystemCodePage || encoding == fileio::TextEncoding::Utf8;
    // A scrambled line is decoded to be unscrambled; the first line, before
    // the reader has looked for a byte-order mark, is read the plain way too.
    if (file.VCrypted || !asciiKept || !file.FReader) {
        const int status = file.NextLine(text);
        text = trimControls(std::move(text));
        return status;
    }
    QByteArrayView bytes;
    const int status = file.NextLineBytes(bytes);
    if (status != fileio::FileStatus::Ok) {
        text.clear();
        return status;
    }
    const QByteArrayView trimmed = trimControlBytes(bytes);
    if (drillBytes && startsWithEventKey(trimmed) && isAsciiBytes(trimmed)) {
        text.clear();
        *drillBytes = trimmed;
        return status;
    }
    // Bytes below 33 are those characters in the code page and in UTF-8, so
    // trimming them first changes nothing, except where a UTF-8 sequence
    // would be cut at the end: such a line is decoded whole.
    if (encoding == fileio::TextEncoding::Utf8 && !trimmed.isEmpty() && static_cast<unsigned char>(trimmed.back()) >= 0x80
        && trimmed.size() != bytes.size())
        text = trimControls(fileio::decodeText(encoding, bytes));
    else
        text = fileio::decodeText(encoding, trimmed);
    return status;
}

} // namespace course_model
