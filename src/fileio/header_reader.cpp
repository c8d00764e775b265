/*
 * Finds a file's text encoding and reads its "$" header. sniffStreamEncoding reads from byte 0 and
 * may hand back the whole file so the caller avoids a second read; readHeader seeks to 0 again and
 * decodes lines with a LineReader, and encodingForHeader turns the $encode value found there into
 * an encoding. The reader reads ahead in blocks, so h.end, not the stream's position, marks where
 * the header stops.
 */
#include "fileio/header_reader.h"

#include "fileio/line_fields.h"
#include "fileio/line_reader.h"

namespace fileio {

namespace {

// Leading and trailing characters below code 33 go.
QString trimControls(const QString& line)
{
    qsizetype b = 0, e = line.size();
    // Blanks and control characters both count, so "\t$version=3 \r" becomes "$version=3", and a
    // line of only such characters becomes empty.
    while (b < e && line[b].unicode() < 33)
        ++b;
    while (e > b && line[e - 1].unicode() < 33)
        --e;
    return line.mid(b, e - b);
}

} // namespace

std::optional<TextEncoding> sniffStreamEncoding(ByteStream& stream, qint64 length, std::optional<QByteArray>* whole)
{
    QByteArray window(qMin<qint64>(kSniffWindow, length), Qt::Uninitialized);
    if (!stream.seek(0))
        return std::nullopt;
    const qint64 got = stream.readFully(window.data(), window.size());
    if (got < 0)
        return std::nullopt;
    window.resize(got);
    // When the window holds all `length` bytes the guess has seen every byte, and those bytes can
    // be handed back as they are.
    const bool windowIsWholeFile = got >= length;
    const TextEncoding guess = sniffEncoding(window, windowIsWholeFile);
    if (windowIsWholeFile) {
        if (whole)
            *whole = window;
        return guess;
    }
    // Only byteOrderMark's return matters here; the encoding it writes into `marked` is not used.
    TextEncoding marked = TextEncoding::SystemCodePage;
    // A mark decides, and a window that is no UTF-8 already settles it.
    if (guess != TextEncoding::Utf8 || byteOrderMark(window, &marked))
        return guess;

    // A file up to kKeepWholeLimit is read whole after the window, checked strictly and returned
    // in `whole`; if it ends early it is cut to the bytes actually read.
    if (whole && length <= kKeepWholeLimit) {
        QByteArray bytes = window;
        bytes.resize(length);
        const qint64 rest = stream.readFully(bytes.data() + got, length - got);
        if (rest < 0)
            return std::nullopt;
        bytes.resize(got + rest);
        const TextEncoding encoding = isStrictUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::SystemCodePage;
        *whole = std::move(bytes);
        return encoding;
    }

    // Too large to keep: checked chunk by chunk, stopping at the first byte
    // that is no UTF-8. A sequence cut by a chunk's end is carried over.
    Utf8Checker checker;
    // Here only validity is tracked, not the bytes, and reading stops at the first byte that is
    // not UTF-8, so an early bad byte spares reading the rest of the file.
    checker.add(window);
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    while (checker.valid()) {
        const qint64 n = stream.readFully(chunk.data(), chunk.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        checker.add(QByteArrayView(chunk).first(n));
    }
    return checker.complete() ? TextEncoding::Utf8 : TextEncoding::SystemCodePage;
}

HeaderValues readHeader(ByteStream& stream, TextEncoding encoding, bool detectByteOrderMark)
{
    HeaderValues h;
    if (!stream.seek(0)) {
        h.readFailed = true;
        return h;
    }
    LineReader reader(stream, encoding, detectByteOrderMark);
    for (int i = 0; i < kMaxHeaderLines; ++i) {
        QString raw;
        // The header may end with the file; readFailed tells a read error apart from a plain end.
        if (!reader.readLine(raw)) {   // end of file counts as "$end"
            h.readFailed = reader.failed();
            break;
        }
        const QString line = trimControls(raw);
        // A blank line moves h.end past itself and counts toward the 15-line limit.
        if (line.isEmpty()) {
            h.end = reader.position();
            continue;
        }
        // Neither "$end" nor the first line without "$" is counted into h.end, so reading from
        // h.end starts on that line.
        if (line.startsWith(QLatin1String("$end"), Qt::CaseInsensitive) || line[0] != QLatin1Char('$'))
            break;
        // "$version=3" gives "$version" and "3"; a "=" or ";" inside the value needs a "%" before
        // it, and a key with no value gives an empty value.
        const QStringList fields = SplitText(line, QStringLiteral("=;"));
        const QString key = fields.value(0).toLower();
        const QString value = fields.value(1);
        if (key == QLatin1String("$version"))
            h.version = value;
        else if (key == QLatin1String("$copyright"))
            h.copyright = value;
        else if (key == QLatin1String("$longdesc"))
            h.longDesc = value;
        else if (key == QLatin1String("$description"))
            h.description = value;
        else if (key == QLatin1String("$author"))
            h.author = value;
        else if (key == QLatin1String("$fileformat"))
            h.crypted = value.compare(QLatin1String("crypted"), Qt::CaseInsensitive) == 0;
        else if (key == QLatin1String("$encode")) {
            h.hasEncode = true;
            h.encode = value;
        }
        else if (key == QLatin1String("$durationlist"))
            h.durationList = value;
        else if (key == QLatin1String("$language"))
            h.language = value.toUpper();
        // Other "$" keys ($chapters, ...) are skipped.
        h.end = reader.position();
    }
    return h;
}

TextEncoding encodingForHeader(const QString& value, TextEncoding fallback, bool acceptUtf16Word)
{
    // Case and blanks around the value are ignored, so " UTF-8 " selects UTF-8; "utf16" selects
    // UTF-16 LE only when acceptUtf16Word is set, otherwise it falls back.
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("utf8") || v == QLatin1String("utf-8"))
        return TextEncoding::Utf8;
    if (v == QLatin1String("ansi") || v == QLatin1String("ascii"))
        return TextEncoding::SystemCodePage;
    if (v == QLatin1String("unicode") || (acceptUtf16Word && v == QLatin1String("utf16")))
        return TextEncoding::Utf16LE;
    return fallback;
}

} // namespace fileio
