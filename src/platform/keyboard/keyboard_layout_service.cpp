/*
 * Queries shared by every KeyboardLayoutService, built only on its virtual methods and the
 * layout_ids table. The file also holds the program-wide holder, which makes an XkbLayoutService
 * on first use.
 */
#include "keyboard_layout_service.h"

#include "layout_ids.h"
#include "xkb_layout_service.h"

namespace platform {

QString KeyboardLayoutService::activeLayoutId() { return layout_ids::windowsIdForName(activeLayoutName()); }

bool KeyboardLayoutService::layoutInstalled(quint16 languageId) const
{
    for (const LayoutEntry& e : installedLayouts())
        if (layout_ids::languageOf(e.windowsId) == languageId)
            return true;
    return false;
}

QString KeyboardLayoutService::charOfScanCode(int scanCode, int modifiers)
{
    KeyState state;
    // Modifier codes are 1 Shift, 2 AltGr and 3 both; any other value, 0 included, leaves both
    // off.
    state.shift = modifiers == 1 || modifiers == 3;
    state.altGr = modifiers == 2 || modifiers == 3;
    // The real lock state takes part, as it does for a key really pressed.
    state.capsLock = capsLockOn();
    return translate(scanCode, state).text;
}

int KeyboardLayoutService::scanCodeForVirtualKey(int virtualKey)
{
    if (virtualKey <= 0)
        return 0;
    const QString layout = activeLayoutName();
    // Tries set-1 codes 1..0x7F in order, with no modifiers, in the active layout. The first key
    // giving the code wins, so a code found on two keys returns the lower scan code.
    for (int code = 1; code < 0x80; ++code)
        if (translateIn(layout, code, KeyState{}).virtualKey == virtualKey)
            return code;
    return 0;
}

ProgramWide<KeyboardLayoutService>& keyboardLayoutsHolder()
{
    static ProgramWide<KeyboardLayoutService> holder(&madeOnFirstUse<KeyboardLayoutService, XkbLayoutService>);
    return holder;
}

KeyboardLayoutService& keyboardLayouts() { return keyboardLayoutsHolder().get(); }

} // namespace platform
