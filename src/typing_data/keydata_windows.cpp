/*
 * Asks the system keyboard layout service what each scan code types, and builds row and
 * layout-family information from the answers. charOfScanCode turns a 0..3 shift state into Shift
 * and AltGr flags and translates one scan code. topRowFamily and rowCharacters both call it with
 * state 0 over fixed scan-code lists; rowCharacters takes its list from rowScanCodes.
 */
#include "typing_data/keydata_windows.h"

#include "platform/keyboard/keyboard_layout_service.h"

namespace typing_data::keydata_windows {

QString charOfScanCode(int scanCode, int shiftState)
{
    platform::KeyState state;
    // States 1 and 3 set Shift and 2 and 3 set AltGr, so any other value, such as 4, reads as
    // plain.
    state.shift = shiftState == 1 || shiftState == 3;
    state.altGr = shiftState == 2 || shiftState == 3;
    state.capsLock = false;
    state.numLock = true;   // the keypad decimal key gives its decimal sign, not Delete
    const platform::KeyTranslation t = platform::keyboardLayouts().translate(scanCode, state);
    // Keys the layout reports as control give an empty string, so a caller that concatenates
    // results simply skips them.
    if (t.control)
        return {};
    return t.text;
}

QString topRowFamily()
{
    QString row;
    for (int scanCode = 16; scanCode <= 21; ++scanCode)
        row += charOfScanCode(scanCode, 0);
    if (row.startsWith(QLatin1String("',.py")))
        return QStringLiteral("dvorak");
    if (row.startsWith(QLatin1String(";qbyu")))
        return QStringLiteral("dvorakl");
    if (row.startsWith(QLatin1String("56q.o")))
        return QStringLiteral("dvorakr");
    // Any other layout's family is the six characters themselves in lower case.
    return row.toLower();
}

QList<int> rowScanCodes(int row)
{
    QList<int> codes;
    switch (row) {
    case 1:
        codes << 41;
        for (int c = 2; c <= 13; ++c)
            codes << c;
        break;
    case 2:
        for (int c = 16; c <= 27; ++c)
            codes << c;
        break;
    case 3:
        for (int c = 30; c <= 40; ++c)
            codes << c;
        codes << 43;
        break;
    case 4:
        codes << 86;
        for (int c = 44; c <= 53; ++c)
            codes << c;
        break;
    default:
        break;
    }
    return codes;
}

QString rowCharacters(int row)
{
    QString chars;
    for (int scanCode : rowScanCodes(row))
        chars += charOfScanCode(scanCode, 0);
    return chars;
}

} // namespace typing_data::keydata_windows
