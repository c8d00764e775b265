#pragma once
// The events a KeySource delivers on the main thread: one per key press or
// release and one per mouse-button press anywhere on the desktop.
#include <QMetaType>
#include <QtGlobal>

namespace platform::capture {

// Modifier state at the time of a key event, as tracked from the key events
// themselves (the X11 raw events carry none).
enum Modifier : quint32 {
    ShiftDown = 0x01,
    CtrlDown = 0x02,
    AltDown = 0x04,     // Alt without AltGr meaning: left Alt, or right Alt on a layout without AltGr characters
    AltGrDown = 0x08,   // right Alt on a layout that types characters with AltGr
    CapsLockOn = 0x10,
};

struct KeyEvent {
    int scanCode = 0;       // the key's evdev code (X keycode - 8), as KeyboardLayoutService::translate takes it
    int virtualKey = 0;     // Windows virtual-key code in the active layout; 0 when the key has none
    bool down = true;       // press (true) or release
    quint32 modifiers = 0;  // Modifier bits after this event was taken into account
    quint32 time = 0;       // milliseconds on the source's clock, wrapping at 2^32; only differences matter
    // How long ago the key arrived when it was delivered, in ms. A capture
    // thread gathers the keys of a burst and hands them over together, so a
    // key may wait a little; whoever measures time on its own clock from the
    // moment of delivery (the idle check does) takes this off.
    quint32 waitedMs = 0;
};

enum class MouseButton { Left, Middle, Right, Other };

struct MouseClick {
    MouseButton button = MouseButton::Left;
    quint32 time = 0;
};

} // namespace platform::capture

Q_DECLARE_METATYPE(platform::capture::KeyEvent)
Q_DECLARE_METATYPE(platform::capture::MouseClick)
