#pragma once
// TStreamFile: a text or binary file read line by line through a buffered
// reader (course files, keyboard layouts, word lists, language files), or a
// web name fetched into memory.
#include "fileio/byte_stream.h"
#include "fileio/line_reader.h"
#include "fileio/tfile.h"
#include "fileio/text_encoding.h"

#include <QStringList>
#include <memory>
#include <span>

namespace fileio {

class TStreamFile : public TFile {
public:
    TStreamFile() = default;
    ~TStreamFile() override;

    std::unique_ptr<ByteStream> AStream;
    TextEncoding FEncoding = TextEncoding::SystemCodePage;
    std::unique_ptr<LineReader> FReader;   // created by the first NextLine
    qint64 ByteGoing = 0;                  // where the line reader starts

    enum Mode { Read = 1, Create = 2, Write = 3 };
    // 2 = create (replaces the file on Close), 3 = open for writing at the end,
    // anything else = read. "http:/" names are fetched (200 only). `binary`
    // skips sniffing and header parsing.
    int Open(const QString& name, int mode = Read, bool binary = false);
    int Close() override;
    // Closes a file being created without replacing the old one, which stays
    // exactly as it was. 2.
    int discard();

    // The next line without its end; empty and 0 at end of data.
    int NextLine(QString& text);
    // The next line's bytes without its end, not decoded: in lineEncoding(),
    // valid until the next read. Not for a scrambled file (VCrypted), whose
    // lines NextLine unscrambles.
    int NextLineBytes(QByteArrayView& bytes);
    // The encoding the lines are read in (a byte-order mark decides once the
    // first line was read).
    TextEncoding lineEncoding() const { return FReader ? FReader->encoding() : FEncoding; }
    // The text plus CR LF encoded with FEncoding; 1, or -1 without a stream,
    // on a file not opened for writing, or when the write fails.
    int AddLine(const QString& text);
    int AddLongLine(const QString& text) { return AddLine(text); }
    // The whole content from byte 0, decoded with the encoding chosen at open
    // (a byte-order mark, when present, decides).
    int ReadAll(QString& text);
    // Appends every line of the file `name` (or "http:/" name) to `list`; 1 or -1.
    int StringsLoadFromFile(QStringList& list, const QString& name);
    bool IsEOF() const;
    // A line written since Open held a character that FEncoding cannot store
    // (the code page writes "?" for it): the caller decides whether to write
    // again in UTF-8 or to report the loss.
    bool lostCharacters() const { return lostCharacters_; }

    // Record reads, with the layouts of TRecFile.
    int ReadRecIntArray(std::span<qint16> a, int n);
    int ReadRecWIntArray(std::span<qint32> a, int n);
    int ReadRecBoolArray(std::span<bool> a, int n);
    int ReadRecLongInt(qint32& value);
    int ReadRecInteger(qint32& value);
    int ReadRecString25(QString& text);
    int GotoRecord(qint64 item, qint64 length);
    qint64 CalcRecCount(qint64 length) const;
    bool CheckFileSize(qint64 length) const;

private:
    int setStatus(int s) { return VStatus = s; }
    int openLocal(const QString& path, int mode);
    void readHeader();
    qint64 headerEnd_ = 0;   // header lines (never scrambled) end here
    bool writable_ = false;
    bool lostCharacters_ = false;
};

} // namespace fileio
