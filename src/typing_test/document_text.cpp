/*
 * Turns a document file into the text of a new test, with the reader chosen by the file's
 * extension. readDocument is the entry point. A .doc goes to external converters found on the
 * caller's PATH, a .docx is unzipped and its word/document.xml walked, and a .pdf goes through
 * poppler page by page. Any other file is read as bytes and then parsed as RTF, decoded and
 * stripped as HTML, or decoded as plain text. Every failure carries a message for the user, and
 * only a successful result is passed through normaliseTestText.
 */
#include "typing_test/document_text.h"

#include "typing_test/test_text.h"
#include "typing_test/zip_archive.h"

#include "platform/codepage.h"
#include "platform/services.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>

namespace typing_test {

namespace {

// The limit handed to ZipReader::read for the uncompressed word/document.xml of a .docx.
constexpr qint64 kMaxDocxXmlBytes = 64 * 1024 * 1024;

// The second line of every Word failure message built by wordMessage.
const QString kWordAlternative = QStringLiteral("Alternative: Save the document as RTF or TXT format and try again.");

// A failed DocumentText with no text and the given message.
DocumentText failed(const QString& message) { return {false, {}, message}; }

QString wordMessage(const QString& why)
{
    // The reason fills %1 and the RTF/TXT advice fills %2, on the next line.
    return QStringLiteral("Cannot extract text from Word document. %1\n%2").arg(why, kWordAlternative);
}

// --- HTML --------------------------------------------------------------------

// Removes everything from each `open` to the next `close` (case ignored);
// an unclosed one runs to the end.
QString dropBetween(const QString& text, QLatin1String open, QLatin1String close)
{
    QString result;
    qsizetype from = 0;
    // Example: "a<script>x</script>b" keeps "a", resumes at "</script", finds no further "<script"
    // and appends "</script>b", giving "a</script>b"; dropTags then leaves "ab".
    for (;;) {
        const qsizetype start = text.indexOf(open, from, Qt::CaseInsensitive);
        if (start < 0) {
            result += QStringView(text).sliced(from);
            return result;
        }
        result += QStringView(text).sliced(from, start - from);
        // Searched from after the opening word, so the close cannot overlap it.
        const qsizetype end = text.indexOf(close, start + open.size(), Qt::CaseInsensitive);
        if (end < 0)
            return result;
        from = end;   // the closing tag itself goes with the tags
    }
}

QString dropTags(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Everything from a '<' up to and including the next '>' is dropped, and a '>' outside a tag
    // is kept. Tags do not nest: "<a<b>c" gives "c", and an unclosed '<' drops the rest of the
    // text.
    bool inTag = false;
    for (const QChar c : text) {
        if (inTag) {
            if (c == u'>')
                inTag = false;
        } else if (c == u'<') {
            inTag = true;
        } else {
            result += c;
        }
    }
    return result;
}

QString decodeEntities(const QString& text)
{
    // Names are compared with case, so "&AMP;" matches nothing and is dropped; "nbsp" becomes a
    // plain space.
    static const QList<std::pair<QLatin1String, QString>> kNamed = {
        {QLatin1String("amp"), QStringLiteral("&")},   {QLatin1String("lt"), QStringLiteral("<")},
        {QLatin1String("gt"), QStringLiteral(">")},    {QLatin1String("quot"), QStringLiteral("\"")},
        {QLatin1String("apos"), QStringLiteral("'")},  {QLatin1String("nbsp"), QStringLiteral(" ")},
    };
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'&') {
            result += c;
            ++i;
            continue;
        }
        // An entity is a name or a number up to ";"; a "&" that starts none stays.
        qsizetype end = i + 1;
        // Letters, digits and '#' make up the name, which may be at most 32 characters long before
        // the ';'.
        while (end < text.size() && end - i <= 32 && (text[end].isLetterOrNumber() || text[end] == u'#'))
            ++end;
        // Kept literally when the text ends first, when the name is not followed by ';', or for
        // "&;". For example, "AT&T rates" stays as it is.
        if (end >= text.size() || text[end] != u';' || end == i + 1) {
            result += c;
            ++i;
            continue;
        }
        const QString name = text.sliced(i + 1, end - i - 1);
        QString replacement;
        for (const auto& [entity, character] : kNamed)
            if (name == entity)
                replacement = character;
        if (name.startsWith(u'#')) {
            // A character reference names the character itself: "&#233;" is "é".
            bool ok = false;
            // "#x" or "#X" is read as hex and anything else after '#' as decimal, so "&#x41;"
            // gives "A". A bare "&#;" fails to parse and is dropped.
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.sliced(2).toUInt(&ok, 16)
                                                                                        : name.sliced(1).toUInt(&ok, 10);
            // Zero, values past U+10FFFF and surrogate code points leave replacement empty, so
            // such a reference produces nothing.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t u = code;
                replacement = QString::fromUcs4(&u, 1);
            }
        }
        result += replacement;   // any other entity is dropped
        i = end + 1;
    }
    return result;
}

