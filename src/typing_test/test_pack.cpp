/*
 * Imports ZIP test packs into a folder and exports one custom test as a pack. ImportPack first
 * walks the archive directory, applying the entry-count and total-size limits and sorting entries
 * into refused ones and wanted .exi, .exm and .txt files. It then extracts the wanted ones into a
 * temporary folder under numeric names, pairing definitions with texts by lower-case stem. Each
 * matched pair, and then each long enough plain text, is written to the target folder under a free
 * name through createTestTextFile and writeNewDefinition. CreatedFiles removes every file of the
 * import when a later step fails. exportTestPack builds both files in a temporary folder, zips
 * them, and copies the archive to the destination through QSaveFile.
 */
#include "typing_test/test_pack.h"

#include "typing_test/test_text.h"
#include "typing_test/typing_test.h"
#include "typing_test/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

namespace typing_test {

namespace {

// Prefix of every message the fail lambda in ImportPack writes; the ZIP-not-found case writes its
// own text without it.
const QString kImportError = QStringLiteral("Error while importing ZIP file:\n");

enum class Kind { Definition, Text, PlainText, Other };

// Decides by extension alone, ignoring letter case, so "A.EXI" is a Definition; a bare ".exi" also
// matches, which is why ImportPack also checks that the stem is not empty.
Kind kindOf(const QString& name)
{
    if (name.endsWith(QLatin1String(".exi"), Qt::CaseInsensitive))
        return Kind::Definition;
    if (name.endsWith(QLatin1String(".exm"), Qt::CaseInsensitive))
        return Kind::Text;
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return Kind::PlainText;
    return Kind::Other;
}

// Why an entry may not be used, or empty. Only an entry's base name is ever
// used, so none of these could place a file elsewhere; they are refused all
// the same, since a pack that holds them was not made by a test export.
QString refusal(const ZipEntry& entry)
{
    // Matches a letter and a colon at the very start, e.g. "C:x.txt", whatever follows.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString& name = entry.name;
    if (entry.symlink)
        return QStringLiteral("a symbolic link");
    if (name.startsWith(u'/'))
        return QStringLiteral("an absolute path");
    if (name.contains(u'\\'))
        return QStringLiteral("a backslash in the name");
    if (drive.match(name).hasMatch())
        return QStringLiteral("a drive letter");
    // Compares whole path components only, so "a/../b" is refused and "a..b.txt" is not.
    if (name.split(u'/').contains(QLatin1String("..")))
        return QStringLiteral("a way out of the folder (\"..\")");
    // Any C0 control character or DEL counts, tab and line feed included.
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("a control character in the name");
    // An empty string means the entry may be used.
    return {};
}

// The last component after '/', e.g. "pack/sub/t.exi" gives "t.exi"; a name ending in '/' gives an
// empty string.
QString baseNameOf(const QString& entryName) { return entryName.section(u'/', -1); }
// Everything before the last dot, e.g. "t.v2.exi" gives "t.v2", and ".exi" gives an empty stem.
QString stemOf(const QString& fileName) { return fileName.left(fileName.lastIndexOf(u'.')); }

// "key=value" lines of UTF-8; keys trimmed and in lower case, empty lines and
// "#" comments skipped; the first line of a key wins.
QHash<QString, QString> parseDefinition(const QByteArray& bytes)
{
    QHash<QString, QString> keys;
    // A leading UTF-8 byte-order mark is dropped, so the first key is not prefixed by it.
    QByteArray content = bytes;
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    for (const QString& raw : QString::fromUtf8(content).split(u'\n')) {
        QString line = raw;
        // Drops the CR of CR LF files before the split at '='.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        // Lines without '=' are ignored; only the first '=' splits, so "a=b=c" gives key "a" with
        // value "b=c".
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        // The first occurrence wins: a later line with the same key, in any letter case, is
        // ignored.
        if (!keys.contains(key))
            keys.insert(key, line.mid(eq + 1).trimmed());
    }
    return keys;
}

// Every line feed not after a carriage return becomes CR LF.
QByteArray withCrLf(const QByteArray& bytes)
{
    QByteArray out;
    // Reserves room for about one inserted CR per 32 bytes.
    out.reserve(bytes.size() + bytes.size() / 32);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A LF already preceded by CR is kept as it is, so "a\r\nb\nc" becomes "a\r\nb\r\nc", and
        // a second pass changes nothing.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += bytes[i];
    }
    return out;
}

// Stores the exact Unicode name under NameUnicode and its round trip through the system code page
// under Name.
void writeName(TtypingTest& test, const QString& name)
{
    test.SetSettingUnicode(QStringLiteral("NameUnicode"), name);
    test.SetSetting(QStringLiteral("Name"), codePageText(name));
}

void fillFromPack(TtypingTest& test, const QHash<QString, QString>& keys, const QDateTime& now)
{
    // Looks a key up in the lower case parseDefinition stored it in; a missing key yields an empty
    // string.
    const auto given = [&](const char* key) { return keys.value(QString::fromLatin1(key)); };
    // Our own exports carry the Unicode name beside the code-page one.
    writeName(test, given("nameunicode").isEmpty() ? given("name") : given("nameunicode"));
    // These four keys are always written, empty when the pack does not give them.
    for (const char* key : {"description", "author", "category", "version"})
        test.SetSetting(QString::fromLatin1(key), codePageText(given(key)));
    const QString copyright = given("copyrightunicode").isEmpty() ? given("copyright") : given("copyrightunicode");
    if (!copyright.isEmpty()) {
        test.SetSetting(QStringLiteral("copyright"), codePageText(copyright));
        test.SetSettingUnicode(QStringLiteral("copyrightunicode"), copyright);
    }
    // Time and mustTypeAll are copied only when the key is present, even with an empty value;
    // otherwise they are left unset.
    if (keys.contains(QStringLiteral("time")))
        test.SetSetting(QStringLiteral("Time"), codePageText(given("time")));
    if (keys.contains(QStringLiteral("musttypeall")))
        test.SetSetting(QStringLiteral("mustTypeAll"), codePageText(given("musttypeall")));
    // Flags are copied only when their value is exactly "1"; "0" or "yes" leaves the key unset.
    for (const auto& [key, stored] : {std::pair{"hideresults", "HideResults"}, std::pair{"preventbackspace", "PreventBackspace"},
                                      std::pair{"time.locked", "Time.locked"}})
        if (given(key) == QLatin1String("1"))
            test.SetSetting(QString::fromLatin1(stored), QStringLiteral("1"));
    // Minimum thresholds are copied whenever the key is present, with the value as given.
    for (const auto& [key, stored] : {std::pair{"minaccuracy", "MinAccuracy"}, std::pair{"minspeed", "MinSpeed"},
                                      std::pair{"mingrossspeed", "MinGrossSpeed"}})
        if (keys.contains(QString::fromLatin1(key)))
            test.SetSetting(QString::fromLatin1(stored), codePageText(given(key)));
    // Each imported definition is marked as UTF-8 and as imported, and is stamped with now,
    // whatever the pack said.
    test.SetSetting(QStringLiteral("encode"), QStringLiteral("utf8"));
    test.SetSetting(QStringLiteral("userAdded"), QStringLiteral("Import"));
    test.SetSetting(QStringLiteral("dateAdded"), dateAddedText(now));
}

// A plain .txt has no definition of its own, so one is built from fixed values plus the same
// encode, userAdded and dateAdded marks as a pack import.
void fillFromText(TtypingTest& test, const QString& name, const QDateTime& now)
{
    writeName(test, name);
    test.SetSetting(QStringLiteral("Time"), QStringLiteral("0"));
    test.SetSetting(QStringLiteral("Time.locked"), QStringLiteral("0"));
    test.SetSetting(QStringLiteral("mustTypeAll"), QStringLiteral("2"));
    test.SetSetting(QStringLiteral("encode"), QStringLiteral("utf8"));
    test.SetSetting(QStringLiteral("userAdded"), QStringLiteral("Import"));
    test.SetSetting(QStringLiteral("dateAdded"), dateAddedText(now));
}

// The files an import created, removed again when it fails part way, so that
// a failed import leaves the library as it was.
class CreatedFiles {
public:
    void add(const QString& path) { paths_ << path; }
    // Removes the files in the order they were added and then forgets them, so a second call does
    // nothing.
    void rollBack()
    {
        for (const QString& path : std::as_const(paths_))
            QFile::remove(path);
        paths_.clear();
    }

private:
    QStringList paths_;
};

// name keeps the entry's base name, used later for the stored names; path is its numbered copy in
// the temporary folder.
struct Extracted {
    QString name;   // base name as stored
    QString path;   // in the temporary folder
};

} // namespace

