#pragma once
// Percent coding of drill parameters, so that any text survives the field
// splitter of line-oriented files.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace toolbox {

// Every byte found in `safe` is copied; every other byte becomes "%" and two
// upper-case hexadecimal digits.
QByteArray PercentEncode(QByteArrayView bytes, QByteArrayView safe);
// The set the editor passes: digits and ASCII letters.
QByteArray PercentSafeAlphanumeric();

// "%XX" runs become bytes, each run decoded as UTF-8, or as Windows-1252 when
// it is not valid UTF-8. A "%" without two hexadecimal digits stays as it is.
QString PercentDecode(const QString& text);

// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char16_t c);

} // namespace toolbox
