/*
 * Loads numbered texts from language files into a table whose entries record whether any file set
 * them, and answers lookups by id. Load parses "id=text" lines into a copy of the table and moves
 * it in only when no step failed. LoadAuto picks the file from the current or default language
 * code, then overlays language.icr and fills gaps from language.eng. The language list from
 * KVLangs.ini is read on the first LoadAuto and serves the code and name lookups. Every failure
 * goes through fail(), which sets lastError_ and shows a message box.
 */
#include "settings/localize.h"

#include "fileio/stream_file.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace settings {

namespace {

const QString kLanguageList = QStringLiteral("KVLangs.ini");
const QString kOverlayFile = QStringLiteral("language.icr");
const QString kEnglishFile = QStringLiteral("language.eng");
const QString kEnglishCode = QStringLiteral("ENG");

QString fileNamePart(const QString& name)
{
    // The name is converted from Windows form first, so a folder part written with backslashes is
    // dropped too.
    return QFileInfo(platform::paths::fromWindows(name)).fileName();
}

QString valueOf(const QString& line)
{
    const int eq = line.indexOf(u'=');
    // The value is the trimmed text after the first "="; a line without "=" has no value.
    return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

QString nameOf(const QString& line)
{
    const int eq = line.indexOf(u'=');
    // Without "=" the whole trimmed line is the name.
    return eq < 0 ? line.trimmed() : line.left(eq).trimmed();
}

} // namespace

TLocalize::TLocalize(const QString& folder) : folder_(folder) {}

QString TLocalize::programFileName() const
{
    if (!programFileName_.isEmpty())
        return programFileName_;
    // Without an application object there is no executable path, so the caption is empty.
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

QString TLocalize::pathOf(const QString& name) const
{
    const QString native = platform::paths::fromWindows(name);
    // Absolute names and an empty folder bypass the folder, and resolve() gets the name as is.
    if (QDir::isAbsolutePath(native) || folder_.isEmpty())
        return platform::paths::resolve(native);
    return platform::paths::resolve(QDir(folder_).filePath(native));
}

bool TLocalize::readLines(const QString& path, QStringList& lines) const
{
    // A missing file or a folder counts as unreadable.
    if (!QFileInfo(path).isFile())
        return false;
    fileio::TStreamFile file;
    if (file.Open(path, fileio::TStreamFile::Read) != fileio::FileStatus::Ok)
        return false;
    QString line;
    int status;
    while ((status = file.NextLine(line)) == fileio::FileStatus::Ok)
        lines << line;
    file.Close();
    // Lines read before an error stay in lines, but only a clean end of data counts as success.
    return status == fileio::FileStatus::EndOfData;
}

int TLocalize::fail(const QString& message)
{
    lastError_ = message;
    platform::dialogs().messageBox(message, programFileName(), platform::MsgButtons::Ok, platform::MsgIcon::Error);
    // Every failing path of Load returns this -1.
    return -1;
}

bool TLocalize::parseLine(const QString& line, ParsedLine& parsed)
{
    // Empty lines and lines starting with "/" carry no text.
    if (line.isEmpty() || line.startsWith(u'/'))
        return false;
    const int eq = line.indexOf(u'=');
    // With eq at 0 there is no id before the "=", so "=x" is skipped.
    if (eq <= 0)
        return false;
    bool ok = false;
    const QString idText = line.left(eq).trimmed();
    // Plain decimal digits only: "+5", "0x10" or "-1" are not ids.
    for (QChar c : idText)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    // This fails on an empty id such as " =x" and on overflow.
    const qlonglong id = idText.toLongLong(&ok);
    if (!ok)
        return false;
    // Ids above kMaxItems are clamped to it. A table never has more than kMaxItems entries, so
    // Load then skips such a line.
    parsed.id = id > kMaxItems ? kMaxItems : int(id);
    // The raw text is cut to kMaxTextLength characters before escapes are decoded.
    parsed.text = decodeText(QStringView(line).mid(eq + 1).left(kMaxTextLength));
    return true;
}

QString TLocalize::decodeText(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A backslash followed by n becomes carriage return 13, and a backslash followed by +
        // becomes a space. Any other backslash, including a trailing one, is kept.
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            if (raw[i + 1] == u'n') {
                out += QChar(13);
                ++i;
                continue;
            }
            if (raw[i + 1] == u'+') {
                out += u' ';
                ++i;
                continue;
            }
        }
        out += raw[i];
    }
    return out;
}