int ImportPack(const QString& zipPath, const QString& targetFolder, const QDateTime& now, QString* message)
{
    // Holds the note of refused entries, which is handed back only when the import succeeds.
    QString note;
    // Every failure returns through this lambda, giving -1 with kImportError and the reason in
    // *message.
    const auto fail = [&](const QString& why) {
        if (message)
            *message = kImportError + why;
        return -1;
    };
    // Checked before ZipReader opens the file, so a missing file gets its own message.
    if (!QFileInfo(zipPath).isFile()) {
        if (message)
            *message = QStringLiteral("ZIP file not found:\n") + zipPath;
        return -1;
    }
    ZipReader zip;
    if (!zip.open(zipPath))
        return fail(zip.error());
    // The entry count is checked before any entry is read, so a pack of 1001 entries fails at
    // once.
    const qint64 count = zip.entryCount();
    if (count > kMaxPackEntries)
        return fail(QStringLiteral("The pack holds %1 entries; a test pack may hold at most %2.").arg(count).arg(kMaxPackEntries));

    QList<ZipEntry> wanted;
    QStringList refused;
    qint64 total = 0;
    for (qint64 i = 0; i < count; ++i) {
        ZipEntry e;
        if (!zip.entry(i, &e))
            return fail(zip.error());
        // Adds the size each directory record declares, refused and skipped entries included;
        // going over kMaxPackBytes at any point ends the whole import.
        total += e.size;
        if (total > kMaxPackBytes)
            return fail(QStringLiteral("The pack holds more than %1 MB of files; a test pack may hold at most that.")
                            .arg(kMaxPackBytes / (1024 * 1024)));
        // Refused entries go into the note but do not stop the import.
        const QString why = refusal(e);
        if (!why.isEmpty()) {
            refused << QStringLiteral("%1 (%2)").arg(e.name, why);
            continue;
        }
        // Folders, other extensions and entries with an empty stem (e.g. "sub/.exi") are skipped
        // without a note.
        if (e.folder || kindOf(e.name) == Kind::Other || stemOf(baseNameOf(e.name)).isEmpty())
            continue;
        wanted << e;
    }
    if (!refused.isEmpty())
        note = QStringLiteral("These entries of the pack were not imported:\n") + refused.join(u'\n');

    // Extracted under their base names only; the folder goes on every way out.
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/KVImport_XXXXXX"));
    // Without a temporary folder nothing can be extracted, so the import fails before anything is
    // written to the target folder.
    if (!temp.isValid())
        return fail(QStringLiteral("No temporary folder: %1").arg(temp.errorString()));
    QMap<QString, Extracted> definitions;   // by lower-case stem
    QMap<QString, Extracted> texts;
    QList<Extracted> plainTexts;
    // Each read is capped by what is left of the budget, so declared sizes that understate the
    // data still cannot take the total past kMaxPackBytes.
    qint64 budget = kMaxPackBytes;   // the sizes in the directory are not trusted
    for (const ZipEntry& e : std::as_const(wanted)) {
        QByteArray bytes;
        if (!zip.read(e, budget, &bytes))
            return fail(zip.error());
        // Lowers the budget by the bytes actually read, not by the declared size.
        budget -= bytes.size();
        const QString base = baseNameOf(e.name);
        const QString key = stemOf(base).toLower();
        const Kind kind = kindOf(base);
        // Definitions and texts go into maps keyed by lower-case stem so they can be paired; plain
        // texts are kept in archive order.
        QMap<QString, Extracted>* pairs = kind == Kind::Definition ? &definitions : kind == Kind::Text ? &texts : nullptr;
        if (pairs && pairs->contains(key))
            continue;   // the same name twice in other folders of the pack: the first counts
        // Temporary names are 0, 1, 2, ... from the number of files kept so far, so equal base
        // names in different folders never collide, and NewOnly turns any clash into an error.
        const QString path = temp.filePath(QString::number(plainTexts.size() + definitions.size() + texts.size()));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(bytes) != bytes.size() || !out.flush())
            return fail(out.errorString());
        const Extracted x{base, path};
        if (pairs)
            pairs->insert(key, x);
        else
            plainTexts << x;
    }

    CreatedFiles created;
    int imported = 0;
    QString error;
    // QMap visits keys in sorted order, so pairs are imported alphabetically by lower-case stem; a
    // definition without a text, or a text without a definition, is never imported.
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it) {
        if (!texts.contains(it.key()))
            continue;
        QFile text(texts.value(it.key()).path);
        QFile definition(it->path);
        for (QFile* file : {&text, &definition}) {
            if (!file->open(QIODevice::ReadOnly)) {
                created.rollBack();
                return fail(file->errorString());
            }
        }
        // The stored name comes from the definition's base name, keeping its letter case.
        const QString pairName = stemOf(it->name);
        QString base;
        // The pack's own name first, then "NAME_imp1", "NAME_imp2", ... until createTestTextFile
        // finds a name whose .exm and .exi are both free.
        const auto candidate = [&pairName](int k) {
            return k == 0 ? pairName : pairName + QStringLiteral("_imp") + QString::number(k);
        };
        // The text's bytes are stored with CR LF line ends but otherwise unchanged: no
        // normalisation and no re-encoding.
        if (!createTestTextFile(targetFolder, candidate, withCrLf(text.readAll()), &base, &error)) {
            created.rollBack();
            return fail(error);
        }
        // Registered only after createTestTextFile succeeds, so a rollback never removes a file
        // this import did not create.
        created.add(joinFolder(targetFolder, base + QStringLiteral(".exm")));
        const QHash<QString, QString> keys = parseDefinition(definition.readAll());
        // Registered before the definition is written, so a definition left behind by a failure is
        // rolled back too.
        created.add(joinFolder(targetFolder, base + QStringLiteral(".exi")));
        if (!writeNewDefinition(targetFolder, base, [&](TtypingTest& t) { fillFromPack(t, keys, now); }, &error)) {
            created.rollBack();
            return fail(error);
        }
        ++imported;
    }
    // Plain texts are imported after all pairs, so a pair keeps its own name when a text would
    // otherwise take it.
    for (const Extracted& x : std::as_const(plainTexts)) {
        QString text;
        if (!readTestText(x.path, &text, &error)) {
            created.rollBack();
            return fail(error);
        }
        text = normaliseTestText(text);
        // A text shorter than kShortestTestText characters after trimming, e.g. a whitespace-only
        // file, is skipped rather than failing the import.
        if (text.trimmed().size() <= kShortestTestText - 1)
            continue;
        // The display name comes from the file's stem, e.g. "my_first-test.txt" gives "my first
        // test".
        QString name = stemOf(x.name);
        name.replace(u'_', u' ').replace(u'-', u' ');
        QString base;
        // The stored files are named Text1, Text2, ... whatever the .txt was called; the first
        // free number is taken.
        const auto candidate = [](int k) { return QStringLiteral("Text") + QString::number(k + 1); };
        if (!createTestTextFile(targetFolder, candidate, testTextBytes(text), &base, &error)) {
            created.rollBack();
            return fail(error);
        }
        created.add(joinFolder(targetFolder, base + QStringLiteral(".exm")));
        created.add(joinFolder(targetFolder, base + QStringLiteral(".exi")));
        if (!writeNewDefinition(targetFolder, base, [&](TtypingTest& t) { fillFromText(t, name, now); }, &error)) {
            created.rollBack();
            return fail(error);
        }
        ++imported;
    }
    // On success *message gets the refusal note, which is empty when nothing was refused; 0 tests
    // imported is not an error.
    if (message)
        *message = note;
    return imported;
}

