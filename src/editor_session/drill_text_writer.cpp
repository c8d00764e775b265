/*
 * Turns the editing area's text back into the lines of a drill text file and writes them.
 * drillTextLinesToStore undoes what drillTextForArea does to attribution lines and tidies spaces.
 * Both writers go through writeText, which picks the encoding from the old file's bytes through
 * drillTextEncoding. It keeps a byte-order mark only when the old file had one and leaves the file
 * untouched when its bytes would not change. Results are fileio::FileStatus values.
 */
#include "editor_session/drill_text_writer.h"

#include "course_model/drill_text.h"
#include "fileio/text_file.h"

#include <QFile>
#include <QFileInfo>

namespace editor_session {

namespace {

// The editing area shows attribution lines with this prefix. The stored form is
// course_model::kAttributionMarker, swapped in both directions.
const QString kShownAttribution = QStringLiteral("(C) ");

QString rebuiltFromWords(const QString& line)
{
    QString rebuilt;
    // Splitting with SkipEmptyParts collapses runs of spaces and drops leading ones, and every
    // word gets one trailing space. For example, "  a  b" becomes "a b ", and a line of spaces
    // becomes "".
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
        rebuilt += word + u' ';
    return rebuilt;
}

QString withoutTrailingSpace(QString line)
{
    // Removes a single space, which is all rebuiltFromWords leaves.
    if (line.endsWith(u' '))
        line.chop(1);
    return line;
}

QStringList areaLines(const QString& areaText)
{
    QString text = areaText;
    // CR LF is replaced before lone CR, so a pair makes one break. For example, "a\r\nb\rc" gives
    // the lines "a", "b" and "c".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

// A file status for the writer's own file object, which also writes bytes
// as they are (a page, a byte-order mark).
class DrillTextFile : public fileio::TTextFile {
public:
    bool writeBytes(const QByteArray& bytes)
    {
        // Writes raw bytes through FileHandle; a short write marks the file failed and sets its
        // status.
        if (FileHandle.write(bytes.constData(), bytes.size()) == bytes.size())
            return true;
        markWriteFailed();
        VStatus = fileio::FileStatus::WriteFailed;
        return false;
    }
};

QByteArray byteOrderMarkOf(fileio::TextEncoding encoding)
{
    switch (encoding) {
    case fileio::TextEncoding::Utf8:
        return QByteArray("\xEF\xBB\xBF");
    case fileio::TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE");
    case fileio::TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF");
    case fileio::TextEncoding::SystemCodePage:
        break;
    }
    return {};
}

bool hasNonAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

int writeText(const QString& path, const QString& text)
{
    QFile old(path);
    const bool exists = old.exists();
    QByteArray oldBytes;
    if (exists) {
        if (!old.open(QIODevice::ReadOnly))
            return fileio::FileStatus::OsRefused;
        oldBytes = old.readAll();
        old.close();
    }
    const fileio::TextEncoding encoding = drillTextEncoding(oldBytes, exists, text);
    QByteArray bytes;
    // The mark is written only when the old file had one. byteOrderMarkOf gives no bytes for the
    // system code page.
    if (exists && fileio::byteOrderMark(oldBytes) > 0)
        bytes = byteOrderMarkOf(encoding);
    bytes += fileio::encodeText(encoding, text);
    // An unchanged text keeps its file as it is, date included.
    if (exists && bytes == oldBytes)
        return fileio::FileStatus::Ok;

    DrillTextFile file;
    const int opened = file.Open(path, fileio::TTextFile::Create);
    if (opened != fileio::FileStatus::Ok)
        return opened < 0 ? opened : fileio::FileStatus::OsRefused;
    const bool written = file.writeBytes(bytes);
    const int closed = file.Close();
    if (!written)
        return fileio::FileStatus::WriteFailed;
    if (closed != fileio::FileStatus::Closed)
        return closed < 0 ? closed : fileio::FileStatus::CloseFailed;
    return fileio::FileStatus::Ok;
}

} // namespace

QStringList drillTextLinesToStore(const QString& areaText, const QString& kind, bool wordWrap)
{
    QStringList lines;
    for (const QString& line : areaLines(areaText))
        lines << rebuiltFromWords(line);
    // Dropping trailing empty lines after the rebuild also drops lines that held only spaces.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return {QStringLiteral("(empty file)")};

    const bool keyDrill = kind.compare(QLatin1String("KEY2"), Qt::CaseInsensitive) == 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString& line = lines[i];
        // With wrap on, "well- " loses its space, and so does a line followed by one starting with
        // "-". A KEY2 line ending in "$loop$ " also loses its space.
        bool trim = !wordWrap;
        if (keyDrill)
            trim = trim || line.endsWith(QLatin1String("$loop$ "), Qt::CaseInsensitive);
        else
            trim = trim || line.endsWith(QLatin1String("- "))
                   || (i + 1 < lines.size() && lines[i + 1].startsWith(u'-'));
        if (trim)
            line = withoutTrailingSpace(line);
    }
    // Only "(C) " at the very start of a line is replaced; the rest of the line is kept.
    for (QString& line : lines)
        if (line.startsWith(kShownAttribution))
            line = course_model::kAttributionMarker + line.mid(kShownAttribution.size());
    return lines;
}

QString drillTextForArea(const QString& storedText)
{
    // Line breaks come back as "\n" only, whatever the file used.
    QStringList lines = areaLines(storedText);
    for (QString& line : lines)
        if (line.startsWith(course_model::kAttributionMarker))
            line = kShownAttribution + line.mid(course_model::kAttributionMarker.size());
    return lines.join(u'\n');
}

bool isHtmlPageName(const QString& fileName)
{
    // The suffix after the last dot is compared ignoring case: "Page.HTML" counts, "page.htm.bak"
    // does not.
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0
           || suffix.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
}

fileio::TextEncoding drillTextEncoding(const QByteArray& oldBytes, bool fileExists, const QString& text)
{
    if (fileExists) {
        fileio::TextEncoding marked = fileio::TextEncoding::SystemCodePage;
        // A byte-order mark in the old file wins over everything else.
        if (fileio::byteOrderMark(oldBytes, &marked) > 0)
            return marked;
        // An unmarked old file keeps UTF-8 only when it holds non-ASCII bytes that are strict
        // UTF-8. A pure ASCII file falls through to the code page test.
        if (hasNonAscii(oldBytes) && fileio::isStrictUtf8(oldBytes))
            return fileio::TextEncoding::Utf8;
    }
    return fileio::canEncode(fileio::TextEncoding::SystemCodePage, text) ? fileio::TextEncoding::SystemCodePage
                                                                          : fileio::TextEncoding::Utf8;
}

int writeDrillTextFile(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return writeText(path, text);
}

int writeDrillTextVerbatim(const QString& path, const QString& text) { return writeText(path, text); }

} // namespace editor_session
