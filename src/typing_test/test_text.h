#pragma once
// Test texts: the normalisation every stored or imported text goes through,
// and the text files (UTF-8 with a byte-order mark).
#include <QByteArray>
#include <QString>

#include <functional>

namespace typing_test {

// Typographic characters become what a keyboard types: curly quotes become
// straight ones, dashes "-" or "--", special spaces a space, the ellipsis
// "...", ligatures their letters; invisible marks are removed.
QString normaliseTestText(const QString& text);

enum class WriteMode {
    Replace,   // an existing file is replaced (through a temporary file)
    NewOnly,   // the file must not exist yet: creation fails instead
};

// Writes the text as UTF-8 after the byte-order mark EF BB BF. False with the
// reason in *error; with NewOnly, *exists tells that the name was taken.
bool writeTestText(const QString& path, const QString& text, WriteMode mode, QString* error,
                   bool* exists = nullptr);

// The bytes of a text file: EF BB BF, then the text as UTF-8.
QByteArray testTextBytes(const QString& text);

// Creates folder/NAME.exm with `bytes` under the first name candidate(0),
// candidate(1), ... that is free: neither NAME.exm nor NAME.exi exists
// (letter case ignored). The file is created
// exclusively: a name taken meanwhile by another writer makes the next one be
// tried, so two writers never overwrite each other. False with the reason in
// *error when the folder cannot be written.
bool createTestTextFile(const QString& folder, const std::function<QString(int)>& candidate, const QByteArray& bytes,
                        QString* baseName, QString* error);

// The text of a file's bytes: a byte-order mark (UTF-8, UTF-16, UTF-32)
// decides the encoding, else strict UTF-8 in the first 4096 bytes gives UTF-8,
// else the system code page.
QString decodeTestText(const QByteArray& bytes);

// Reads a text file as decodeTestText does. False with the reason in *error.
bool readTestText(const QString& path, QString* text, QString* error);

} // namespace typing_test
