#include "hook_filter.h"

#include "modifier_tracker.h"
#include "platform/keyboard/virtual_keys.h"

namespace platform::capture::hook {

std::optional<quint32> keyMessageFor(const KeyEvent& event)
{
    if (!event.down || event.virtualKey <= 0 || ModifierTracker::isModifierKey(event.virtualKey))
        return std::nullopt;
    const bool altGr = event.modifiers & AltGrDown;
    const bool ctrl = (event.modifiers & CtrlDown) || altGr;
    const bool alt = (event.modifiers & AltDown) || altGr;
    const bool shift = event.modifiers & ShiftDown;
    const bool systemKey = alt || event.virtualKey == vk::F1 + 9;   // F10
    if (systemKey && !(ctrl && alt))
        return std::nullopt;
    quint32 message = quint32(event.virtualKey) & KeyCodeMask;
    if (alt)
        message |= AltBit;
    if (shift)
        message |= ShiftBit;
    if (ctrl)
        message |= CtrlBit;
    return message;
}

int mouseMessageFor(MouseButton button)
{
    switch (button) {
    case MouseButton::Left: return LeftButtonDown;
    case MouseButton::Right: return RightButtonDown;
    default: return 0;
    }
}

} // namespace platform::capture::hook
