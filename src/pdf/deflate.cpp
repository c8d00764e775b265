#include "deflate.h"

#include <zlib.h>

#include <limits>

namespace pdf {

Deflated deflateBytes(const char* data, qsizetype size)
{
    Deflated result;
    z_stream stream{};
    int rc = deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) {
        result.error = QStringLiteral("zlib could not start compressing (code %1)").arg(rc);
        return result;
    }
    // One deflate() call per chunk keeps each size within zlib's uInt even
    // for inputs beyond 4 GiB.
    constexpr qsizetype kChunk = std::numeric_limits<uInt>::max() / 2;
    result.bytes.resize(qsizetype(deflateBound(&stream, uLong(qMin(size, kChunk)))) + 64);
    qsizetype produced = 0;
    qsizetype consumed = 0;
    do {
        const qsizetype take = qMin(size - consumed, kChunk);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + consumed));
        stream.avail_in = uInt(take);
        consumed += take;
        const int flush = consumed == size ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (produced == result.bytes.size())
                result.bytes.resize(result.bytes.size() * 2);
            const qsizetype room = qMin(result.bytes.size() - produced, kChunk);
            stream.next_out = reinterpret_cast<Bytef*>(result.bytes.data() + produced);
            stream.avail_out = uInt(room);
            rc = deflate(&stream, flush);
            produced += room - qsizetype(stream.avail_out);
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                result.bytes.clear();
                result.error = QStringLiteral("zlib failed while compressing (code %1)").arg(rc);
                return result;
            }
        } while (stream.avail_out == 0);
    } while (consumed < size);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        result.bytes.clear();
        result.error = QStringLiteral("zlib did not finish the compressed stream (code %1)").arg(rc);
        return result;
    }
    result.bytes.resize(produced);
    result.ok = true;
    return result;
}

} // namespace pdf