// A count of 0 or less gives the no-compatible-tests text; only the ending differs between the
// dialog and the chooser.
QString packImportedMessage(int count, bool inDialog)
{
    if (count > 0)
        return QString::number(count) + QStringLiteral(" test(s) imported successfully.")
               + (inDialog ? QStringLiteral("\n\nClosing this dialog to show them in the test list.")
                           : QStringLiteral("\nPlease select a test from list and click Start."));
    return QStringLiteral("No compatible tests were found in the selected ZIP file.")
           + (inDialog ? QStringLiteral("\n") : QStringLiteral("\n\n"))
           + QStringLiteral("The ZIP should contain .txt files or .exi/.exm pairs.");
}

ExportedPack exportTestPack(const CustomTestFields& fields, const QString& destination, const QDateTime& now)
{
    ExportedPack result;
    // An empty string means the fields passed; otherwise that text becomes the message and nothing
    // is written.
    const QString invalid = validateCustomTest(fields);
    if (!invalid.isEmpty()) {
        result.message = invalid;
        return result;
    }
    const QString name = safePackName(fields.name);
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/KVExport_XXXXXX"));
    if (!temp.isValid()) {
        result.message = QStringLiteral("Cannot create export file. Check disk space and permissions.");
        return result;
    }
    QString error;
    // NewOnly is used in the fresh temporary folder; the text is normalised like every stored
    // text.
    if (!writeTestText(temp.filePath(name + QStringLiteral(".exm")), normaliseTestText(fields.text), WriteMode::NewOnly,
                       &error)) {
        result.message = QStringLiteral("Cannot create export file. Check disk space and permissions.");
        return result;
    }
    if (!writeNewDefinition(temp.path(), name,
                         [&](TtypingTest& t) { writeDefinitionKeys(t, fields, now, QStringLiteral("Export")); }, &error)) {
        result.message = QStringLiteral("Cannot create export settings file.");
        return result;
    }
    QList<ZipFile> files;
    // Both files are read back into memory, the .exm first, in the order they go into the archive.
    for (const QString& file : {name + QStringLiteral(".exm"), name + QStringLiteral(".exi")}) {
        QFile in(temp.filePath(file));
        if (!in.open(QIODevice::ReadOnly)) {
            result.message = QStringLiteral("Cannot create export file. Check disk space and permissions.");
            return result;
        }
        files << ZipFile{file, in.readAll()};
    }
    // The archive is built inside the temporary folder, which is removed together with all three
    // files when temp goes out of scope.
    const QString zipPath = temp.filePath(name + QStringLiteral(".zip"));
    if (!writeZip(zipPath, files, &error)) {
        result.message = QStringLiteral("Cannot create export file. Check disk space and permissions.");
        return result;
    }
    // Written beside the chosen file and renamed over it only when complete.
    QFile zipFile(zipPath);
    QSaveFile out(destination);
    if (!zipFile.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        result.message = QStringLiteral("Error saving ZIP to the selected location.");
        return result;
    }
    const QByteArray bytes = zipFile.readAll();
    // commit() puts the file in place only when every write succeeded; otherwise the destination
    // keeps its old content.
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        result.message = QStringLiteral("Error saving ZIP to the selected location.");
        return result;
    }
    result.ok = true;
    result.message = QStringLiteral("Test exported successfully.\n%1\n\nUse \"Import\" on any device to install this test.")
                         .arg(QDir::toNativeSeparators(destination));
    return result;
}

} // namespace typing_test
