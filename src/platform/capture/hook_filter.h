#pragma once
// Which desktop events the monitor is told about, and how: the rules of a
// low-level keyboard and mouse hook, as pure functions of one event.
//
// A key press becomes a "key message": the virtual-key code in bits 0-11 and
// the modifier bits below. Not reported are: key releases; the modifier keys
// themselves (Shift, Ctrl, Alt, AltGr); and system keys, i.e. keys pressed
// while Alt is held without Ctrl, and F10, unless Ctrl and Alt are both held
// (AltGr, which counts as both).
//
// Of the mouse, only left and right button presses are reported, as the
// button-down message numbers 513 (left) and 516 (right). Wheel turns arrive
// as button presses 4-7 on X11 and are not clicks.
#include "key_event.h"

#include <optional>

namespace platform::capture::hook {

enum : quint32 {
    KeyCodeMask = 0x0FFF,
    CtrlBit = 0x1000,    // Ctrl was down (AltGr sets it too)
    ShiftBit = 0x2000,   // Shift was down
    AltBit = 0x4000,     // Alt was down (AltGr sets it too)
};

enum : int { LeftButtonDown = 513, RightButtonDown = 516 };

// The key message for a key event, or nothing when the key is not reported.
std::optional<quint32> keyMessageFor(const KeyEvent& event);

// The button-down message number for a click, or 0 when it is not reported.
int mouseMessageFor(MouseButton button);

} // namespace platform::capture::hook
