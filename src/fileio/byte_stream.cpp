/*
 * Byte streams behind the readers: readFully loops over any stream's read(), FileByteStream
 * forwards each call to the caller's SharedFile, and MemoryByteStream reads and writes a
 * QByteArray at its own position.
 */
#include "fileio/byte_stream.h"

#include "platform/shared_file.h"

#include <cstring>

namespace fileio {

qint64 ByteStream::readFully(char* data, qint64 size)
{
    qint64 done = 0;
    // A 0 from read() ends the loop early, so a result below `size` means the data ended, not an
    // error.
    while (done < size) {
        const qint64 got = read(data + done, size - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

qint64 FileByteStream::read(char* data, qint64 maxSize) { return file_.read(data, maxSize); }
qint64 FileByteStream::write(const char* data, qint64 size) { return file_.write(data, size); }
bool FileByteStream::seek(qint64 pos) { return file_.seek(pos); }
qint64 FileByteStream::pos() const { return file_.pos(); }
qint64 FileByteStream::size() const { return file_.size(); }

qint64 MemoryByteStream::read(char* data, qint64 maxSize)
{
    // A position past the end, which seek() allows, gives n = 0, so nothing is copied and pos_
    // stays put.
    const qint64 n = qBound<qint64>(0, data_.size() - pos_, maxSize);
    if (n > 0)
        std::memcpy(data, data_.constData() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

qint64 MemoryByteStream::write(const char* data, qint64 size)
{
    // Writing past the end first pads the gap with zero bytes; replace then overwrites what exists
    // and appends the rest, e.g. 10 bytes at position 8 of 12 overwrite 4 and append 6.
    if (pos_ > data_.size())
        data_.resize(pos_, '\0');
    data_.replace(pos_, qMin<qint64>(size, data_.size() - pos_), data, size);
    pos_ += size;
    return size;
}

bool MemoryByteStream::seek(qint64 pos)
{
    if (pos < 0)
        return false;
    pos_ = pos;
    return true;
}

} // namespace fileio
