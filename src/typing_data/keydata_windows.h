#pragma once
// What the system's active keyboard layout types, asked by scan code: the
// source of a dynamic layout's captions, home row and layout family, and of
// the keypad decimal key's character.
#include <QList>
#include <QString>

namespace typing_data::keydata_windows {

constexpr int kKeypadDecimal = 83;

// The character a scan code gives in the active layout with shift state 0
// plain, 1 Shift, 2 AltGr (Ctrl+Alt), 3 Shift+AltGr, Caps Lock off; a dead key
// gives its accent; empty when the key gives nothing.
QString charOfScanCode(int scanCode, int shiftState);

// The layout family of the active layout from the plain characters of scan
// codes 16..21: "qwerty", "qwertz", "azerty", ... or "dvorak", "dvorakl",
// "dvorakr"; lower case.
QString topRowFamily();

// The scan codes of the rows 1..4 used by row patterns; empty for other rows.
QList<int> rowScanCodes(int row);

// The plain characters of a row's scan codes in the active layout.
QString rowCharacters(int row);

} // namespace typing_data::keydata_windows
