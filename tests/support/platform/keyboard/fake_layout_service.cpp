/*
 * Keys are stored in one hash under a string built from layout name, scan code, Shift and AltGr.
 * translate looks in the active layout, and translateIn works out Caps Lock and Ctrl from the
 * stored entries rather than from separate ones.
 */
#include "support/platform/keyboard/fake_layout_service.h"

#include "platform/keyboard/layout_ids.h"

namespace platform {

FakeLayoutService::FakeLayoutService()
    : installed_(layout_ids::table())
{
}

QString FakeLayoutService::keyOf(const QString& layoutName, int scanCode, bool shift, bool altGr)
{
    // Layout names are lowered, so "US" and "us" share entries: layout "US", scan code 30 with
    // Shift gives "us/30/10".
    return QStringLiteral("%1/%2/%3%4").arg(layoutName.toLower()).arg(scanCode).arg(int(shift)).arg(int(altGr));
}

void FakeLayoutService::setKey(const QString& layoutName, int scanCode, bool shift, bool altGr,
                               const KeyTranslation& result)
{
    keys_.insert(keyOf(layoutName, scanCode, shift, altGr), result);
}

void FakeLayoutService::setKey(const QString& layoutName, int scanCode, int virtualKey, const QString& plain,
                               const QString& shifted)
{
    setKey(layoutName, scanCode, false, false, KeyTranslation{virtualKey, plain, false, false});
    setKey(layoutName, scanCode, true, false, KeyTranslation{virtualKey, shifted, false, false});
}

bool FakeLayoutService::activateLayout(const QString& windowsId)
{
    // An exact identifier match wins. Failing that, the first installed layout of the same
    // language is used, and a language below zero matches nothing.
    const QString id = windowsId.trimmed().toUpper();
    for (const LayoutEntry& e : std::as_const(installed_))
        if (e.windowsId == id) {
            active_ = e.name;
            return true;
        }
    const int language = layout_ids::languageOf(id);
    for (const LayoutEntry& e : std::as_const(installed_))
        if (language >= 0 && layout_ids::languageOf(e.windowsId) == language) {
            active_ = e.name;
            return true;
        }
    return false;
}

KeyTranslation FakeLayoutService::translate(int scanCode, const KeyState& state)
{
    return translateIn(active_, scanCode, state);
}

KeyTranslation FakeLayoutService::translateIn(const QString& layoutName, int scanCode, const KeyState& state)
{
    bool shift = state.shift;
    if (state.capsLock && !state.altGr) {
        // A letter key: its shifted entry is the capital of the plain one.
        const KeyTranslation plain = keys_.value(keyOf(layoutName, scanCode, false, false));
        const KeyTranslation upper = keys_.value(keyOf(layoutName, scanCode, true, false));
        // Caps Lock flips Shift only for keys whose shifted text is the capital of a different
        // plain text: "a" and "A" flip, "1" and "!" do not.
        if (!plain.text.isEmpty() && plain.text != upper.text && plain.text.toUpper() == upper.text)
            shift = !shift;
    }
    KeyTranslation result = keys_.value(keyOf(layoutName, scanCode, shift, state.altGr));
    // Ctrl without AltGr turns any key that has text into a control key with no text.
    if (state.ctrl && !state.altGr && !result.text.isEmpty()) {
        result.text.clear();
        result.dead = false;
        result.control = true;
    }
    return result;
}

} // namespace platform
