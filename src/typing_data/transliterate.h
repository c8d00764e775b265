#pragma once
// Users' display names and the file names made from them. A user's files are
// named after the display name reduced to characters every file system keeps:
// ASCII letters, digits, space and "-", the Western European accented letters,
// a few spelled-out letters, and "u" + four hexadecimal digits for the rest.
#include <QString>

namespace typing_data {

// The file name (without folder or extension) for a display name. A name that
// keeps nothing becomes "User_" + the tick count as eight hexadecimal digits.
QString TransliterateToASCII(const QString& unicodeName);

// A display name as stored: control characters removed, trimmed, and runs of
// spaces collapsed to one.
QString FormatUserNameUnicode(const QString& puserName);

// Whether `base` may be used as a user's file name inside the data folder:
// not empty, no folder separators, no "..", no control characters. Names read
// from index files pass this test before they reach a path.
bool IsSafeUserFileName(const QString& base);

} // namespace typing_data
