#pragma once
// A buffered line reader over a byte stream: lines end at CR, LF or CR LF and
// are returned without the end. Lines are cut on bytes (on two-byte units for
// UTF-16) before decoding, so the byte position after every line is exact.
#include "fileio/byte_stream.h"
#include "fileio/text_encoding.h"

#include <QByteArray>
#include <QString>

namespace fileio {

class LineReader {
public:
    // Starts reading at the stream's current position. With `detectByteOrderMark`
    // and a start at byte 0, a byte-order mark chooses the encoding and is skipped.
    LineReader(ByteStream& stream, TextEncoding encoding, bool detectByteOrderMark, int bufferSize = 4096);

    // The next line; false at end of data (line empty) or on a read error.
    bool readLine(QString& line);
    // The same line as its bytes in encoding(), not decoded: a view into the
    // reader's buffer, valid until the next read.
    bool readLineBytes(QByteArrayView& bytes);
    bool failed() const { return failed_; }
    // Byte position just after the last line returned.
    qint64 position() const { return position_; }
    TextEncoding encoding() const { return encoding_; }

private:
    bool fill();
    ByteStream& stream_;
    TextEncoding encoding_;
    int bufferSize_;
    QByteArray pending_;   // read ahead; the bytes before start_ are consumed
    qsizetype start_ = 0;  // consumed bytes are dropped only when more are read, not per line
    qint64 position_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    bool checkMark_ = false;
};

} // namespace fileio
