#pragma once
// Windows virtual-key codes for the keys of an XKB keymap.
//
// Keys that type no character (modifiers, navigation, function keys, the
// numeric pad) get their code from their keysym. Character keys follow the
// way Windows layouts assign codes: a key whose unshifted character is an
// ASCII letter gets that letter's code ('A'..'Z'), the top row gets '0'..'9'
// by position, keys whose unshifted character is + , - . get VK_OEM_PLUS,
// COMMA, MINUS, PERIOD, and every other key the VK_OEM_* code of the key in
// the same place on the US keyboard (so Cyrillic letters get the Latin code
// of their position, as on Windows).
#include <xkbcommon/xkbcommon.h>

namespace platform::vk {

enum : int {
    Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
    Pause = 0x13, Capital = 0x14, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23,
    Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Snapshot = 0x2C, Insert = 0x2D,
    Delete = 0x2E, LWin = 0x5B, RWin = 0x5C, Apps = 0x5D, Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B,
    Separator = 0x6C, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, NumLock = 0x90,
    Scroll = 0x91, LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4,
    RMenu = 0xA5, Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD, OemPeriod = 0xBE,
    Oem2 = 0xBF, Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC, Oem6 = 0xDD, Oem7 = 0xDE, Oem8 = 0xDF,
    Oem102 = 0xE2,
};

// The evdev code of a scan code: set-1 codes 0x01..0x7F are evdev codes
// already; extended codes 0xE0nn are looked up (0xE048 Up → 103). -1 when an
// extended code is unknown or the value is out of range.
int evdevCodeOf(int scanCode);

// The code of a key that types no character, from its keysym; 0 when the
// keysym is a character (or unknown). Modifier keys get the left/right codes
// the low-level hook reports (VK_LSHIFT 0xA0 ...); AltGr is VK_RMENU.
int forFunctionKeysym(xkb_keysym_t sym, int evdevCode);

// The code of a character key from its position and its unshifted keysym.
int forCharacterKey(int evdevCode, xkb_keysym_t unshifted);

} // namespace platform::vk
