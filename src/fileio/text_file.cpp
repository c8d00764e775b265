/*
 * Opens a text file to read it whole, to create it, or to append to it, and writes encoded lines.
 * Read mode sniffs the encoding (unless eight-bit only), parses the header, lets an $encode header
 * override the guess, and leaves ByteGoing at the header's end, where ReadAll starts. Create
 * writes through openReplacing, so nothing reaches the target until Close commits it; Append
 * writes at the end of the existing file. VStatus, FEncoding and ByteGoing carry state from Open
 * to the later calls.
 */
#include "fileio/text_file.h"

#include "fileio/byte_stream.h"
#include "fileio/header_reader.h"
#include "fileio/scramble.h"

#include <QFileInfo>

namespace fileio {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileShare;
using platform::OpenOutcome;

TTextFile::~TTextFile() { Close(); }

int TTextFile::Open(const QString& name, int mode)
{
    // An unknown mode changes nothing and returns the current status.
    if (mode != Read && mode != Create && mode != Append)
        return VStatus;
    // A status of Ok or an open handle means a file is already in use, and it is kept.
    if (VStatus == FileStatus::Ok || FileHandle.isOpen())
        return FileStatus::AlreadyOpen;   // the open file stays usable
    VName = name;
    // Values from a previously opened file are cleared before anything can fail.
    clearHeaderValues();
    FEncoding = FDetectedEncoding = TextEncoding::SystemCodePage;
    ByteGoing = 0;
    FileLength = 0;
    const QString path = localPath(name);

    if (mode == Create) {
        // Create reads no header, so FEncoding stays the system code page that AddLine will encode
        // with; every refusal, a held target included, is reported as OsRefused.
        if (openReplacing(path, FileAccess::Write, FileShare::DenyWrite) != OpenOutcome::Ok)
            return VStatus = FileStatus::OsRefused;
        return VStatus = FileStatus::Ok;
    }

    // A hard-linked file left torn by a killed writer is completed from its sealed copy before it
    // is read or appended to.
    finishInterruptedReplacement(path);
    const OpenOutcome o = FileHandle.open(path, mode == Read ? FileAccess::Read : FileAccess::Write,
                                          mode == Read ? FileShare::ShareAll : FileShare::DenyWrite,
                                          FileDisposition::OpenExisting);
    if (o == OpenOutcome::NotFound)
        return VStatus = FileStatus::NotFound;
    if (o != OpenOutcome::Ok)
        return VStatus = FileStatus::OsRefused;
    FileLength = FileHandle.size();

    if (mode == Append) {
        // Append reads no header either, and FEncoding stays the system code page.
        if (!FileHandle.seek(FileLength)) {
            FileHandle.close();
            return VStatus = FileStatus::OsRefused;
        }
        ByteGoing = FileLength;
        return VStatus = FileStatus::Ok;
    }

    FileByteStream stream(FileHandle);
    if (!eightBitOnly_) {
        const std::optional<TextEncoding> guess = sniffStreamEncoding(stream, FileLength);
        // No guess means the sniffing read failed.
        if (!guess) {
            FileHandle.close();
            return VStatus = FileStatus::ReadFailed;
        }
        FDetectedEncoding = *guess;
    }
    const HeaderValues h = readHeader(stream, FDetectedEncoding, !eightBitOnly_);
    if (h.readFailed) {
        FileHandle.close();
        return VStatus = FileStatus::ReadFailed;
    }
    takeHeaderValues(h);
    VDurationList = h.durationList;
    // The $encode value is resolved against the sniffed encoding; an eight-bit-only file ignores
    // it.
    FEncoding = (h.hasEncode && !eightBitOnly_) ? encodingForHeader(h.encode, FDetectedEncoding, false) : FDetectedEncoding;
    ByteGoing = h.end;
    return VStatus = FileStatus::Ok;
}

int TTextFile::ReadAll(QString& text)
{
    text.clear();
    if (!FileHandle.isOpen() || (VStatus != FileStatus::Ok && VStatus != FileStatus::EndOfData))
        return VStatus;
    const qint64 size = FileHandle.size();
    // The size is read again rather than taken from FileLength, so bytes appended since Open are
    // included. At or past the end, the result is EndOfData with empty text.
    if (ByteGoing >= size)
        return VStatus = FileStatus::EndOfData;
    FileByteStream stream(FileHandle);
    if (!stream.seek(ByteGoing))
        return VStatus = FileStatus::ReadFailed;
    QByteArray bytes(size - ByteGoing, Qt::Uninitialized);
    const qint64 got = stream.readFully(bytes.data(), bytes.size());
    if (got < 0)
        return VStatus = FileStatus::ReadFailed;
    // A short read keeps only the bytes actually got.
    bytes.resize(got);
    qsizetype skip = 0;
    // A mark is skipped only at byte 0 and only when it names the encoding in use: FF FE with
    // UTF-16LE skips 2 bytes. A mark naming another encoding is decoded as text.
    if (ByteGoing == 0 && !eightBitOnly_) {
        TextEncoding marked = TextEncoding::SystemCodePage;
        const int mark = byteOrderMark(bytes, &marked);
        if (mark && marked == FEncoding)
            skip = mark;
    }
    text = decodeText(FEncoding, QByteArrayView(bytes).sliced(skip));
    if (VCrypted)
        text = ScrambleText(text);
    ByteGoing += got;
    // Reading zero bytes reports EndOfData, and text stays empty.
    return VStatus = got > 0 ? FileStatus::Ok : FileStatus::EndOfData;
}

int TTextFile::AddLine(const QString& text)
{
    if (!FileHandle.isOpen() || (VStatus != FileStatus::Ok && VStatus != FileStatus::EndOfData))
        return VStatus;
    const QByteArray bytes = encodeText(FEncoding, QString(text + QStringLiteral("\r\n")));
    // On a short write, a file being created keeps its old content at Close, and ByteGoing does
    // not advance.
    if (FileHandle.write(bytes.constData(), bytes.size()) != bytes.size()) {
        markWriteFailed();
        return VStatus = FileStatus::WriteFailed;
    }
    ByteGoing += bytes.size();
    return VStatus = FileStatus::Ok;
}

} // namespace fileio