// --- RTF ---------------------------------------------------------------------

// Groups whose text is no part of the document: tables of fonts, colours and
// styles, document information, pictures, and every "\*" destination.
bool skippedDestination(const QByteArray& word)
{
    // Compared exactly, so only these lowercase control words mark a group as skipped.
    static const QList<QByteArray> kSkipped = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                               "footer", "headerl", "headerr", "headerf", "footerl", "footerr",
                                               "footerf", "themedata", "colorschememapping", "latentstyles",
                                               "datastore", "xmlnstbl", "listtable", "listoverridetable",
                                               "rsidtbl", "generator", "object", "filetbl", "revtbl"};
    return kSkipped.contains(word);
}

// Returns -1 for a non-hex character, which lets the caller check both digits of "\'hh".
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The document's text as a rich-text control shows it: paragraphs and line
// breaks as line breaks, escaped and Unicode characters decoded, the tables
// of fonts, colours and styles left out.
QString richRtfText(const QByteArray& rtf)
{
    const platform::CodePage& page = platform::codePage();
    QString out;
    struct Group {
        bool skip = false;
        int unicodeSkip = 1;   // fallback characters after a \u
    };
    // The stack starts with one outer group that a '}' never pops, so groups.last() stays valid
    // even with extra closing braces.
    QList<Group> groups{Group{}};
    // Each plain character, escaped symbol or "\'hh" byte uses up one; a '}' clears it.
    int pendingSkip = 0;   // fallback characters still to drop
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    // Output is dropped inside skipped groups, but pendingSkip is still counted down there.
    const auto put = [&](const QString& s) {
        if (!groups.last().skip)
            out += s;
    };
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            groups.append(groups.last());
            ++i;
            continue;
        }
        if (c == '}') {
            if (groups.size() > 1)
                groups.removeLast();
            pendingSkip = 0;
            ++i;
            continue;
        }
        // Raw line ends are only formatting in RTF; paragraphs come from \par and "\" followed by
        // a line end.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (pendingSkip > 0)
                --pendingSkip;
            else
                put(page.decode(QByteArrayView(&rtf.constData()[i], 1)));
            ++i;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n)
            break;
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            if (pendingSkip > 0)
                --pendingSkip;
            else
                put(QString(QChar::fromLatin1(next)));
            i += 2;
            continue;
        }
        if (next == '\'') {
            // When either hex digit is missing or invalid, only the "\'" is consumed and the
            // following characters are read as ordinary text.
            const int hi = i + 2 < n ? hexValue(rtf[i + 2]) : -1;
            const int lo = i + 3 < n ? hexValue(rtf[i + 3]) : -1;
            i += 2;
            if (hi >= 0 && lo >= 0) {
                i += 2;
                // For example, "\'e9" becomes the byte 0xE9, decoded through the platform code
                // page.
                const char byte = char(hi * 16 + lo);
                if (pendingSkip > 0)
                    --pendingSkip;
                else
                    put(page.decode(QByteArrayView(&byte, 1)));
            }
            continue;
        }
        // Marks the current group as skipped from here on, so a destination such as {\*\generator
        // ...} adds no text.
        if (next == '*') {
            groups.last().skip = true;
            i += 2;
            continue;
        }
        if (next == '~') {
            put(QStringLiteral(" "));
            i += 2;
            continue;
        }
        // "\-" is an optional hyphen and adds nothing, while "\_" adds "-". Neither uses up
        // pendingSkip.
        if (next == '-' || next == '_') {
            put(next == '_' ? QStringLiteral("-") : QString());
            i += 2;
            continue;
        }
        if (next == '\r' || next == '\n') {   // "\" + line end is a paragraph
            put(QStringLiteral("\n"));
            i += 2;
            continue;
        }
        // A control word is a run of letters, then an optional '-' and digits as its parameter.
        qsizetype j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && rtf[k] == '-')
            ++k;
        while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
            ++k;
        const bool hasNumber = k > j && !(k == j + 1 && rtf[j] == '-');
        const int number = hasNumber ? rtf.mid(j, k - j).toInt() : 0;
        i = k;
        if (i < n && rtf[i] == ' ')
            ++i;   // the space that ends a control word is no text
        if (word.isEmpty()) {
            // For a symbol such as "\|", i now points at the '|', which is stepped over.
            ++i;   // an unknown control symbol
            continue;
        }
        // Any control word not handled below is dropped without output.
        if (skippedDestination(word)) {
            groups.last().skip = true;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            put(QStringLiteral("\n"));
        } else if (word == "tab") {
            put(QStringLiteral("\t"));
        } else if (word == "emdash") {
            put(QString(QChar(0x2014)));
        } else if (word == "endash") {
            put(QString(QChar(0x2013)));
        } else if (word == "lquote" || word == "rquote") {
            put(QString(QChar(word == "lquote" ? 0x2018 : 0x2019)));
        } else if (word == "ldblquote" || word == "rdblquote") {
            put(QString(QChar(word == "ldblquote" ? 0x201C : 0x201D)));
        } else if (word == "bullet") {
            put(QString(QChar(0x2022)));
        } else if (word == "uc" && hasNumber) {
            // A negative count is clamped to 0.
            groups.last().unicodeSkip = qMax(0, number);
        } else if (word == "u" && hasNumber) {
            const char16_t unit = char16_t(number < 0 ? number + 65536 : number);
            put(QString(QChar(unit)));
            pendingSkip = groups.last().unicodeSkip;
        }
    }
    return out;
}

