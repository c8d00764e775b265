/*
 * Reads lines from a ByteStream in blocks. fill() appends the next block to pending_ after
 * dropping the bytes before start_ that earlier lines used; readLineBytes scans from start_ for CR
 * or LF, and readLine decodes what it found. position_ counts every byte consumed, line ends and a
 * skipped byte-order mark included, so it shows where the next line starts despite the read-ahead.
 */
#include "fileio/line_reader.h"

#include <algorithm>
#include <utility>

namespace fileio {

LineReader::LineReader(ByteStream& stream, TextEncoding encoding, bool detectByteOrderMark, int bufferSize)
    : stream_(stream), encoding_(encoding), bufferSize_(std::max(bufferSize, 16))
{
    position_ = stream_.pos();
    // A mark is looked for only when reading starts at byte 0.
    checkMark_ = detectByteOrderMark && position_ == 0;
}

bool LineReader::fill()
{
    if (atEnd_)
        return false;
    if (start_ > 0) {
        // Compacting moves the data in pending_, so a view returned for an earlier line is invalid
        // after the next fill.
        pending_.remove(0, start_);
        start_ = 0;
    }
    const qsizetype kept = pending_.size();
    pending_.resize(kept + bufferSize_);
    const qint64 got = stream_.read(pending_.data() + kept, bufferSize_);
    pending_.resize(kept + std::max<qint64>(got, 0));
    if (got <= 0) {
        failed_ = got < 0;
        atEnd_ = true;
        return false;
    }
    return true;
}

bool LineReader::readLine(QString& line)
{
    QByteArrayView bytes;
    if (!readLineBytes(bytes)) {
        line.clear();
        return false;
    }
    line = decodeText(encoding_, bytes);
    return true;
}

bool LineReader::readLineBytes(QByteArrayView& bytes)
{
    bytes = {};
    if (failed_)
        return false;
    if (checkMark_) {
        checkMark_ = false;
        // At least 3 bytes are gathered, when the file has them, so a UTF-8 mark can be seen;
        // byteOrderMark may also change encoding_, and the mark's length is skipped.
        while (pending_.size() - start_ < 3 && fill()) {
        }
        const int mark = byteOrderMark(QByteArrayView(pending_).sliced(start_), &encoding_);
        start_ += mark;
        position_ += mark;
    }
    const bool wide = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE;
    const qsizetype unit = wide ? 2 : 1;
    // Offsets count from start_, which fill() may move to 0.
    const auto unitAt = [&](qsizetype i) -> char16_t {
        const auto b = [&](qsizetype k) {
            return static_cast<char16_t>(static_cast<unsigned char>(std::as_const(pending_)[start_ + k]));
        };
        if (!wide)
            return b(i);
        return encoding_ == TextEncoding::Utf16LE ? char16_t(b(i) | (b(i + 1) << 8)) : char16_t((b(i) << 8) | b(i + 1));
    };
    const auto available = [&] { return pending_.size() - start_; };
    const auto isEnd = [](char16_t c) { return c == u'\r' || c == u'\n'; };

    // Bytes of 8-bit text are searched directly: this scan runs over every
    // byte of every course and is the reader's main cost.
    const auto skipToEnd = [&](qsizetype from) {
        if (wide) {
            while (from + unit <= available() && !isEnd(unitAt(from)))
                from += unit;
            return from;
        }
        const char* begin = std::as_const(pending_).constData() + start_;
        const char* end = begin + available();
        const char* found = std::find_if(begin + from, end, [](char c) { return c == '\r' || c == '\n'; });
        return qsizetype(found - begin);
    };

    qsizetype scan = 0;
    for (;;) {
        scan = skipToEnd(scan);
        // If no line end is in the buffer, skipToEnd stops within the last unit of available data,
        // so this test fails; after a fill, scanning resumes at `scan`, not at 0.
        if (scan + unit <= available())
            break;   // a line end at `scan`
        if (fill())
            continue;
        // At the end of the data, a read error or an empty buffer means there is no line;
        // otherwise the remaining bytes are the last line.
        if (failed_ || available() == 0)
            return false;
        // The last line has no line end; its bytes stay until the next read.
        bytes = QByteArrayView(pending_).sliced(start_);
        position_ += available();
        start_ = pending_.size();
        return true;
    }
    qsizetype endLength = unit;
    if (unitAt(scan) == u'\r') {
        // A CR at the end of the buffer needs one more read to see if an LF follows, so "a\r\nb"
        // yields "a" then "b", with no empty line between.
        if (scan + 2 * unit > available())
            fill();
        if (scan + 2 * unit <= available() && unitAt(scan + unit) == u'\n')
            endLength = 2 * unit;
    }
    bytes = QByteArrayView(pending_).sliced(start_, scan);
    start_ += scan + endLength;
    position_ += scan + endLength;
    return true;
}

} // namespace fileio
