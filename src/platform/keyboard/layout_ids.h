#pragma once
// The table between XKB layout names and Windows keyboard layout identifiers
// (eight hexadecimal digits, upper case). Each name has one identifier and
// each identifier one name, so a lookup in either direction round-trips.
#include "keyboard_layout_service.h"

#include <QList>
#include <QString>

namespace platform::layout_ids {

// Every known layout, in table order.
const QList<LayoutEntry>& table();

// "de" → "00000407". Names are compared ignoring case and surrounding blanks;
// a variant the table does not know falls back to its base layout, so
// "de(nodeadkeys)" is German too. Empty when the layout is unknown.
QString windowsIdForName(const QString& xkbName);

// "0000040c" → "fr" (case ignored). Empty when the identifier is unknown.
QString nameForWindowsId(const QString& windowsId);

// The first table name whose identifier has this language in its low 16 bits.
QString nameForLanguage(quint16 languageId);

// The low 16 bits of an identifier; -1 when it is not 8 hexadecimal digits.
int languageOf(const QString& windowsId);

// Splits "us(intl)" into layout "us" and variant "intl". False when the text
// is not a plausible XKB name (letters, digits, '_' and '-' only).
bool splitName(const QString& xkbName, QString* layout, QString* variant);

} // namespace platform::layout_ids