// The plain reader: groups and control words go, every other character stays.
QString simpleRtfText(const QByteArray& rtf)
{
    // Used only when the rich reader yields blank text. Text inside skipped destinations is kept
    // here.
    const platform::CodePage& page = platform::codePage();
    QString out;
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = rtf[i];
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c == '\\') {
            ++i;
            // Only letters, digits and '-' are consumed. In "\{" the brace is then dropped as a
            // group mark, while "\'e9" leaves "'e9" as text.
            while (i < n && (std::isalnum(static_cast<unsigned char>(rtf[i])) || rtf[i] == '-'))
                ++i;
            if (i < n && rtf[i] == ' ')
                ++i;
            continue;
        }
        out += page.decode(QByteArrayView(&rtf.constData()[i], 1));
        ++i;
    }
    return out;
}

// --- Word --------------------------------------------------------------------

bool isWordNamespace(QStringView uri)
{
    // Matches the 2006 transitional and the strict WordprocessingML namespaces by their endings,
    // so elements with the same local names in other namespaces are ignored.
    return uri.endsWith(QLatin1String("/wordprocessingml/2006/main")) || uri.endsWith(QLatin1String("/wordprocessingml/main"));
}

// Runs a converter that prints the document's text; false with *error.
bool runConverter(const QString& program, const QStringList& arguments, int timeoutMs, QString* text, QString* error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Input comes from the null device, so a converter that reads standard input sees end of file.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs)) {
        *error = process.errorString();
        return false;
    }
    // The same timeout applies separately to starting and finishing. After a kill it waits up to
    // one more second, and the seconds in the message are whole, so 30000 ms shows as "30
    // seconds".
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        *error = QStringLiteral("%1 did not finish within %2 seconds").arg(QFileInfo(program).fileName()).arg(timeoutMs / 1000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (error->isEmpty())
            *error = QStringLiteral("%1 failed").arg(QFileInfo(program).fileName());
        return false;
    }
    *text = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

