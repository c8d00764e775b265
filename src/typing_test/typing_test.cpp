#include "typing_test/typing_test.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/web_fetch.h"

#include <QFile>

namespace typing_test {

namespace {

// Created when missing, read/write and exclusive while it is written.
constexpr int kCreateReadWrite = -1;

// Read once and released: a library of many tests holds no files open, and
// a definition in a folder the user cannot write is read all the same.
constexpr int kOpenReadOnce = -4;

} // namespace

// Encodes to the system code page and decodes back, so the result holds only what the page can
// represent; text the page cannot hold is changed by the round trip.
QString codePageText(const QString& text)
{
    const platform::CodePage& page = platform::codePage();
    return page.decode(page.encode(text));
}

bool isWebFolder(const QString& folder)
{
    return folder.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || folder.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString joinFolder(const QString& folder, const QString& name)
{
    // An empty folder gives the bare name, and "a/" with "t.exi" gives "a/t.exi" without a doubled
    // slash.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

TtypingTest::TtypingTest(const QString& folder, const QString& baseName) : Filename(baseName), SourcePath(folder) {}

QString TtypingTest::definitionFileName() const
{
    if (SourcePath.isEmpty())
        return {};
    const QString name = joinFolder(SourcePath, Filename + QStringLiteral(".exi"));
    // Local paths go through platform::paths::resolve; web addresses are used as given.
    return isWebFolder(SourcePath) ? name : platform::paths::resolve(name);
}

bool TtypingTest::open(platform::WebFetcher* web)
{
    // Reset first, so any failed open leaves opened_ false and error_ set.
    opened_ = false;
    error_.clear();
    if (SourcePath.isEmpty() || Filename.isEmpty()) {
        error_ = QStringLiteral("The test has no folder or no name.");
        return false;
    }
    const QString name = definitionFileName();
    if (isWebFolder(SourcePath)) {
        if (!web) {
            error_ = QStringLiteral("%1 cannot be read: no web access.").arg(name);
            return false;
        }
        const platform::WebResponse response = web->get(name, kWebTimeoutMs, kWebMaxBytes);
        if (!response.ok()) {
            error_ = QStringLiteral("%1 could not be read from the web (status %2): %3")
                         .arg(name)
                         .arg(response.status)
                         .arg(response.error);
            return false;
        }
        // In memory: changes are never written back to a web folder.
        myname = name;
        if (DynamicFile.Migrate(response.body, 0) != 1) {
            error_ = DynamicFile.lastError();
            return false;
        }
        opened_ = true;
        return true;
    }
    // Both calls must return 1; when either does not, error_ takes DynamicFile's last error.
    if (SetFileSettings(name, kOpenReadOnce) != 1 || LoadSetting() != 1) {
        error_ = DynamicFile.lastError();
        return false;
    }
    opened_ = true;
    return true;
}

QString TtypingTest::value(const QString& key)
{
    // Keys ending in "unicode", in any letter case, are read from the Unicode store, so
    // "NameUnicode" gives back what SetSettingUnicode wrote.
    if (key.endsWith(QLatin1String("unicode"), Qt::CaseInsensitive))
        return GetSettingUnicode(key);
    return GetSettingSS(key);
}

QString TtypingTest::displayName()
{
    // Falls back to the code-page Name when NameUnicode is empty or missing.
    const QString unicode = value(QStringLiteral("NameUnicode"));
    return unicode.isEmpty() ? value(QStringLiteral("Name")) : unicode;
}

QString TtypingTest::copyrightLine()
{
    const QString unicode = value(QStringLiteral("copyrightunicode"));
    return unicode.isEmpty() ? value(QStringLiteral("copyright")) : unicode;
}

QString TtypingTest::textFileName(QString* message) const
{
    if (SourcePath.isEmpty()) {
        if (message)
            *message = QStringLiteral("Cannot get filename: source path not available");
        return {};
    }
    const QString name = joinFolder(SourcePath, Filename + QStringLiteral(".exm"));
    // Tests copied from Windows may spell the extension in capitals.
    return isWebFolder(SourcePath) ? name : platform::paths::resolve(name);
}

bool TtypingTest::deleteFiles(QString* message)
{
    if (SourcePath.isEmpty()) {
        if (message)
            *message = QStringLiteral("Cannot delete: source path not available");
        return false;
    }
    if (isWebFolder(SourcePath)) {
        if (message)
            *message = QStringLiteral("Cannot delete: the test lies in a web folder (%1)").arg(SourcePath);
        return false;
    }
    // Closed first, so that closing cannot write the definition back.
    DynamicFile.Close();
    opened_ = false;
    QStringList failed;
    // Both files are tried even when the first one fails; a missing file is not an error, so a
    // half-deleted test can still be removed.
    for (const QString& path : {definitionFileName(), textFileName()}) {
        QFile file(path);
        if (file.exists() && !file.remove())
            failed << QStringLiteral("%1: %2").arg(path, file.errorString());
    }
    if (!failed.isEmpty()) {
        if (message)
            *message = QStringLiteral("Cannot delete:\n") + failed.join(u'\n');
        return false;
    }
    return true;
}

bool writeNewDefinition(const QString& folder, const QString& base, const std::function<void(TtypingTest&)>& fill,
                        QString* error)
{
    TtypingTest test(folder, base);
    const QString exi = test.definitionFileName();
    if (test.SetFileSettings(exi, kCreateReadWrite) != 1) {
        *error = test.DynamicFile.lastError();
        return false;
    }
    fill(test);
    // Saving and closing must both give the values checked here; otherwise the new .exi is
    // removed, so the folder is left without a partial definition.
    if (test.SaveSettings() != 1 || test.DynamicFile.Close() != 2) {
        *error = test.DynamicFile.lastError();
        QFile::remove(exi);
        return false;
    }
    return true;
}

} // namespace typing_test