int TLocalize::declaredSize(const QStringList& lines)
{
    if (lines.isEmpty())
        return -1;
    QString last = lines.last();
    // One empty last line is passed over, and the last real line's id sets the size: "512=..."
    // declares 513 entries.
    if (last.isEmpty() && lines.size() > 1)
        last = lines.at(lines.size() - 2);
    ParsedLine parsed;
    if (!parseLine(last, parsed))
        return -1;
    return qMin(parsed.id, kMaxItems - 1) + 1;
}

int TLocalize::Load(const QString& ResourceFile, int mode)
{
    // An unknown mode fails before any file is read.
    if (mode != Full && mode != Overlay && mode != FillUndefined)
        return fail(QStringLiteral("Unknown load mode %1 for ").arg(mode) + ResourceFile);

    const QString path = pathOf(ResourceFile);
    QStringList lines;
    const bool read = readLines(path, lines);
    // A missing file whose name contains "icr" is no error: the table stays as it is and only the
    // code check below runs.
    if (!read && !fileNamePart(ResourceFile).contains(QLatin1String("icr"), Qt::CaseInsensitive))
        return fail(ResourceFile + QStringLiteral(" not found"));

    if (read) {
        // Everything is built in a copy: a file that turns out malformed
        // half-way leaves the table exactly as it was.
        std::vector<Entry> table = mode == Full ? std::vector<Entry>() : StringTable;
        // The size before this load, which FillUndefined reports through oldMaxItems().
        const int previousSize = int(table.size());
        if (mode == Full || mode == FillUndefined) {
            const int size = declaredSize(lines);
            // A size under 2 means the last id was 0 or the last line did not parse.
            if (size < 2)
                return fail(QStringLiteral("The last rows of the string resource file not valid in ") + ResourceFile);
            // The fallback may declare fewer ids than the language it completes:
            // the table never shrinks, or the language's own texts would be lost.
            if (size > int(table.size()))
                table.resize(size_t(size));
        }
        ParsedLine parsed;
        for (const QString& line : std::as_const(lines)) {
            // Overlay never grows the table, so its ids beyond the current size are dropped.
            if (!parseLine(line, parsed) || parsed.id >= int(table.size()))
                continue;
            Entry& entry = table[size_t(parsed.id)];
            // An entry that is already defined is kept by FillUndefined, is a fatal duplicate in
            // Full, and is replaced by Overlay.
            if (entry.defined) {
                if (mode == FillUndefined)
                    continue;
                if (mode == Full)
                    return fail(QStringLiteral("Duplicate string resource with id #%1 in ").arg(parsed.id) + ResourceFile);
            }
            entry.text = parsed.text;
            entry.defined = true;
        }
        StringTable = std::move(table);
        if (mode == FillUndefined)
            old_maxitems = previousSize;
        max_items = int(StringTable.size());
    }
    // Reached after a good load and also after a missing "icr" file.
    lastError_.clear();

    // A language file names its own code in text 0; an empty text 0 names nothing.
    const QString code = T(0).toUpper();
    // Example: text 0 "fin" and the file "language.FIN" give 0. The check is a substring test on
    // the file name.
    if (max_items > 0 && !code.isEmpty() && fileNamePart(ResourceFile).toUpper().contains(code))
        return 0;
    return -1;
}

void TLocalize::loadLanguageList()
{
    listLoaded_ = true;
    Languages.clear();
    languageKeys_.clear();
    defaultCode_.clear();
    QStringList lines;
    if (readLines(pathOf(kLanguageList), lines)) {
        // The first line named "language" gives the default code, wherever it stands.
        for (const QString& line : std::as_const(lines))
            if (defaultCode_.isEmpty() && nameOf(line).compare(QLatin1String("language"), Qt::CaseInsensitive) == 0)
                defaultCode_ = valueOf(line);
        // Line 1 is a header and line 2 names the default language.
        for (int i = 2; i < lines.size(); ++i) {
            const QString line = lines.at(i).trimmed();
            // Lines with no name before "=" are not languages.
            if (line.indexOf(u'=') <= 0)
                continue;
            Languages << line;
            languageKeys_ << nameOf(line);
        }
    }
    // With no list file or no entries, English alone is offered.
    if (Languages.isEmpty()) {
        Languages << QStringLiteral("English=ENG");
        languageKeys_ << QStringLiteral("English");
    }
    if (defaultCode_.isEmpty())
        defaultCode_ = kEnglishCode;
}