DocumentText readDoc(const QString& path, const DocumentOptions& options)
{
    // PATH is taken from the options' environment, not the process's own. An unset PATH gives an
    // empty list, and findExecutable then searches the system path.
    const QStringList searchPath = options.environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
    struct Converter {
        QString name;
        QStringList arguments;
    };
    // Tried in this order; the first converter that prints non-blank text wins.
    const QList<Converter> converters = {
        {QStringLiteral("antiword"), {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), QStringLiteral("-w"), QStringLiteral("0"), path}},
        {QStringLiteral("catdoc"), {QStringLiteral("-d"), QStringLiteral("utf-8"), QStringLiteral("-w"), path}},
    };
    QString lastError;
    for (const Converter& c : converters) {
        const QString program = QStandardPaths::findExecutable(c.name, searchPath);
        if (program.isEmpty())
            continue;
        QString text;
        if (runConverter(program, c.arguments, options.converterTimeoutMs, &text, &lastError)) {
            if (!text.trimmed().isEmpty())
                return {true, text, {}};
            // Blank output counts as a failure and the next converter is tried.
            lastError = QStringLiteral("%1 found no text").arg(c.name);
        }
    }
    // lastError stays empty only when neither program was found, because every run that fails sets
    // an error. A failed antiword is still reported when catdoc is missing.
    if (lastError.isEmpty())
        return failed(wordMessage(QStringLiteral("Reading .doc files needs antiword or catdoc, and neither is installed.")));
    return failed(wordMessage(QStringLiteral("The file may be corrupted (%1).").arg(lastError)));
}

bool readBytes(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The size is checked before reading; the message shows whole megabytes, so the default limit
    // reads "64 MB".
    if (file.size() > maxBytes) {
        *error = QStringLiteral("the file is larger than %1 MB").arg(maxBytes / (1024 * 1024));
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QString htmlToText(const QString& html)
{
    // Scripts and styles go before the tags, since their contents lie between tags and would
    // otherwise stay. Entities are decoded last, so "&lt;b&gt;" survives as the text "<b>".
    QString text = dropBetween(html, QLatin1String("<script"), QLatin1String("</script"));
    text = dropBetween(text, QLatin1String("<style"), QLatin1String("</style"));
    return decodeEntities(dropTags(text));
}

QString rtfToText(const QByteArray& rtf)
{
    const QString rich = richRtfText(rtf);
    // Blank rich output, for example when all text sits in skipped groups, falls back to the plain
    // reader.
    if (!rich.trimmed().isEmpty())
        return rich;
    return simpleRtfText(rtf);
}

bool docxToText(const QString& path, QString* text, QString* error)
{
    ZipReader zip;
    if (!zip.open(path)) {
        *error = zip.error();
        return false;
    }
    ZipEntry body;
    bool found = false;
    // Stops at the first entry named exactly "word/document.xml"; entries that cannot be read are
    // passed over.
    for (qint64 i = 0; i < zip.entryCount() && !found; ++i) {
        ZipEntry e;
        if (zip.entry(i, &e) && e.name == QLatin1String("word/document.xml")) {
            body = e;
            found = true;
        }
    }
    if (!found) {
        *error = QStringLiteral("it holds no word/document.xml");
        return false;
    }
    QByteArray xml;
    if (!zip.read(body, kMaxDocxXmlBytes, &xml)) {
        *error = zip.error();
        return false;
    }
    QXmlStreamReader reader(xml);
    QString out;
    // Only characters inside w:t count. Each closing w:p adds a line break, so
    // "<w:p><w:t>Hi</w:t><w:tab/><w:t>you</w:t></w:p>" gives "Hi\tyou\n".
    bool inText = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && isWordNamespace(reader.namespaceUri())) {
            const QStringView name = reader.name();
            if (name == QLatin1String("t"))
                inText = true;
            else if (name == QLatin1String("tab"))
                out += u'\t';
            else if (name == QLatin1String("br") || name == QLatin1String("cr"))
                out += u'\n';
        } else if (reader.isEndElement() && isWordNamespace(reader.namespaceUri())) {
            const QStringView name = reader.name();
            if (name == QLatin1String("t"))
                inText = false;
            else if (name == QLatin1String("p"))
                out += u'\n';
        } else if (reader.isCharacters() && inText) {
            out += reader.text();
        }
    }
    // A parse error anywhere discards all the text gathered so far.
    if (reader.hasError()) {
        *error = reader.errorString();
        return false;
    }
    *text = out;
    return true;
}

