/*
 * Maps keys of an XKB keymap to Windows virtual-key codes. evdevCodeOf turns a set-1 scan code
 * into an evdev code. forFunctionKeysym handles keysyms that type no character. forCharacterKey
 * handles character keys from their unshifted keysym and falls back to the US key in the same
 * place through usPosition.
 */
#include "virtual_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace platform::vk {

int evdevCodeOf(int scanCode)
{
    // Plain set-1 codes 1..0x7F are already evdev codes; 0 and negative values fall through to the
    // table and give -1.
    if (scanCode > 0 && scanCode < 0x80)
        return scanCode;
    struct Extended { int scan; int evdev; };
    // Extended 0xE0nn codes paired with their evdev codes, e.g. 0xE048 gives 103; any code not
    // listed gives -1.
    static constexpr Extended extended[] = {
        {0xE01C, 96},  {0xE01D, 97},  {0xE035, 98},  {0xE037, 99},  {0xE038, 100}, {0xE047, 102},
        {0xE048, 103}, {0xE049, 104}, {0xE04B, 105}, {0xE04D, 106}, {0xE04F, 107}, {0xE050, 108},
        {0xE051, 109}, {0xE052, 110}, {0xE053, 111}, {0xE05B, 125}, {0xE05C, 126}, {0xE05D, 127},
    };
    for (const Extended& e : extended)
        if (e.scan == scanCode)
            return e.evdev;
    return -1;
}

int forFunctionKeysym(xkb_keysym_t sym, int evdevCode)
{
    // F1..F24 and KP_0..KP_9 are contiguous in both numberings, so an offset maps them: F5 gives
    // 0x70 + 4 = 0x74.
    if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24)
        return F1 + int(sym - XKB_KEY_F1);
    if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9)
        return Numpad0 + int(sym - XKB_KEY_KP_0);
    switch (sym) {
    case XKB_KEY_BackSpace: return Back;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return Tab;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return Return;
    case XKB_KEY_Escape: return Escape;
    // Space counts only on the space bar (evdev 57); a space keysym on any other key gets 0 and is
    // handled as a character key.
    case XKB_KEY_space: return evdevCode == 57 ? Space : 0;
    case XKB_KEY_Shift_L: return LShift;
    case XKB_KEY_Shift_R: return RShift;
    case XKB_KEY_Control_L: return LControl;
    case XKB_KEY_Control_R: return RControl;
    // Left Alt and Meta give VK_LMENU; right Alt, right Meta, the level-3 shift and Mode_switch
    // give VK_RMENU.
    case XKB_KEY_Alt_L:
    case XKB_KEY_Meta_L: return LMenu;
    case XKB_KEY_Alt_R:
    case XKB_KEY_Meta_R:
    case XKB_KEY_ISO_Level3_Shift:
    case XKB_KEY_Mode_switch: return RMenu;
    case XKB_KEY_Caps_Lock: return Capital;
    case XKB_KEY_Num_Lock: return NumLock;
    case XKB_KEY_Scroll_Lock: return Scroll;
    case XKB_KEY_Pause:
    case XKB_KEY_Break: return Pause;
    case XKB_KEY_Print:
    case XKB_KEY_Sys_Req: return Snapshot;
    case XKB_KEY_Super_L: return LWin;
    case XKB_KEY_Super_R: return RWin;
    case XKB_KEY_Menu: return Apps;
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert: return Insert;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete: return Delete;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home: return Home;
    case XKB_KEY_End:
    case XKB_KEY_KP_End: return End;
    case XKB_KEY_Prior:
    case XKB_KEY_KP_Prior: return Prior;
    case XKB_KEY_Next:
    case XKB_KEY_KP_Next: return Next;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return Left;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return Up;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return Right;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return Down;
    case XKB_KEY_KP_Begin: return Clear;
    case XKB_KEY_KP_Multiply: return Multiply;
    case XKB_KEY_KP_Add: return Add;
    case XKB_KEY_KP_Subtract: return Subtract;
    case XKB_KEY_KP_Divide: return Divide;
    // The numeric-pad decimal key is VK_DECIMAL whatever sign it types
    // (layouts with a decimal comma give it KP_Separator).
    case XKB_KEY_KP_Decimal:
    // Only the key at evdev 83 gets Decimal; the same keysyms on any other key get Separator.
    case XKB_KEY_KP_Separator: return evdevCode == 83 ? Decimal : Separator;
    default: return 0;
    }
}

namespace {

// The code of each key of the main block on the US keyboard, by evdev code.
int usPosition(int code)
{
    // Digit and letter virtual-key codes equal their ASCII characters, so the row strings give the
    // codes directly: evdev 17 gives row2[1] = 'W'.
    static constexpr char row1[] = "1234567890";          // codes 2..11
    static constexpr char row2[] = "QWERTYUIOP";          // 16..25
    static constexpr char row3[] = "ASDFGHJKL";           // 30..38
    static constexpr char row4[] = "ZXCVBNM";             // 44..50
    if (code >= 2 && code <= 11)
        return row1[code - 2];
    if (code >= 16 && code <= 25)
        return row2[code - 16];
    if (code >= 30 && code <= 38)
        return row3[code - 30];
    if (code >= 44 && code <= 50)
        return row4[code - 44];
    // Punctuation places map to the OEM code of the US key at that evdev position; unlisted codes
    // give 0.
    switch (code) {
    case 12: return OemMinus;
    case 13: return OemPlus;
    case 26: return Oem4;
    case 27: return Oem6;
    case 39: return Oem1;
    case 40: return Oem7;
    case 41: return Oem3;
    case 43: return Oem5;
    case 51: return OemComma;
    case 52: return OemPeriod;
    case 53: return Oem2;
    case 57: return Space;
    case 86: return Oem102;
    default: return 0;
    }
}

} // namespace

int forCharacterKey(int evdevCode, xkb_keysym_t unshifted)
{
    // The top row is always positional, so a layout typing symbols there unshifted still gets
    // '0'..'9'.
    if (evdevCode >= 2 && evdevCode <= 11)
        return usPosition(evdevCode);
    // Upper-casing lets a lowercase letter give its capital's code: keysym a becomes A, which is
    // 0x41 = 'A'. Accented capitals fall outside A..Z.
    const xkb_keysym_t upper = xkb_keysym_to_upper(unshifted);
    if (upper >= XKB_KEY_A && upper <= XKB_KEY_Z)
        return int(upper);
    // Matched on the unshifted keysym, so a key typing + , - or . unshifted takes that sign's OEM
    // code wherever the key sits.
    switch (unshifted) {
    case XKB_KEY_plus: return OemPlus;
    case XKB_KEY_comma: return OemComma;
    case XKB_KEY_minus: return OemMinus;
    case XKB_KEY_period: return OemPeriod;
    default: break;
    }
    // Everything else keeps the code of its place: a Cyrillic letter on the US
    // "Q" gets 'Q', the German "ü" VK_OEM_4.
    return usPosition(evdevCode);
}

} // namespace platform::vk
