#pragma once
// TtypingTest: one test of the library, a pair of files with one base name:
// BASE.exi, the definition (a settings file), and BASE.exm, the text (UTF-8
// with a byte-order mark). Missing keys read as empty.
#include "settings/dynamic_settings.h"

#include <QString>

#include <functional>

namespace platform {
class WebFetcher;
}

namespace typing_test {

// Limits for reading a definition from a web folder.
constexpr int kWebTimeoutMs = 15000;
constexpr qint64 kWebMaxBytes = 1024 * 1024;

// Whether a folder is a web folder ("http://" or "https://").
bool isWebFolder(const QString& folder);
// folder + name: a "/" is put between them unless the folder ends in one.
QString joinFolder(const QString& folder, const QString& name);

// Keys other than the Unicode ones hold the system code page: a character the
// page lacks becomes "?" there (the Unicode key keeps the real text).
QString codePageText(const QString& text);

class TtypingTest : public settings::TDynamicSettings {
public:
    QString Filename;     // base name, without extension
    QString SourcePath;   // the folder, local or a web folder

    TtypingTest() = default;
    TtypingTest(const QString& folder, const QString& baseName);

    // Reads the definition SourcePath/Filename.exi. A web folder is fetched
    // through `web` (the status must be 200; time-out and size cap above);
    // without `web` a web folder cannot be opened. The definition is read
    // once into memory; changes made to it are not written back.
    // False with error() set when it cannot be read.
    bool open(platform::WebFetcher* web = nullptr);
    bool isOpen() const { return opened_; }
    QString error() const { return error_; }

    // A key's value: the Unicode keys ("NameUnicode", "copyrightunicode")
    // hold UTF-8, every other key the system code page.
    QString value(const QString& key);
    // "NameUnicode" when present, else "Name".
    QString displayName();
    // "copyrightunicode" when present, else "copyright".
    QString copyrightLine();

    // SourcePath/Filename.exm; empty with *message "Cannot get filename:
    // source path not available" when there is no source path.
    QString textFileName(QString* message = nullptr) const;
    QString definitionFileName() const;

    // Deletes both files (closing the definition first). False with the
    // reason in *message: "Cannot delete: source path not available", a web
    // folder, or a file that could not be removed.
    bool deleteFiles(QString* message);

private:
    bool opened_ = false;
    QString error_;
};

// Writes a new definition folder/base.exi with the keys `fill` sets; false
// with the reason in *error (the file is then removed again).
bool writeNewDefinition(const QString& folder, const QString& base, const std::function<void(TtypingTest&)>& fill,
                        QString* error);

} // namespace typing_test
