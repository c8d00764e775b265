/*
 * TStreamFile opens a local file, or fetches a web name into memory, and holds the bytes behind
 * AStream. For non-binary reads, readHeader sniffs the encoding, may swap AStream for an in-memory
 * copy, takes the header values and rewinds to byte 0. Lines come from a LineReader that is
 * created lazily at ByteGoing. Record reads, writes, ReadAll and GotoRecord drop that reader and
 * move the stream, and ByteGoing records where the next reader must start. Content past headerEnd_
 * in a scrambled file is unscrambled as it is decoded.
 */
#include "fileio/stream_file.h"

#include "fileio/header_reader.h"
#include "fileio/record_io.h"
#include "fileio/scramble.h"
#include "platform/services.h"
#include "platform/web_fetch.h"

#include <optional>

namespace fileio {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileShare;
using platform::OpenOutcome;

namespace {

// The bytes of a "http:/" name, or nothing when the answer is not 200.
std::optional<QByteArray> fetch(const QString& url)
{
    const platform::WebResponse r = platform::web().get(url);
    if (!r.ok())
        return std::nullopt;
    return r.body;
}

} // namespace

TStreamFile::~TStreamFile() { Close(); }

int TStreamFile::Open(const QString& name, int mode, bool binary)
{
    if (VStatus == FileStatus::Ok || AStream)
        return FileStatus::AlreadyOpen;
    VName = name;
    // Every per-file field is reset first, so a failed Open leaves no header values, reader or
    // position from an earlier file.
    clearHeaderValues();
    FReader.reset();
    FEncoding = TextEncoding::SystemCodePage;
    ByteGoing = 0;
    headerEnd_ = 0;
    FileLength = 0;
    writable_ = false;
    lostCharacters_ = false;

    if (isWebName(name)) {
        const std::optional<QByteArray> body = fetch(name);
        if (!body)
            return VStatus = FileStatus::NotFound;
        AStream = std::make_unique<MemoryByteStream>(*body);
        // Forcing Read also keeps writable_ false and lets the header be parsed unless `binary` is
        // set.
        mode = Read;   // fetched bytes are only read
    }
    else {
        const int status = openLocal(localPath(name), mode);
        if (status != FileStatus::Ok)
            return VStatus = status;
        AStream = std::make_unique<FileByteStream>(FileHandle);
    }
    FileLength = AStream->size();
    writable_ = !isWebName(name) && (mode == Create || mode == Write);
    // Appending: lines from AddLine go after the existing content.
    if (mode == Write)
        AStream->seek(FileLength);
    // Only reads parse a header, so Create and Write keep FEncoding at the code page set above and
    // AddLine writes in it.
    if (mode != Create && mode != Write && !binary) {
        readHeader();
        if (VStatus == FileStatus::ReadFailed)
            return VStatus;
    }
    return VStatus = FileStatus::Ok;
}

int TStreamFile::openLocal(const QString& path, int mode)
{
    OpenOutcome o;
    if (mode != Create)
        finishInterruptedReplacement(path);
    // Write denies other writers while appending; Read shares fully.
    if (mode == Create)
        o = openReplacing(path, FileAccess::ReadWrite, FileShare::ShareAll);
    else if (mode == Write)
        o = FileHandle.open(path, FileAccess::ReadWrite, FileShare::DenyWrite, FileDisposition::OpenExisting);
    else
        o = FileHandle.open(path, FileAccess::Read, FileShare::ShareAll, FileDisposition::OpenExisting);
    // A stream that could not be opened, for whatever reason, is -1.
    return o == OpenOutcome::Ok ? FileStatus::Ok : FileStatus::NotFound;
}

void TStreamFile::readHeader()
{
    TextEncoding sniffed = TextEncoding::SystemCodePage;
    // With eightBitOnly_ set, nothing is sniffed and the code page is used throughout.
    if (!eightBitOnly_) {
        std::optional<QByteArray> whole;
        const std::optional<TextEncoding> guess = sniffStreamEncoding(*AStream, FileLength, &whole);
        if (!guess) {
            VStatus = FileStatus::ReadFailed;
            return;
        }
        sniffed = *guess;
        // Read whole to choose the encoding: the lines come from those bytes
        // (the handle stays open and keeps its sharing lock).
        if (whole)
            AStream = std::make_unique<MemoryByteStream>(std::move(*whole));
    }
    const HeaderValues h = fileio::readHeader(*AStream, sniffed, !eightBitOnly_);
    if (h.readFailed) {
        VStatus = FileStatus::ReadFailed;
        return;
    }
    takeHeaderValues(h);
    VLanguage = h.language;
    // A header encoding overrides the sniffed one only when the file is not limited to eight bits.
    FEncoding = (h.hasEncode && !eightBitOnly_) ? encodingForHeader(h.encode, sniffed, true) : sniffed;
    headerEnd_ = h.end;
    // The caller reads from the first line, header lines included.
    AStream->seek(0);
    // With ByteGoing at 0, the next reader starts at byte 0, where it can still detect and skip a
    // byte-order mark.
    FReader.reset();
    ByteGoing = 0;
}

int TStreamFile::discard()
{
    // Marking the write failed before Close keeps the old file instead of the one being created.
    if (replacing())
        markWriteFailed();
    Close();
    return VStatus = FileStatus::Closed;
}

int TStreamFile::Close()
{
    // The reader holds a reference to AStream, and AStream may wrap FileHandle, so they are
    // dropped in this order before the handle closes.
    FReader.reset();
    AStream.reset();
    return TFile::Close();
}

int TStreamFile::NextLine(QString& text)
{
    text.clear();
    if (!AStream)
        return VStatus;
    QByteArrayView bytes;
    // This is where the line's first byte lies. With headerEnd_ at 120, a line starting at 80
    // stays plain and one starting at 120 is unscrambled.
    const qint64 lineStart = FReader ? FReader->position() : ByteGoing;
    if (NextLineBytes(bytes) != FileStatus::Ok)
        return VStatus;
    // The reader's encoding is used, since a byte-order mark may have changed it from FEncoding.
    text = decodeText(FReader->encoding(), bytes);
    // Header lines are plain even in scrambled files; only the content is scrambled.
    if (VCrypted && lineStart >= headerEnd_)
        text = ScrambleText(text);
    return VStatus;
}

int TStreamFile::NextLineBytes(QByteArrayView& bytes)
{
    bytes = {};
    if (!AStream)
        return VStatus;
    if (!FReader) {
        // Because the reader is created at ByteGoing, reading resumes exactly after the last line
        // once a record read, seek or write has dropped it.
        if (!AStream->seek(ByteGoing))
            return VStatus = FileStatus::ReadFailed;
        FReader = std::make_unique<LineReader>(*AStream, FEncoding, !eightBitOnly_);
    }
    if (!FReader->readLineBytes(bytes))
        return VStatus = FReader->failed() ? FileStatus::ReadFailed : FileStatus::EndOfData;
    // Updated per line, so that a later reader resumes exactly here.
    ByteGoing = FReader->position();
    return VStatus = FileStatus::Ok;
}

int TStreamFile::AddLine(const QString& text)
{
    // Without a stream, VStatus is left unchanged.
    if (!AStream)
        return FileStatus::NotFound;
    if (!writable_)
        return VStatus = FileStatus::NotFound;   // opened for reading, or fetched
    // The write moves the stream, so the reader's read-ahead would no longer match it.
    FReader.reset();
    // Once one line has lost characters, the check is skipped for later lines.
    if (!lostCharacters_ && !canEncode(FEncoding, text))
        lostCharacters_ = true;
    const QByteArray bytes = encodeText(FEncoding, QString(text + QStringLiteral("\r\n")));
    if (AStream->write(bytes.constData(), bytes.size()) != bytes.size()) {
        markWriteFailed();
        return VStatus = FileStatus::NotFound;
    }
    return VStatus = FileStatus::Ok;
}

int TStreamFile::ReadAll(QString& text)
{
    text.clear();
    if (!AStream)
        return VStatus;
    FReader.reset();
    const qint64 size = AStream->size();
    if (!AStream->seek(0))
        return VStatus = FileStatus::ReadFailed;
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 got = AStream->readFully(bytes.data(), size);
    if (got < 0)
        return VStatus = FileStatus::ReadFailed;
    bytes.resize(got);
    // The next NextLine starts after everything read here.
    ByteGoing = got;
    TextEncoding encoding = FEncoding;
    // This is the byte count of the mark, skipped below; the mark may also change the encoding.
    const int mark = eightBitOnly_ ? 0 : byteOrderMark(bytes, &encoding);
    const QByteArrayView all(bytes);
    // With a 3-byte mark and headerEnd_ at 120, bytes 3 to 119 are decoded as they are and bytes
    // from 120 on are unscrambled. A headerEnd_ outside that range unscrambles everything after
    // the mark.
    if (VCrypted && headerEnd_ > mark && headerEnd_ <= got)
        text = decodeText(encoding, all.sliced(mark, headerEnd_ - mark))
            + ScrambleText(decodeText(encoding, all.sliced(headerEnd_)));
    else if (VCrypted)
        text = ScrambleText(decodeText(encoding, all.sliced(mark)));
    else
        text = decodeText(encoding, all.sliced(mark));
    // An empty file gives EndOfData.
    return VStatus = got > 0 ? FileStatus::Ok : FileStatus::EndOfData;
}

int TStreamFile::StringsLoadFromFile(QStringList& list, const QString& name)
{
    // Uses its own stream, leaving this object's stream, reader and VStatus untouched; lines are
    // appended, and the list is not cleared.
    std::unique_ptr<ByteStream> stream;
    platform::SharedFile file;
    if (isWebName(name)) {
        const std::optional<QByteArray> body = fetch(name);
        if (!body)
            return FileStatus::NotFound;
        stream = std::make_unique<MemoryByteStream>(*body);
    }
    else {
        if (file.open(localPath(name), FileAccess::Read, FileShare::ShareAll, FileDisposition::OpenExisting) != OpenOutcome::Ok)
            return FileStatus::NotFound;
        stream = std::make_unique<FileByteStream>(file);
    }
    // This object's encoding is the default; a byte-order mark at byte 0 can override it.
    const TextEncoding encoding = eightBitOnly_ ? TextEncoding::SystemCodePage : FEncoding;
    LineReader reader(*stream, encoding, !eightBitOnly_);
    QString line;
    while (reader.readLine(line))
        list << line;
    return reader.failed() ? FileStatus::ReadFailed : FileStatus::Ok;
}

bool TStreamFile::IsEOF() const
{
    if (!AStream)
        return true;
    // The line reader reads ahead; its own position is where the caller stands.
    const qint64 at = FReader ? FReader->position() : AStream->pos();
    return at >= AStream->size();
}

namespace {

// Record reads move the stream under the line reader, which is dropped first.
template <typename Read>
int readRecord(TStreamFile& f, Read read)
{
    if (!f.AStream)
        return f.VStatus;
    // The reader has read ahead, so the stream goes back to the reader's position before the
    // reader is dropped.
    if (f.FReader) {
        f.AStream->seek(f.FReader->position());
        f.FReader.reset();
    }
    f.VStatus = read(*f.AStream);
    // Saved so that the next NextLine resumes right after the record.
    f.ByteGoing = f.AStream->pos();
    return f.VStatus;
}

} // namespace

int TStreamFile::ReadRecIntArray(std::span<qint16> a, int n)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readInt16Array(s, a, n); });
}