int TLocalize::LoadAuto(const QString& ResourceFile, int mode)
{
    if (!listLoaded_)
        loadLanguageList();
    if (currentCode_.isEmpty())
        currentCode_ = defaultCode_;
    QString code = currentCode_;
    QString file = ResourceFile + u'.' + code;
    // A missing language file is reported, and the first listed language then becomes current and
    // is loaded instead.
    if (!QFileInfo(pathOf(file)).isFile()) {
        platform::dialogs().messageBox(file + QStringLiteral(" not found"), programFileName(), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Error);
        code = LanguageCode(0);
        currentCode_ = code;
        file = ResourceFile + u'.' + code;
    }
    const int result = Load(file, mode);
    // The main load's error is saved because the later loads clear or replace lastError_.
    const QString failure = lastError_;
    if (QFileInfo(pathOf(kOverlayFile)).isFile())
        Load(kOverlayFile, Overlay);
    // The English fallback is skipped when English itself is loaded.
    if (code.toUpper() != kEnglishCode && QFileInfo(pathOf(kEnglishFile)).isFile())
        Load(kEnglishFile, FillUndefined);
    // The main load's error comes back only when the later loads succeeded; otherwise the later
    // failure's message stays.
    if (lastError_.isEmpty())
        lastError_ = failure;
    return result;
}

QString TLocalize::T(int StringId) const
{
    // Ids past the table give missingText(), while undefined ids inside it give empty text.
    if (StringId < 0 || StringId >= max_items)
        return missingText();
    return StringTable[size_t(StringId)].text;
}

bool TLocalize::isDefined(int StringId) const
{
    return StringId >= 0 && StringId < max_items && StringTable[size_t(StringId)].defined;
}

QString TLocalize::xS(int StringId) const
{
    const QString text = T(StringId);
    // Only a missing id 1 or 2 gets a built-in name; a defined but empty text is returned as is.
    if (text != missingText() || (StringId != 1 && StringId != 2))
        return text;
    // The program file name chooses between two built-in product names. Id 2 also depends on
    // program_.
    const bool tappora = programFileName().contains(QLatin1String("Tappora.exe"), Qt::CaseInsensitive);
    const QString product = tappora ? QStringLiteral("Tappora") : QStringLiteral("Korvala");
    if (StringId == 1)
        return product;
    if (program_ == Program::Editor)
        return product + QStringLiteral(" 12");
    return tappora ? QStringLiteral("Tappora 11") : QStringLiteral("Korvala Pro");
}

QString TLocalize::TWithCRLF(std::initializer_list<int> StringIds) const
{
    QString out;
    for (int id : StringIds)
        if (id != -1)
            out += QChar(13) + T(id);
    return out;
}

void TLocalize::SetString(int StringId, const QString& newVal)
{
    if (StringId < 0 || StringId >= max_items)
        return;
    // A set entry counts as defined even when empty, so a later FillUndefined leaves it alone.
    StringTable[size_t(StringId)] = Entry{newVal, true};
}

QString TLocalize::LanguageCode(int pos) const
{
    if (pos < 0 || pos >= Languages.size())
        return {};
    return valueOf(Languages.at(pos));
}

QString TLocalize::LanguageName(const QString& code) const
{
    QString name;
    for (const QString& line : Languages)
        if (valueOf(line).toUpper() == code.toUpper())
            name = nameOf(line);
    return name;
}

int TLocalize::LanguageCodeStr(const QString& code) const
{
    const QString wanted = (code.isEmpty() ? currentCode_ : code).toUpper();
    int position = 0;
    for (int i = 0; i < Languages.size(); ++i)
        if (valueOf(Languages.at(i)).toUpper() == wanted)
            position = i;
    // The result is 0 both for the first position and for no match.
    return position;
}

int TLocalize::CheckLanguageChanged(const QString& newlang)
{
    if (newlang.isEmpty() || newlang.toUpper() == currentCode_.toUpper())
        return 0;
    // The code is stored in upper case and every file is reloaded. The load's result is not passed
    // on.
    currentCode_ = newlang.toUpper();
    LoadAuto(QStringLiteral("language"), Full);
    return 1;
}

} // namespace settings
