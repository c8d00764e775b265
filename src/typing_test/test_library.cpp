/*
 * Builds the ordered list of tests the chooser shows and deletes tests from it. build reads
 * definition names from the custom-story folder, which may be a web folder listed through
 * listWebFolder, and from the per-user folder. It opens each test and drops hidden ones when
 * language filtering is on. The result has three groups: per-user tests newest first, user-added
 * custom-story tests oldest first by dateAdded, then built-in tests by display name. remove
 * deletes a test's files before dropping its entry.
 */
#include "typing_test/test_library.h"

#include "platform/web_fetch.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace typing_test {

namespace {

// The web page of a folder listing may be large, but not unbounded.
constexpr qint64 kWebListingMaxBytes = 4 * 1024 * 1024;

// A test paired with the text it is sorted by.
struct Keyed {
    QString key;
    LibraryEntry entry;
};

QStringList definitionsIn(const QString& folder, platform::WebFetcher* web)
{
    if (folder.isEmpty())
        return {};
    // A web folder needs a fetcher; without one it lists nothing.
    if (isWebFolder(folder))
        return web ? listWebFolder(folder, *web) : QStringList();
    QStringList names;
    // "*.exi" in any letter case, as the library's folders come from Windows too.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.exi")}, QDir::Files | QDir::Readable,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        names << file.completeBaseName();
    return names;
}

std::shared_ptr<TtypingTest> openTest(const QString& folder, const QString& base, platform::WebFetcher* web)
{
    auto test = std::make_shared<TtypingTest>(folder, base);
    // A test that fails to open yields nullptr, and build skips it.
    if (!test->open(web))
        return nullptr;
    return test;
}

LibraryEntry entryFor(const QString& folder, const QString& base, const std::shared_ptr<TtypingTest>& test)
{
    // The entry shares ownership of the opened test, so the test lives as long as any entry holds
    // it.
    return {base, folder, test->displayName(), test};
}

void sortByKey(QList<Keyed>& group)
{
    // A stable sort keeps the folder's name order among equal keys, such as tests with the same or
    // no dateAdded.
    std::stable_sort(group.begin(), group.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
}

bool sameFolder(const QString& a, const QString& b)
{
    // Web folders never count as the same. canonicalFilePath is empty for a missing path, so a
    // missing folder matches nothing.
    if (a.isEmpty() || b.isEmpty() || isWebFolder(a) || isWebFolder(b))
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

void TestLibrary::build(const QString& customStoryPath, const QString& perUserFolder, const LibraryOptions& options)
{
    entries_.clear();
    const auto hidden = [&](TtypingTest& test) {
        // Hiding applies only with the language filter on, and only to the value "1".
        return options.languageFilter && test.value(QStringLiteral("hidden")) == QLatin1String("1");
    };
    QList<Keyed> added;
    QList<Keyed> builtIn;
    for (const QString& base : definitionsIn(customStoryPath, options.web)) {
        const std::shared_ptr<TtypingTest> test = openTest(customStoryPath, base, options.web);
        if (!test || hidden(*test))
            continue;
        // Tests marked userAdded skip the language check.
        if (!test->value(QStringLiteral("userAdded")).isEmpty()) {
            added.append({test->value(QStringLiteral("dateAdded")), entryFor(customStoryPath, base, test)});
            continue;
        }
        const QString language = test->value(QStringLiteral("language")).toUpper();
        // A test without a language always passes; codes are compared ignoring case.
        if (options.languageFilter && !language.isEmpty() && language != options.languageCode.toUpper())
            continue;
        const LibraryEntry entry = entryFor(customStoryPath, base, test);
        builtIn.append({entry.displayName, entry});
    }
    QList<Keyed> perUser;
    // The per-user folder may be the custom-story folder itself: its tests are listed once.
    if (!sameFolder(customStoryPath, perUserFolder)) {
        // The per-user folder is always read locally, since no fetcher is passed.
        for (const QString& base : definitionsIn(perUserFolder, nullptr)) {
            const std::shared_ptr<TtypingTest> test = openTest(perUserFolder, base, nullptr);
            if (!test || hidden(*test))
                continue;
            perUser.append({test->value(QStringLiteral("dateAdded")), entryFor(perUserFolder, base, test)});
        }
    }
    sortByKey(perUser);
    sortByKey(added);
    sortByKey(builtIn);
    // Walking the ascending order backwards puts the newest per-user test first; equal keys come
    // out in reverse name order.
    for (auto it = perUser.crbegin(); it != perUser.crend(); ++it)
        entries_.append(it->entry);
    for (const Keyed& k : std::as_const(added))
        entries_.append(k.entry);
    for (const Keyed& k : std::as_const(builtIn))
        entries_.append(k.entry);
}

QStringList TestLibrary::displayNames() const
{
    QStringList names;
    for (const LibraryEntry& e : entries_)
        names << e.displayName;
    return names;
}

int TestLibrary::indexOf(const QString& baseName) const
{
    // Returns the first match, ignoring letter case.
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].baseName.compare(baseName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const LibraryEntry* TestLibrary::find(const QString& baseName) const
{
    const int i = indexOf(baseName);
    // Points into entries_, so the next build or remove can invalidate it.
    return i < 0 ? nullptr : &entries_[i];
}

bool TestLibrary::remove(int index, QString* message)
{
    if (index < 0 || index >= entries_.size()) {
        if (message)
            *message = QStringLiteral("Cannot delete: no such test in the list");
        return false;
    }
    // On failure deleteFiles supplies the message and the entry stays in the list.
    if (!entries_[index].test->deleteFiles(message))
        return false;
    entries_.removeAt(index);
    return true;
}

QStringList listWebFolder(const QString& folder, platform::WebFetcher& web)
{
    // The trailing '/' makes the request name the folder itself.
    const QString url = folder.endsWith(u'/') ? folder : folder + u'/';
    const platform::WebResponse response = web.get(url, kWebTimeoutMs, kWebListingMaxBytes);
    if (!response.ok())
        return {};
    // Only plain names inside the folder: a link elsewhere is not a test of it.
    static const QRegularExpression link(QStringLiteral("href\\s*=\\s*[\"']?([^\"'\\s>]+)\\.exi[\"'\\s>]"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    QRegularExpressionMatchIterator it = link.globalMatch(QString::fromUtf8(response.body));
    while (it.hasNext()) {
        // Percent-decoding comes before the checks, so "My%20Test" becomes "My Test" and an
        // encoded '/' is still rejected.
        const QString name = QUrl::fromPercentEncoding(it.next().captured(1).toUtf8());
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u'?') || name.contains(u':')
            || names.contains(name))
            continue;
        names << name;
    }
    return names;
}

} // namespace typing_test
