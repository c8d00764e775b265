#pragma once
// The test library: the tests of the custom-story folder and of the per-user
// folder in the order the chooser lists them: the per-user tests newest
// first, then the added tests (by "dateAdded"), then the built-in tests (by
// display name).
#include "typing_test/typing_test.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {
class WebFetcher;
}

namespace typing_test {

struct LibraryEntry {
    QString baseName;
    QString folder;
    QString displayName;
    std::shared_ptr<TtypingTest> test;   // open
};

struct LibraryOptions {
    // With the filter on, built-in tests of another "language" and every
    // test with "hidden" = "1" are left out.
    bool languageFilter = true;
    QString languageCode;                // the current language, e.g. "EN"
    platform::WebFetcher* web = nullptr; // for a web custom-story folder
};

class TestLibrary {
public:
    // Replaces the list with the tests of both folders. A definition that
    // cannot be opened is not listed. An empty or missing folder adds nothing.
    void build(const QString& customStoryPath, const QString& perUserFolder, const LibraryOptions& options);
    void clear() { entries_.clear(); }

    const QList<LibraryEntry>& entries() const { return entries_; }
    QStringList displayNames() const;
    bool isEmpty() const { return entries_.isEmpty(); }
    int size() const { return int(entries_.size()); }

    // The index of the test with that base name (letter case ignored), -1 when none.
    int indexOf(const QString& baseName) const;
    const LibraryEntry* find(const QString& baseName) const;

    // Deletes the test's files and takes it off the list; false with the
    // reason in *message.
    bool remove(int index, QString* message);

private:
    QList<LibraryEntry> entries_;
};

// The base names of the "*.exi" files in a web folder, taken from the links
// of the page the folder's address gives (a server's folder listing).
QStringList listWebFolder(const QString& folder, platform::WebFetcher& web);

} // namespace typing_test
