/*
 * Normalises test texts, writes them as UTF-8 files with a byte-order mark, and reads files back
 * in whatever encoding they use. normaliseTestText rewrites characters row by row through
 * kReplacements. createNew does the exclusive creation that createTestTextFile and the NewOnly
 * mode of writeTestText build on, while Replace mode writes through QSaveFile. decodeTestText
 * chooses an encoding from a byte-order mark or by sniffing, and readTestText passes it a whole
 * file.
 */
#include "typing_test/test_text.h"

#include "typing_test/typing_test.h"

#include "fileio/text_encoding.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace typing_test {

namespace {

// to is plain ASCII, read with fromLatin1; an empty to deletes the character.
struct Replacement {
    char32_t from;
    const char* to;
};

// In this order: later rows never produce what an earlier row replaces.
const Replacement kReplacements[] = {
    {0x201C, "\""}, {0x201D, "\""},
    {0x2018, "'"},  {0x2019, "'"},
    {0x201E, "\""},
    {0x201A, "'"},
    {0x2013, "-"},
    {0x2014, "--"},
    {0x2015, "-"},
    {0x00A0, " "},  {0x2002, " "}, {0x2003, " "}, {0x2009, " "},
    {0x2026, "..."},
    {0x2022, "*"},
    {0x00B7, "."},
    {0x2212, "-"},
    {0x00D7, "x"},
    {0x00F7, "/"},
    {0xFB01, "fi"}, {0xFB02, "fl"},
    {0x02BC, "'"},
    {0x200E, ""},   {0x200F, ""},  {0x200B, ""},  {0xFEFF, ""},
};

} // namespace

QString normaliseTestText(const QString& text)
{
    QString result = text;
    // Each row is a separate pass over the whole string, which is why the row order matters;
    // QChar(char16_t) holds values up to 0xFFFF, and every row fits.
    for (const Replacement& r : kReplacements)
        result.replace(QChar(char16_t(r.from)), QString::fromLatin1(r.to));
    return result;
}

QByteArray testTextBytes(const QString& text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }

namespace {

// O_CREAT | O_EXCL: of two writers of one name exactly one succeeds.
bool createNew(const QString& path, const QByteArray& bytes, QString* error, bool* exists)
{
    *exists = false;
    QFile file(path);
    // NewOnly fails when the path exists; *exists then tells a taken name apart from any other
    // failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *exists = QFileInfo::exists(path);
        *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        // A partly written file is closed and removed, so the name is free again.
        file.close();
        file.remove();
        return false;
    }
    return true;
}

// Tries of names that others took meanwhile before giving up.
constexpr int kMostNameTries = 100000;

} // namespace

bool createTestTextFile(const QString& folder, const std::function<QString(int)>& candidate, const QByteArray& bytes,
                        QString* baseName, QString* error)
{
    // k counts every candidate, including those skipped because a file already has the name.
    for (int k = 0; k < kMostNameTries; ++k) {
        const QString base = candidate(k);
        const QString path = joinFolder(folder, base + QStringLiteral(".exm"));
        // A definition left without its text keeps its name too: it is never overwritten.
        if (QFileInfo::exists(platform::paths::resolve(path))
            || QFileInfo::exists(platform::paths::resolve(joinFolder(folder, base + QStringLiteral(".exi")))))
            continue;
        bool exists = false;
        if (createNew(path, bytes, error, &exists)) {
            *baseName = base;
            return true;
        }
        // A failure other than a taken name, e.g. a folder that cannot be written, stops at once
        // with createNew's reason in *error.
        if (!exists)
            return false;
    }
    *error = QStringLiteral("no free name in %1").arg(folder);
    return false;
}

bool writeTestText(const QString& path, const QString& text, WriteMode mode, QString* error, bool* exists)
{
    if (exists)
        *exists = false;
    const QByteArray bytes = testTextBytes(text);
    if (mode == WriteMode::NewOnly) {
        QString reason;
        bool taken = false;
        const bool ok = createNew(path, bytes, &reason, &taken);
        if (exists)
            *exists = taken;
        if (!ok && error)
            *error = reason;
        return ok;
    }
    // Replace mode writes to a temporary file that commit() renames over the target, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString decodeTestText(const QByteArray& bytes)
{
    // UTF-32 first: its little-endian mark begins with UTF-16's.
    const bool utf32le = bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4));
    if (utf32le || bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4))) {
        QStringDecoder decode(utf32le ? QStringConverter::Utf32LE : QStringConverter::Utf32BE);
        // The four mark bytes are dropped before decoding.
        return decode(bytes.sliced(4));
    }
    fileio::TextEncoding encoding = fileio::TextEncoding::SystemCodePage;
    // Its result is used as the number of bytes to skip; 0 means no mark was found, and the
    // encoding is then sniffed.
    const int mark = fileio::byteOrderMark(bytes, &encoding);
    if (mark == 0)
        encoding = fileio::sniffEncoding(QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), fileio::kSniffWindow)),
                                         bytes.size() <= fileio::kSniffWindow);
    return fileio::decodeText(encoding, QByteArrayView(bytes).sliced(mark));
}

bool readTestText(const QString& path, QString* text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll can stop short on an error, so the device's error state is checked rather than
    // trusting the bytes.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    *text = decodeTestText(bytes);
    return true;
}

} // namespace typing_test
