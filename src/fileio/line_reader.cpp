#include "fileio/line_reader.h"

#include <algorithm>

namespace fileio {

LineReader::LineReader(ByteStream& stream, TextEncoding encoding, bool detectByteOrderMark, int bufferSize)
    : stream_(stream), encoding_(encoding), bufferSize_(std::max(bufferSize, 16))
{
    position_ = stream_.pos();
    checkMark_ = detectByteOrderMark && position_ == 0;
}

bool LineReader::fill()
{
    if (atEnd_)
        return false;
    QByteArray chunk(bufferSize_, Qt::Uninitialized);
    const qint64 got = stream_.read(chunk.data(), bufferSize_);
    if (got <= 0) {
        failed_ = got < 0;
        atEnd_ = true;
        return false;
    }
    pending_.append(chunk.constData(), got);
    return true;
}

bool LineReader::readLine(QString& line)
{
    line.clear();
    if (failed_)
        return false;
    if (checkMark_) {
        checkMark_ = false;
        while (pending_.size() < 3 && fill()) {
        }
        const int mark = byteOrderMark(pending_, &encoding_);
        pending_.remove(0, mark);
        position_ += mark;
    }
    const bool wide = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE;
    const qsizetype unit = wide ? 2 : 1;
    const auto unitAt = [&](qsizetype i) -> char16_t {
        const auto b = [&](qsizetype k) { return static_cast<char16_t>(static_cast<unsigned char>(pending_[k])); };
        if (!wide)
            return b(i);
        return encoding_ == TextEncoding::Utf16LE ? char16_t(b(i) | (b(i + 1) << 8)) : char16_t((b(i) << 8) | b(i + 1));
    };
    const auto isEnd = [](char16_t c) { return c == u'\r' || c == u'\n'; };

    qsizetype scan = 0;
    for (;;) {
        while (scan + unit <= pending_.size() && !isEnd(unitAt(scan)))
            scan += unit;
        if (scan + unit <= pending_.size())
            break;   // a line end at `scan`
        if (fill())
            continue;
        if (failed_ || pending_.isEmpty())
            return false;
        // The last line has no line end.
        line = decodeText(encoding_, pending_);
        position_ += pending_.size();
        pending_.clear();
        return true;
    }
    qsizetype endLength = unit;
    if (unitAt(scan) == u'\r') {
        if (scan + 2 * unit > pending_.size())
            fill();
        if (scan + 2 * unit <= pending_.size() && unitAt(scan + unit) == u'\n')
            endLength = 2 * unit;
    }
    line = decodeText(encoding_, QByteArrayView(pending_).first(scan));
    pending_.remove(0, scan + endLength);
    position_ += scan + endLength;
    return true;
}

} // namespace fileio
