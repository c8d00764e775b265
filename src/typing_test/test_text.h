#pragma once
// Test texts: the normalisation every stored or imported text goes through,
// and the text files (UTF-8 with a byte-order mark).
#include <QString>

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

// Reads a text file: a byte-order mark decides the encoding, else strict
// UTF-8 in the first 4096 bytes gives UTF-8, else the system code page.
// False with the reason in *error.
bool readTestText(const QString& path, QString* text, QString* error);

} // namespace typing_test
