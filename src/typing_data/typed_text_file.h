#pragma once
// The typed-text file of a typing-test result: the user's file name with
// ".TT" and the result number (for example "John.TT4").
#include <QString>

namespace typing_data {

QString typedTextFileName(const QString& typedTextBase, unsigned id);

// Moves the typed text of result `from` to result `to`, replacing a file
// already there. True when moved or when there is nothing to move.
bool moveTypedTextFile(const QString& typedTextBase, unsigned from, unsigned to);

} // namespace typing_data
