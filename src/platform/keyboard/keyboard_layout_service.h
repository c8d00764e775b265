#pragma once
// What a key on the user's keyboard types, in the terms the Windows-born file
// formats and the typing monitor use: scan codes, virtual-key codes, 8-hex-digit
// layout identifiers such as "00000407", and UTF-16 characters.
//
// Layouts are named in XKB's own notation: the layout, optionally followed by
// the variant in parentheses, e.g. "de", "fr", "us(intl)", "de(nodeadkeys)" —
// the form `setxkbmap -query` and the xkb symbol files use.
//
// Scan codes are PC set-1 codes, which equal Linux evdev key codes for the
// main block (0x01..0x58). Extended set-1 codes may be given as 0xE0nn
// (0xE048 for Up); they are mapped to their evdev codes (see virtual_keys.h).
#include "platform/program_wide.h"

#include <QList>
#include <QString>

namespace platform {

// The modifier state a key is translated with. Windows reports AltGr as
// Ctrl+Alt, so `altGr` stands for both; `ctrl` is Ctrl without Alt.
struct KeyState {
    bool shift = false;
    bool altGr = false;
    bool ctrl = false;
    bool capsLock = false;
    bool numLock = true;   // numeric-pad keys type digits and the decimal sign
};

struct KeyTranslation {
    int virtualKey = 0;   // Windows virtual-key code; 0 when the layout has no such key
    QString text;         // what the key types: usually one UTF-16 unit; empty when nothing
    bool dead = false;    // a dead (accent) key: `text` is its spacing accent, e.g. "^"
    bool control = false; // Ctrl turned the key into a control combination: no character
};

// One layout the service can use: its XKB name and Windows identifier.
struct LayoutEntry {
    QString name;        // "de", "us(intl)"
    QString windowsId;   // "00000407"
};

class KeyboardLayoutService {
public:
    virtual ~KeyboardLayoutService() = default;

    // The layouts that can be activated (the Windows "installed layouts").
    virtual QList<LayoutEntry> installedLayouts() const = 0;

    // The layout that translations use: the one chosen with activateLayout,
    // otherwise the one the system reports as active.
    virtual QString activeLayoutName() = 0;

    // Makes the layout with this Windows identifier the active one. An exact
    // identifier is preferred; otherwise the first installed layout of the same
    // language (low 16 bits) is taken. False, and nothing changes, when none fits.
    virtual bool activateLayout(const QString& windowsId) = 0;

    // Translates a key in the active layout, or in the named one.
    virtual KeyTranslation translate(int scanCode, const KeyState& state) = 0;
    virtual KeyTranslation translateIn(const QString& layoutName, int scanCode, const KeyState& state) = 0;

    // The toggle state of Caps Lock. Without a display it is only recorded.
    virtual bool capsLockOn() = 0;
    virtual void setCapsLock(bool on) = 0;

    // Derived queries, the same for every implementation.

    // The Windows identifier of the active layout; empty when the layout is not
    // one the identifier table knows.
    QString activeLayoutId();
    // True when an installed layout carries this language identifier in the low
    // 16 bits of its Windows identifier (e.g. 0x0407 for German).
    bool layoutInstalled(quint16 languageId) const;
    // What the key types with modifiers 0 none, 1 Shift, 2 AltGr, 3 Shift+AltGr:
    // its character, or the accent of a dead key; empty when nothing.
    QString charOfScanCode(int scanCode, int modifiers);
    // The scan code of the key that has this virtual-key code in the active
    // layout; 0 when no key has it.
    int scanCodeForVirtualKey(int virtualKey);
};

// The program-wide service. A real XKB service that asks no display is made
// on first use unless a test or a program has installed its own with
// ScopedKeyboardLayouts (the desktop programs install one with the X11 probe).
KeyboardLayoutService& keyboardLayouts();
ProgramWide<KeyboardLayoutService>& keyboardLayoutsHolder();

using ScopedKeyboardLayouts = ScopedReplacement<KeyboardLayoutService, keyboardLayoutsHolder>;

} // namespace platform
