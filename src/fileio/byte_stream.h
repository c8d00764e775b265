#pragma once
// The byte stream under a stream file: an open file or, for web names, the
// fetched bytes in memory. Record and line readers work on either.
#include <QByteArray>
#include <QtGlobal>

namespace platform {
class SharedFile;
}

namespace fileio {

class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Bytes read (0 at end), or -1 on a read error.
    virtual qint64 read(char* data, qint64 maxSize) = 0;
    // Writes all bytes or returns -1.
    virtual qint64 write(const char* data, qint64 size) = 0;
    virtual bool seek(qint64 pos) = 0;
    virtual qint64 pos() const = 0;
    virtual qint64 size() const = 0;

    // Reads up to `size` bytes, retrying short reads; -1 on a read error.
    qint64 readFully(char* data, qint64 size);
};

// A view of an open SharedFile; the file stays owned by the caller.
class FileByteStream : public ByteStream {
public:
    explicit FileByteStream(platform::SharedFile& file) : file_(file) {}
    qint64 read(char* data, qint64 maxSize) override;
    qint64 write(const char* data, qint64 size) override;
    bool seek(qint64 pos) override;
    qint64 pos() const override;
    qint64 size() const override;

private:
    platform::SharedFile& file_;
};

class MemoryByteStream : public ByteStream {
public:
    explicit MemoryByteStream(QByteArray data = QByteArray()) : data_(std::move(data)) {}
    qint64 read(char* data, qint64 maxSize) override;
    qint64 write(const char* data, qint64 size) override;
    bool seek(qint64 pos) override;
    qint64 pos() const override { return pos_; }
    qint64 size() const override { return data_.size(); }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
    qint64 pos_ = 0;
};

} // namespace fileio
