#include "modifier_tracker.h"

#include "key_event.h"
#include "platform/keyboard/virtual_keys.h"

namespace platform::capture {

void ModifierTracker::reset(bool capsLockOn)
{
    held_ = 0;
    rightAltIsAltGr_ = false;
    capsLock_ = capsLockOn;
}

bool ModifierTracker::isModifierKey(int virtualKey)
{
    return (virtualKey >= vk::Shift && virtualKey <= vk::Menu) || (virtualKey >= vk::LShift && virtualKey <= vk::RMenu);
}

void ModifierTracker::update(int virtualKey, bool down, bool rightAltIsAltGr)
{
    quint32 bit = 0;
    switch (virtualKey) {
    case vk::Shift:
    case vk::LShift: bit = LShift; break;
    case vk::RShift: bit = RShift; break;
    case vk::Control:
    case vk::LControl: bit = LCtrl; break;
    case vk::RControl: bit = RCtrl; break;
    case vk::Menu:
    case vk::LMenu: bit = LAlt; break;
    case vk::RMenu: bit = RAlt; break;
    case vk::Capital: bit = Caps; break;
    default: return;
    }
    if (down) {
        // A held key repeats its press; only the first press toggles Caps
        // Lock or decides what the right Alt key means.
        if (held_ & bit)
            return;
        if (bit == Caps)
            capsLock_ = !capsLock_;
        if (bit == RAlt)
            rightAltIsAltGr_ = rightAltIsAltGr;
        held_ |= bit;
    } else {
        held_ &= ~bit;
    }
}

quint32 ModifierTracker::modifiers() const
{
    quint32 m = 0;
    if (held_ & (LShift | RShift))
        m |= ShiftDown;
    if (held_ & (LCtrl | RCtrl))
        m |= CtrlDown;
    if ((held_ & LAlt) || ((held_ & RAlt) && !rightAltIsAltGr_))
        m |= AltDown;
    if ((held_ & RAlt) && rightAltIsAltGr_)
        m |= AltGrDown;
    if (capsLock_)
        m |= CapsLockOn;
    return m;
}

} // namespace platform::capture
