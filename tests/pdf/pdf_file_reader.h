#pragma once
// A deliberately small reader of the PDF files our writer produces, written
// apart from the writer so that the tests check its bytes against what the
// PDF format says, not against the writer's own idea of them. It follows
// startxref to the xref table and reads objects at the offsets listed there.
#include <QByteArray>
#include <QList>
#include <QString>

namespace pdftest {

struct PdfFile {
    QByteArray bytes;
    qint64 startxref = -1;
    int firstObject = -1;           // the "0 N" line: 0
    int entries = 0;                // and N
    QList<QByteArray> xrefLines;    // each with its line end
    QByteArray trailer;             // from "trailer" to the end of the file
    QString error;                  // why the file could not be read; empty when it could

    bool ok() const { return error.isEmpty(); }
    // The offset the xref table gives object k (1-based), or -1.
    qint64 offsetOf(int k) const;
    // Object k from "k 0 obj" up to "stream" or "endobj", both excluded.
    QByteArray dictionary(int k) const;
    // The data of object k's stream, as many bytes as its /Length says
    // (the length may be an indirect reference to a bare-number object).
    QByteArray streamData(int k) const;
    // The byte ranges [start, end) of every stream's data, in file order.
    QList<std::pair<qint64, qint64>> streamRanges() const;
};

PdfFile readPdf(const QByteArray& bytes);

// zlib-wrapped deflate data inflated; `ok` false when the data is not a
// complete stream.
QByteArray inflate(const QByteArray& data, bool* ok = nullptr);

} // namespace pdftest