int TStreamFile::ReadRecWIntArray(std::span<qint32> a, int n)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readInt32Array(s, a, n); });
}

int TStreamFile::ReadRecBoolArray(std::span<bool> a, int n)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readBoolArray(s, a, n); });
}

int TStreamFile::ReadRecLongInt(qint32& value)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readInt32(s, value); });
}

int TStreamFile::ReadRecInteger(qint32& value)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readInt16(s, value); });
}

int TStreamFile::ReadRecString25(QString& text)
{
    return readRecord(*this, [&](ByteStream& s) { return records::readShortString(s, text, 24); });
}

int TStreamFile::GotoRecord(qint64 item, qint64 length)
{
    if (!AStream)
        return VStatus;
    FReader.reset();
    // Item comes first here: item 3 of 40-byte records is byte 120.
    const qint64 target = item * length;
    // On failure, ByteGoing keeps its old value.
    if (item < 0 || length < 0 || !AStream->seek(target))
        return VStatus = FileStatus::NotFound;
    ByteGoing = target;
    return VStatus = FileStatus::Ok;
}

// FileLength is the size at Open, which is the fetched body for a web name; AddLine does not
// update it.
qint64 TStreamFile::CalcRecCount(qint64 length) const { return length > 0 ? FileLength / length : 0; }

bool TStreamFile::CheckFileSize(qint64 length) const { return length > 0 && FileLength % length == 0; }

} // namespace fileio
