#pragma once
// Which modifier keys are held, worked out from key presses and releases.
// Raw keyboard events report keys only, never the modifier state, so the
// state is rebuilt here from the modifier keys' own events.
#include <QtGlobal>

namespace platform::capture {

class ModifierTracker {
public:
    // Forgets every held key; Caps Lock starts in the given state.
    void reset(bool capsLockOn);

    // Takes one key event into account. `rightAltIsAltGr` tells whether the
    // right Alt key is AltGr in the active layout (it is on layouts that type
    // characters with AltGr, as on Windows); it is read on the press only, so
    // that the release always undoes what the press did.
    void update(int virtualKey, bool down, bool rightAltIsAltGr);

    // The Modifier bits (key_event.h) of the current state.
    quint32 modifiers() const;

    // True for the virtual keys of Shift, Ctrl and Alt (either side, and the
    // generic codes).
    static bool isModifierKey(int virtualKey);

private:
    enum Held : quint32 { LShift = 1, RShift = 2, LCtrl = 4, RCtrl = 8, LAlt = 16, RAlt = 32, Caps = 64 };
    quint32 held_ = 0;
    bool rightAltIsAltGr_ = false;
    bool capsLock_ = false;
};

} // namespace platform::capture
