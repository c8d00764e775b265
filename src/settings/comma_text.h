#pragma once
// "Comma text": how string lists and arrays are stored in one settings value.
// Items are separated by ","; an item holding a space, a control character,
// a comma or a double quote is written in double quotes with inner quotes
// doubled. Outside quotes a reader also splits at spaces.
#include <QString>
#include <QStringList>

namespace settings {

QString toCommaText(const QStringList& items);
QStringList fromCommaText(const QString& text);

} // namespace settings
