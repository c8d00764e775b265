/*
 * This is a minimal reader for the writer's output. readPdf finds the last startxref, follows it
 * to one xref subsection, keeps each table line, and keeps everything after the table as the
 * trailer. The PdfFile methods then locate objects through the xref offsets, cut out an object's
 * dictionary, and cut out its stream by its /Length, whether direct or indirect. Every line is
 * expected to end in CRLF, as the writer produces.
 */
#include "pdf_file_reader.h"

#include <QRegularExpression>

#include <zlib.h>

namespace pdftest {

namespace {

QByteArray lineAt(const QByteArray& bytes, qint64 at)
{
    // A line without a CRLF after it comes back empty, which fails the checks that follow.
    const qint64 end = bytes.indexOf("\r\n", at);
    return end < 0 ? QByteArray() : bytes.mid(at, end - at);
}

} // namespace

PdfFile readPdf(const QByteArray& bytes)
{
    PdfFile f;
    f.bytes = bytes;
    const qint64 sx = bytes.lastIndexOf("startxref\r\n");
    if (sx < 0) {
        f.error = QStringLiteral("no startxref");
        return f;
    }
    bool ok = false;
    // 11 is the length of "startxref\r\n".
    f.startxref = lineAt(bytes, sx + 11).toLongLong(&ok);
    if (!ok || f.startxref < 0 || f.startxref >= bytes.size()) {
        f.error = QStringLiteral("startxref is not an offset in the file");
        return f;
    }
    if (lineAt(bytes, f.startxref) != "xref") {
        f.error = QStringLiteral("startxref does not point at \"xref\"");
        return f;
    }
    // 6 is the length of "xref\r\n".
    qint64 at = f.startxref + 6;
    const QList<QByteArray> range = lineAt(bytes, at).split(' ');
    if (range.size() != 2) {
        f.error = QStringLiteral("no subsection line after xref");
        return f;
    }
    f.firstObject = range.at(0).toInt();
    f.entries = range.at(1).toInt();
    // This skips the "first count" line: the digits of both numbers, one space and the CRLF.
    at += range.at(0).size() + 1 + range.at(1).size() + 2;
    for (int i = 0; i < f.entries; ++i) {
        const qint64 end = bytes.indexOf('\n', at);
        if (end < 0) {
            f.error = QStringLiteral("the xref table ends early");
            return f;
        }
        // Each entry is cut at its own '\n' and keeps its line end.
        f.xrefLines.append(bytes.mid(at, end + 1 - at));
        at = end + 1;
    }
    f.trailer = bytes.mid(at);
    return f;
}

qint64 PdfFile::offsetOf(int k) const
{
    // Index k is read as object k, which holds when the subsection starts at object 0. Index 0 is
    // the free entry and is refused.
    if (k < 1 || k >= xrefLines.size())
        return -1;
    bool ok = false;
    // The first 10 characters of an xref entry are the byte offset.
    const qint64 offset = xrefLines.at(k).left(10).toLongLong(&ok);
    return ok ? offset : -1;
}

QByteArray PdfFile::dictionary(int k) const
{
    const qint64 start = offsetOf(k);
    if (start < 0)
        return {};
    const QByteArray head = QByteArray::number(k) + " 0 obj\r\n";
    // A wrong offset shows up here, because the object header is missing, and yields an empty
    // result.
    if (bytes.mid(start, head.size()) != head)
        return {};
    const qint64 from = start + head.size();
    const qint64 stream = bytes.indexOf("stream\r\n", from);
    const qint64 endobj = bytes.indexOf("endobj\r\n", from);
    // The dictionary ends at "stream" when that comes before "endobj", otherwise at "endobj". With
    // no "endobj" found, end is -1 and the result is empty.
    const qint64 end = (stream >= 0 && stream < endobj) ? stream : endobj;
    return end < 0 ? QByteArray() : bytes.mid(from, end - from);
}

QByteArray PdfFile::streamData(int k) const
{
    const QByteArray dict = dictionary(k);
    const qint64 start = offsetOf(k);
    const QByteArray head = QByteArray::number(k) + " 0 obj\r\n";
    // The data starts after the header, the dictionary and the 8 bytes of "stream\r\n".
    const qint64 data = start + head.size() + dict.size() + 8;   // "stream\r\n"
    if (dict.isEmpty() || bytes.mid(data - 8, 8) != "stream\r\n")
        return {};
    static const QRegularExpression indirect(QStringLiteral("/Length (\\d+) 0 R"));
    static const QRegularExpression direct(QStringLiteral("/Length (\\d+)"));
    const QString text = QString::fromLatin1(dict);
    qint64 length = -1;
    if (const auto m = indirect.match(text); m.hasMatch()) {
        // An indirect /Length takes its number from the body of the object it refers to.
        const QByteArray body = dictionary(m.captured(1).toInt());
        bool ok = false;
        length = body.trimmed().toLongLong(&ok);
        if (!ok)
            return {};
    } else if (const auto m2 = direct.match(text); m2.hasMatch()) {
        length = m2.captured(1).toLongLong();
    }
    // A missing /Length, or one that runs past the end of the file, yields an empty result.
    if (length < 0 || data + length > bytes.size())
        return {};
    return bytes.mid(data, length);
}

QList<std::pair<qint64, qint64>> PdfFile::streamRanges() const
{
    QList<std::pair<qint64, qint64>> ranges;
    for (int k = 1; k < xrefLines.size(); ++k) {
        const QByteArray dict = dictionary(k);
        // 8 counts " 0 obj\r\n" after the object number, and the second 8 counts "stream\r\n".
        const qint64 data = offsetOf(k) + QByteArray::number(k).size() + 8 + dict.size() + 8;
        if (bytes.mid(data - 8, 8) == "stream\r\n")
            ranges.append({data, data + streamData(k).size()});
    }
    return ranges;
}

QByteArray inflate(const QByteArray& data, bool* ok)
{
    z_stream s{};
    QByteArray out;
    bool done = false;
    if (inflateInit(&s) == Z_OK) {
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        s.avail_in = uInt(data.size());
        // Output is drained in 64 KiB chunks for as long as inflate returns Z_OK.
        char buffer[65536];
        int rc = Z_OK;
        do {
            s.next_out = reinterpret_cast<Bytef*>(buffer);
            s.avail_out = sizeof buffer;
            rc = ::inflate(&s, Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - s.avail_out));
        } while (rc == Z_OK);
        // Success needs both the end of the zlib stream and all input consumed, so trailing bytes
        // or empty input leave ok false.
        done = rc == Z_STREAM_END && s.avail_in == 0;
        inflateEnd(&s);
    }
    if (ok)
        *ok = done;
    return out;
}

} // namespace pdftest
