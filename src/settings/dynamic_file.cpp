/*
 * Keeps one settings file of name=value lines in memory and writes it back on Flush or Close. Open
 * maps the mode to a local file opened through kLocalModes, to a downloaded or empty memory file,
 * or to a read-only file reached through a file URL. The first read loads the whole content (a
 * recovery copy, memory, or the file itself) into loaded_, splits it into lines_ and builds the
 * names_ index. Reads look names up through names_. Writes edit lines_ and names_ together and set
 * FDirty only for writable files that keep their source. Flush renders the lines with CR LF and
 * rewrites the file in place.
 */
#include "settings/dynamic_file.h"

#include "settings/comma_text.h"
#include "settings/error_log.h"
#include "settings/fixed_number_format.h"

#include "fileio/line_fields.h"
#include "fileio/text_encoding.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/shared_file.h"
#include "platform/web_fetch.h"

#include <QUrl>
#include <cstring>

namespace settings {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileShare;
using platform::OpenOutcome;

namespace {

// The code given to ShowError when a write back fails.
constexpr int kWriteErrorCode = -5;  // "File write error"

// One open mode: its access, its sharing and what to do when the file is missing.
struct LocalMode {
    int mode;
    FileAccess access;
    FileShare share;
    FileDisposition disposition;
};

// The sharing rule of each local mode; writable modes create a missing file.
constexpr LocalMode kLocalModes[] = {
    {-1, FileAccess::ReadWrite, FileShare::Exclusive, FileDisposition::OpenAlways},
    {-2, FileAccess::Read, FileShare::DenyWrite, FileDisposition::OpenExisting},
    {-3, FileAccess::Read, FileShare::ShareAll, FileDisposition::OpenExisting},
    {1, FileAccess::ReadWrite, FileShare::ShareAll, FileDisposition::OpenAlways},
    {2, FileAccess::ReadWrite, FileShare::DenyWrite, FileDisposition::OpenAlways},
};

// A mode not in the table gives null, which openLocal reports as unknown.
const LocalMode* localMode(int mode)
{
    for (const LocalMode& m : kLocalModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

// CR, LF and CR LF each end a line; a last line without an end still counts.
// The lines point into `bytes`, which must outlive them.
NameIndex::Lines splitLines(const QByteArray& bytes)
{
    // For "a\rb\r\nc\n" the lines are "a", "b" and "c"; a final line end adds no empty line.
    NameIndex::Lines lines;
    const char* const data = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    auto add = [&](qsizetype end) { lines.push_back(QByteArray::fromRawData(data + start, end - start)); };
    while (start < n) {
        const void* lf = std::memchr(data + start, '\n', size_t(n - start));
        const qsizetype stop = lf ? static_cast<const char*>(lf) - data : n;
        // Lone CRs before the LF end lines of their own.
        qsizetype from = start;
        while (const void* cr = std::memchr(data + from, '\r', size_t(stop - from))) {
            const qsizetype at = static_cast<const char*>(cr) - data;
            // A CR just before the LF is left for the add after the loop, which drops it.
            if (at + 1 == stop && lf)
                break;   // CR LF
            add(at);
            start = from = at + 1;
        }
        // No LF is left: for a tail "x\r" the CR loop has already added "x" and moved start to n,
        // so nothing more is added.
        if (stop == n) {
            if (start < n)
                add(n);
            break;
        }
        add(stop > start && data[stop - 1] == '\r' ? stop - 1 : stop);
        start = stop + 1;
    }
    return lines;
}

QByteArray readWhole(platform::SharedFile& file, bool* ok)
{
    // Reads from offset 0 whatever the current position; a short read truncates the bytes, and a
    // failed read leaves them empty with ok false.
    const qint64 size = file.size();
    QByteArray bytes;
    *ok = size >= 0 && file.seek(0);
    if (*ok) {
        bytes.resize(size);
        const qint64 n = file.read(bytes.data(), size);
        *ok = n >= 0;
        bytes.truncate(n < 0 ? 0 : n);
    }
    return bytes;
}

bool isTrue(const QString& text)
{
    // Only the first character counts, in any case: "yes", "True" and "1" are true; "0", "no" and
    // "" are false.
    if (text.isEmpty())
        return false;
    const QChar c = text[0].toUpper();
    return c == u'T' || c == u'Y' || c == u'1';
}

// Stores the whole number that valueOf found (outcome `found`, text `text`):
// an absent name reads as 0, a failed read leaves the value alone, and a text
// that is no number of T's size is an error that leaves it alone too.
template <typename T, typename Parse>
int storeWholeNumber(int found, const QString& text, T& value, Parse parse)
{
    // found follows valueOf: -1 for a failed read, 0 for an absent name, 1 for a found one; the
    // first two come back unchanged.
    if (found <= 0) {
        if (found == 0)
            value = 0;
        return found;
    }
    const std::optional<T> number = parse(text);
    if (!number)
        return -1;
    value = *number;
    return 1;
}

} // namespace

TDynamicFile::TDynamicFile(SettingsVariant variant) : variant_(variant) {}

TDynamicFile::~TDynamicFile()
{
    if (FOpened)
        Close();  // a failed write has been reported by Flush
}

int TDynamicFile::Open(const QString& FileName, int Mode)
{
    // The file still open is closed under its own mode and flags, so that its
    // changes are written back; if that fails it stays open with its changes.
    if (FOpened && Close() != 2)
        return -1;
    // Everything about the old file is dropped only after it closed cleanly; then each flag is
    // reset for the new one.
    release();
    Status = 2;
    readonly = false;
    httpmode = 0;
    FReadToMemoryOnly = false;
    lastError_.clear();
    FileName_ = FileName;

    QString name = FileName;
    // -4 opens like -3 but keeps the content in memory only.
    if (Mode == -4) {
        FReadToMemoryOnly = true;
        Mode = -3;
    }
    if (Mode == -6 || (Mode == -5 && name.startsWith(QStringLiteral("file:/"), Qt::CaseInsensitive))) {
        const QUrl url(name);
        if (!url.isValid() || !url.isLocalFile() || url.toLocalFile().isEmpty()) {
            lastError_ = QStringLiteral("not a local file URL: %1").arg(name);
            return -1;
        }
        name = url.toLocalFile();
        Mode = -3;
    }
    // Decided on the converted mode, so that "file:" URLs are read-only too.
    readonly = Mode == -2 || Mode == -3;

    // -5 takes the downloaded body as the content and -7 starts empty; neither has a file, and
    // FReadToMemoryOnly keeps their writes in memory.
    if (Mode == -5 || Mode == -7) {
        httpmode = 1;
        FReadToMemoryOnly = true;
        QByteArray content;
        if (Mode == -5) {
            const platform::WebResponse response = platform::web().get(name);
            if (!response.ok()) {
                lastError_ = QStringLiteral("download of %1 failed: %2 %3").arg(name).arg(response.status).arg(response.error);
                return -1;
            }
            content = response.body;
        }
        FMemory = content;
        Status = 1;
        FOpened = true;
        return 1;
    }
    return openLocal(name, Mode);
}

int TDynamicFile::openLocal(const QString& name, int mode)
{
    const LocalMode* m = localMode(mode);
    if (!m) {
        lastError_ = QStringLiteral("unknown open mode %1").arg(mode);
        return -1;
    }
    // FileName_ keeps the resolved path for later messages.
    const QString path = platform::paths::resolve(platform::paths::fromWindows(name));
    FileName_ = path;
    auto file = std::make_unique<platform::SharedFile>();
    switch (file->open(path, m->access, m->share, m->disposition)) {
    case OpenOutcome::Ok:
        break;
    case OpenOutcome::NotFound:
        lastError_ = QStringLiteral("%1 not found").arg(path);
        return -1;
    case OpenOutcome::Locked:
        lastError_ = QStringLiteral("%1 is in use by another program").arg(path);
        return -1;
    case OpenOutcome::Refused:
        lastError_ = QStringLiteral("cannot open %1").arg(path);
        return -1;
    }
    if (m->access == FileAccess::ReadWrite) {
        // On failure the file is closed again as `file` goes out of scope, and nothing stays open.
        if (!finishInterruptedRewrite(*file, &lastError_))
            return -1;
    } else {
        // A reader cannot repair the file, but it can read what an interrupted rewrite meant to write.
        Recovery recovery = readRecoveryCopy(path);
        // Only a complete recovery copy is used; it waits in FRecovered until the first LoadCache
        // takes it.
        if (recovery.state == RecoveryState::Complete)
            FRecovered = recovery.content;
    }
    FStream = std::move(file);
    Status = 1;
    FOpened = true;
    return 1;
}

void TDynamicFile::release()
{
    // lines_ is cleared before loaded_, which its lines may point into; FOpened and Status are
    // left to the callers.
    lines_.clear();
    loaded_.clear();
    names_.clear();
    FCached = false;
    FDirty = false;
    FStream.reset();
    FMemory.reset();
    FRecovered.reset();
}

int TDynamicFile::Close()
{
    // Closing a file that is not open succeeds with 2.
    if (!FOpened)
        return 2;
    // On a failed write nothing is released, so the changes stay in memory and a later Close can
    // try again.
    if (!Flush())
        return -1;
    release();
    Status = 2;
    FOpened = false;
    return 2;
}

bool TDynamicFile::LoadCache()
{
    // Once cached, reads come from memory; later changes to the file are not seen until it is
    // opened again.
    if (FCached)
        return true;
    if (!FOpened) {
        lastError_ = QStringLiteral("File not opened!");
        return false;
    }
    if (!hasStream()) {
        lastError_ = QStringLiteral("Stream no longer available (FReadToMemoryOnly mode)");
        return false;
    }
    QByteArray bytes;
    // The recovery copy comes first, then the memory content, then the file itself; the copy is
    // used only once.
    if (FRecovered) {
        bytes = *FRecovered;
        FRecovered.reset();
    } else if (FMemory) {
        bytes = *FMemory;
    } else {
        bool ok = false;
        bytes = readWhole(*FStream, &ok);
        if (!ok) {
            lastError_ = QStringLiteral("read error in %1").arg(FileName_);
            return false;
        }
    }
    takeLines(std::move(bytes));
    FCached = true;
    // A memory-only file drops its source after loading, so GetStream then gives nothing.
    if (FReadToMemoryOnly) {
        FStream.reset();
        FMemory.reset();
    }
    return true;
}

bool TDynamicFile::isStorable(const QString& name, const QString& value)
{
    // The first "=" ends the name: the rest would be read as another setting's value.
    if (name.contains(u'=')) {
        lastError_ = QStringLiteral("a setting name cannot hold \"=\": %1").arg(name);
        return false;
    }
    // Settings files stay in the code page; a "?" in place of a letter would be lost data.
    if (!fileio::canEncode(fileio::TextEncoding::SystemCodePage, name)
        || !fileio::canEncode(fileio::TextEncoding::SystemCodePage, value)) {
        lastError_ = QStringLiteral("%1 cannot be stored in %2: a character is not in the code page %3")
                         .arg(name, FileName_, platform::codePage().name());
        return false;
    }
    return true;
}

void TDynamicFile::takeLines(QByteArray bytes)
{
    // Cleared before loaded_ is replaced, since the old lines may point into the old bytes.
    lines_.clear();
    loaded_ = std::move(bytes);
    lines_ = splitLines(loaded_);
    names_.rebuild(lines_);
}

QByteArray TDynamicFile::render() const
{
    // Every line, the last included, ends with CR LF; the size is counted first so the buffer is
    // allocated once.
    qsizetype size = 0;
    for (const QByteArray& line : lines_)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QByteArray& line : lines_) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

bool TDynamicFile::Flush()
{
    // Nothing to write for a read-only, unopened, unchanged or never loaded file, or when
    // hasStream() is false.
    if (readonly || !FOpened || !FDirty || !hasStream() || !FCached)
        return true;
    const QByteArray bytes = render();
    // A memory-backed file (as after Migrate) takes the rendered bytes as its new content; nothing
    // reaches the disk.
    if (FMemory) {
        FMemory = bytes;
        FDirty = false;
        return true;
    }
    QString error;
    // On failure FDirty stays set, so a later Flush writes again; the error is also shown.
    if (!rewriteInPlace(*FStream, bytes, &error, fault_)) {
        lastError_ = error;
        ShowError(kWriteErrorCode, error);
        return false;
    }
    FDirty = false;
    return true;
}

std::optional<QByteArray> TDynamicFile::GetStream() const
{
    // Memory content as it stands; otherwise the file is read again, which does not include
    // changes that were not flushed.
    if (FMemory)
        return FMemory;
    if (!FStream)
        return std::nullopt;
    bool ok = false;
    QByteArray bytes = readWhole(*FStream, &ok);
    return ok ? std::optional<QByteArray>(bytes) : std::nullopt;
}

qsizetype TDynamicFile::indexOfName(const QString& name) const
{
    return names_.find(lines_, name);
}

int TDynamicFile::valueOf(const QString& name, QString& value)
{
    if (!LoadCache())
        return -1;
    const qsizetype i = indexOfName(name);
    if (i < 0)
        return 0;
    const QByteArray& line = lines_[size_t(i)];
    // The value is everything after the first "=" in the line, decoded from the code page.
    value = platform::codePage().decode(QByteArrayView(line).sliced(line.indexOf('=') + 1));
    return 1;
}

int TDynamicFile::setValueText(const QString& rawName, const QString& rawValue)
{
    // A line break would end the line and turn the rest into a setting of its
    // own when the file is read again: written as a space, as course values are.
    const QString name = fileio::oneLine(rawName);
    const QString value = fileio::oneLine(rawValue);
    // Checked before loading, so an unstorable name or value fails without reading the file.
    if (!isStorable(name, value))
        return -1;
    if (!LoadCache())
        return -1;
    const qsizetype i = indexOfName(name);
    // An empty value removes the line; removing an absent name still succeeds.
    if (value.isEmpty()) {
        if (i < 0)
            return 1;
        // Moved out before the erase, so names_.removed still gets the removed line.
        const QByteArray removed = std::move(lines_[size_t(i)]);
        lines_.erase(lines_.begin() + i);
        names_.removed(lines_, i, removed);
    } else if (i >= 0) {
        // The same name in the caller's letter case: the index key stays. A
        // line that stays the same leaves the file as it is: nothing is
        // written back for it.
        QByteArray line = platform::codePage().encode(QString(name + u'=' + value));
        // An unchanged line leaves FDirty as it is.
        if (lines_[size_t(i)] == line)
            return 1;
        lines_[size_t(i)] = std::move(line);
    } else {
        lines_.push_back(platform::codePage().encode(QString(name + u'=' + value)));
        names_.appended(lines_, qsizetype(lines_.size()) - 1);
    }
    // Read-only and memory-only content changes in memory only.
    if (!readonly && !FReadToMemoryOnly && hasStream())
        FDirty = true;
    return 1;
}

int TDynamicFile::ReadValue(const QString& ValueName, QString& Value)
{
    QString text;
    const int r = valueOf(ValueName, text);
    // An absent name gives an empty string; a failed read leaves Value alone.
    if (r >= 0)
        Value = text;
    return r;
}

int TDynamicFile::ReadValue(const QString& ValueName, int& Value)
{
    QString text;
    const int r = valueOf(ValueName, text);
    return storeWholeNumber(r, text, Value, parseInt32);
}

int TDynamicFile::ReadValue(const QString& ValueName, qint64& Value)
{
    QString text;
    const int r = valueOf(ValueName, text);
    return storeWholeNumber(r, text, Value, parseInt64);
}

int TDynamicFile::ReadValue(const QString& ValueName, bool& Value)
{
    QString text;
    const int r = valueOf(ValueName, text);
    // An absent name reads as false; a failed read leaves Value alone.
    if (r >= 0)
        Value = r == 1 && isTrue(text);
    return r;
}

int TDynamicFile::ReadValue(const QString& ValueName, float& Value)
{
    QString text;
    const int r = valueOf(ValueName, text);
    if (r <= 0) {
        if (r == 0)
            Value = 0;
        return r;
    }
    // The monitor also reads "0,5", written by versions that used the regional separator.
    const bool monitor = variant_ == SettingsVariant::Monitor;
    const auto number = parseReal(text, monitor);
    // Text that is no number, such as "abc", is an error for the monitor but reads as 0 with
    // success for every other variant.
    if (!number) {
        if (monitor)
            return -1;
        Value = 0;
        return 1;
    }
    Value = *number;
    return 1;
}

int TDynamicFile::ReadValue(const QString& ValueName, QStringList& Value)
{
    QString text;
    const int r = valueOf(ValueName, text);
    // A failed read (-1) leaves the list as it was.
    if (r == 0)
        Value.clear();
    else if (r == 1)
        Value = fromCommaText(text);
    return r;
}

int TDynamicFile::WriteValue(const QString& ValueName, const QString& Value)
{
    return setValueText(ValueName, Value);
}

int TDynamicFile::WriteValue(const QString& ValueName, qint64 Value)
{
    return setValueText(ValueName, QString::number(Value));
}

int TDynamicFile::WriteValue(const QString& ValueName, int Value)
{
    return setValueText(ValueName, QString::number(Value));
}

int TDynamicFile::WriteValue(const QString& ValueName, bool Value)
{
    return setValueText(ValueName, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

int TDynamicFile::WriteValue(const QString& ValueName, float Value)
{
    return setValueText(ValueName, formatReal(Value));
}

int TDynamicFile::WriteValue(const QString& ValueName, const QStringList& Value)
{
    return setValueText(ValueName, toCommaText(Value));
}

template <typename T, typename Convert>
int TDynamicFile::readArray(const QString& name, QList<T>& array, Convert convert)
{
    QString text;
    const int r = valueOf(name, text);
    if (r < 0)
        return -1;
    // Items fill the array in order and missing ones become T{}: "1,2" into 4 ints gives 1,2,0,0
    // and returns 2; "1,2,3,4,5" into 3 gives 1,2,3 and returns 3.
    const QStringList items = r == 1 ? fromCommaText(text) : QStringList();
    const qsizetype count = std::min(items.size(), array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (i >= count) {
            array[i] = T{};
            continue;
        }
        const auto value = convert(items[i]);
        // A bad item returns -1, with the elements before it already written.
        if (!value)
            return -1;
        array[i] = *value;
    }
    return static_cast<int>(count);
}

int TDynamicFile::ReadArray(const QString& ValueName, QList<int>& ArrayValue)
{
    return readArray(ValueName, ArrayValue, [](const QString& s) { return parseInt32(s); });
}

int TDynamicFile::ReadArray(const QString& ValueName, QList<bool>& ArrayValue)
{
    return readArray(ValueName, ArrayValue, [](const QString& s) -> std::optional<bool> {
        const auto n = parseInt32(s);
        if (!n)
            return std::nullopt;
        // Any nonzero whole number is true; text that is no number fails the whole read.
        return *n != 0;
    });
}

int TDynamicFile::ReadArray(const QString& ValueName, QList<float>& ArrayValue)
{
    return readArray(ValueName, ArrayValue, [](const QString& s) { return parseReal(s); });
}

int TDynamicFile::WriteArray(const QString& ValueName, const QList<int>& ArrayValue)
{
    // An empty array gives empty comma text, which setValueText treats as removing the name.
    QStringList items;
    for (int v : ArrayValue)
        items << QString::number(v);
    return setValueText(ValueName, toCommaText(items));
}

int TDynamicFile::WriteArray(const QString& ValueName, const QList<bool>& ArrayValue)
{
    QStringList items;
    for (bool v : ArrayValue)
        items << (v ? QStringLiteral("1") : QStringLiteral("0"));
    return setValueText(ValueName, toCommaText(items));
}

int TDynamicFile::WriteArray(const QString& ValueName, const QList<float>& ArrayValue)
{
    QStringList items;
    for (float v : ArrayValue)
        items << formatReal(v);
    return setValueText(ValueName, toCommaText(items));
}

QStringList TDynamicFile::GetAllValueNames()
{
    QStringList names;
    if (!LoadCache())
        return names;
    const platform::CodePage& page = platform::codePage();
    for (const QByteArray& line : lines_) {
        const auto name = NameIndex::nameOf(line);
        // A line with no name gives an empty string, so this list lines up line for line with
        // GetAllValues.
        names << (name ? page.decode(*name) : QString());
    }
    return names;
}

QStringList TDynamicFile::GetAllValues()
{
    QStringList lines;
    if (!LoadCache())
        return lines;
    const platform::CodePage& page = platform::codePage();
    for (const QByteArray& line : lines_)
        lines << page.decode(line);
    return lines;
}

void TDynamicFile::VisitValueNames(const std::function<void(QByteArrayView)>& visit)
{
    if (!LoadCache())
        return;
    for (const QByteArray& line : lines_)
        if (const auto name = NameIndex::nameOf(line))
            visit(*name);
}

void TDynamicFile::Clear()
{
    // If the file cannot be loaded, the cache is left as it was.
    if (LoadCache()) {
        lines_.clear();
        names_.clear();
    }
}

int TDynamicFile::Migrate(const QByteArray& st, qint64 pos)
{
    if (FOpened && Close() != 2)
        return -1;
    release();
    // pos is clamped to the content: a negative pos takes all of st, one beyond its end takes
    // nothing.
    FMemory = st.mid(std::clamp<qint64>(pos, 0, st.size()));
    FOpened = true;
    FReadToMemoryOnly = false;
    readonly = false;
    httpmode = 0;
    if (!LoadCache())
        return -1;
    // The section headers of the old combined file go; their settings stay.
    static const QStringList kHeaders{QStringLiteral("[Core_Vendor]"), QStringLiteral("[Objectives_Status]"),
                                      QStringLiteral("[Student_Data]"), QStringLiteral("[Student_Preferences]"),
                                      QStringLiteral("[Evaluation]")};
    const platform::CodePage& page = platform::codePage();
    for (const QString& header : kHeaders) {
        for (size_t i = 0; i < lines_.size(); ++i) {
            // The whole line is compared, ignoring case; only the first matching line for each
            // header is removed.
            if (page.decode(lines_[i]).compare(header, Qt::CaseInsensitive) == 0) {
                lines_.erase(lines_.begin() + qsizetype(i));
                break;
            }
        }
    }
    // Rebuilt once after all the removals, since they shift the line indexes.
    names_.rebuild(lines_);
    Status = 1;
    return 1;
}

} // namespace settings
