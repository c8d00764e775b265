#pragma once
// TTextFile: a text file read whole or written line by line.
#include "fileio/tfile.h"
#include "fileio/text_encoding.h"

namespace fileio {

class TTextFile : public TFile {
public:
    TTextFile() = default;
    ~TTextFile() override;

    TextEncoding FEncoding = TextEncoding::SystemCodePage;
    TextEncoding FDetectedEncoding = TextEncoding::SystemCodePage;
    qint64 ByteGoing = 0;          // byte position of the next read

    enum Mode { Read = 1, Create = 2, Append = 3 };
    // 1 = read (header parsed), 2 = create or truncate for writing,
    // 3 = append to an existing file; other modes return the status unchanged.
    int Open(const QString& name, int mode);
    // Everything from the current position to the end, decoded; 0 at end of file.
    int ReadAll(QString& text);
    // The text and CR LF, encoded with FEncoding, in one write.
    int AddLine(const QString& text);
};

} // namespace fileio