bool pdfToText(const QString& path, QString* text, QString* error)
{
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_file(std::string(QFile::encodeName(path).constData())));
    if (!document) {
        *error = QStringLiteral("the file is no readable PDF document");
        return false;
    }
    if (document->is_locked()) {
        *error = QStringLiteral("the document is protected by a password");
        return false;
    }
    QString out;
    for (int i = 0; i < document->pages(); ++i) {
        // Pages that cannot be created are skipped, and the pages that are read are joined by one
        // line break each.
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page)
            continue;
        const poppler::byte_array utf8 = page->text().to_utf8();
        if (!out.isEmpty())
            out += u'\n';
        out += QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }
    *text = out;
    return true;
}

DocumentText readDocument(const QString& path, const DocumentOptions& options)
{
    // The extension is lowercased, so ".DOCX" also works. A file with any other extension, or
    // none, is read as text.
    const QString extension = QFileInfo(path).suffix().toLower();
    DocumentText result;
    if (extension == QLatin1String("doc")) {
        result = readDoc(path, options);
    } else if (extension == QLatin1String("docx")) {
        QString text;
        QString error;
        // The reader's own reason is not shown; a failure or blank text gives the same message.
        if (!docxToText(path, &text, &error) || text.trimmed().isEmpty())
            return failed(wordMessage(QStringLiteral("The file may be corrupted or is not a Word document.")));
        result = {true, text, {}};
    } else if (extension == QLatin1String("pdf")) {
        QString text;
        QString error;
        if (!pdfToText(path, &text, &error) || text.trimmed().isEmpty())
            return failed(QStringLiteral("Cannot extract text from PDF document. The document has no text layer "
                                         "(a scanned page is only a picture) or cannot be read.\n"
                                         "Please convert the PDF to TXT or RTF format with a text recognition "
                                         "program and try again."));
        result = {true, text, {}};
    } else {
        QByteArray bytes;
        QString error;
        // Only this byte-reading path is held to maxFileBytes.
        if (!readBytes(path, options.maxFileBytes, &bytes, &error))
            return failed(QStringLiteral("Error reading the file content:\n") + error);
        if (extension == QLatin1String("rtf")) {
            const QString text = rtfToText(bytes);
            if (text.trimmed().isEmpty())
                return failed(QStringLiteral("Cannot extract text from RTF file. The file may be corrupted."));
            result = {true, text, {}};
        } else {
            const QString text = decodeTestText(bytes);
            if (extension == QLatin1String("html") || extension == QLatin1String("htm")) {
                const QString plain = htmlToText(text);
                if (plain.trimmed().isEmpty())
                    return failed(QStringLiteral("Cannot extract text from HTML file or the file contains no readable text."));
                result = {true, plain, {}};
            } else {
                // Plain text counts as read even when it is blank.
                result = {true, text, {}};
            }
        }
    }
    // Only successful results are normalised.
    if (result.ok)
        result.text = normaliseTestText(result.text);
    return result;
}

} // namespace typing_test
