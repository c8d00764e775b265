#include "xkb_layout_service.h"

#include "dead_keys.h"
#include "layout_ids.h"
#include "virtual_keys.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QByteArray>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {

// One compiled keymap with the modifier indices the translation needs.
// AltGr is the "LevelThree" modifier, which the evdev rules put on Mod5;
// Num Lock is on Mod2.
struct Modifiers {
    xkb_mod_index_t shift;
    xkb_mod_index_t level3;
    xkb_mod_index_t numLock;

    explicit Modifiers(xkb_keymap* keymap)
        : shift(xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT))
        , level3(xkb_keymap_mod_get_index(keymap, "Mod5"))
        , numLock(xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_NUM))
    {
    }

    static xkb_mod_mask_t bit(xkb_mod_index_t index, bool on)
    {
        return on && index != XKB_MOD_INVALID ? xkb_mod_mask_t(1) << index : 0;
    }
};

// The keysym a key gives in a given modifier state, and whether AltGr took
// part in choosing it.
struct Level {
    xkb_keysym_t sym = XKB_KEY_NoSymbol;
    bool level3Used = false;
};

Level levelOf(xkb_keymap* keymap, xkb_keycode_t key, bool shift, bool level3, bool numLock)
{
    const Modifiers mods(keymap);
    xkb_state* state = xkb_state_new(keymap);
    if (!state)
        return {};
    xkb_state_update_mask(state, Modifiers::bit(mods.shift, shift) | Modifiers::bit(mods.level3, level3), 0,
                          Modifiers::bit(mods.numLock, numLock), 0, 0, 0);
    Level result;
    const xkb_keysym_t* syms = nullptr;
    if (xkb_state_key_get_syms(state, key, &syms) > 0)
        result.sym = syms[0];
    result.level3Used = level3 && mods.level3 != XKB_MOD_INVALID
        && xkb_state_mod_index_is_consumed(state, key, mods.level3) > 0;
    xkb_state_unref(state);
    return result;
}

// What a keysym types, in the UTF-16 the rest of the system uses. Of the
// control characters only those Windows layouts type are kept: backspace,
// tab, return and escape.
QString textOf(xkb_keysym_t sym)
{
    if (sym == XKB_KEY_ISO_Left_Tab)
        return QStringLiteral("\t");
    const char32_t cp = xkb_keysym_to_utf32(sym);
    if (cp == 0 || cp == 0x7F)
        return {};
    if (cp < 0x20 && cp != 0x08 && cp != 0x09 && cp != 0x0D && cp != 0x1B)
        return {};
    return QString::fromUcs4(&cp, 1);
}

// Caps Lock works like Shift on the keys whose shifted keysym is the capital
// of the unshifted one (letters), and leaves every other key alone.
bool capsAffects(xkb_keymap* keymap, xkb_keycode_t key, bool numLock)
{
    const xkb_keysym_t plain = levelOf(keymap, key, false, false, numLock).sym;
    const xkb_keysym_t shifted = levelOf(keymap, key, true, false, numLock).sym;
    return plain != shifted && xkb_keysym_to_upper(plain) == shifted && xkb_keysym_to_lower(shifted) == plain;
}

} // namespace

XkbLayoutService::XkbLayoutService()
    : XkbLayoutService(nullptr)
{
}

XkbLayoutService::XkbLayoutService(std::unique_ptr<DisplayLayoutProbe> probe)
    : probe_(probe ? std::move(probe) : std::make_unique<NoDisplayProbe>())
    // Environment defaults (XKB_DEFAULT_LAYOUT, ...) must not leak into the
    // keymaps: a layout name means exactly that layout.
    , context_(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES))
{
    if (context_)
        xkb_context_set_log_level(context_, XKB_LOG_LEVEL_CRITICAL);
}

XkbLayoutService::~XkbLayoutService()
{
    for (xkb_keymap* keymap : std::as_const(keymaps_))
        if (keymap)
            xkb_keymap_unref(keymap);
    if (context_)
        xkb_context_unref(context_);
}

xkb_keymap* XkbLayoutService::keymapFor(const QString& layoutName)
{
    // The layout in use is looked up again at every refresh of the active
    // layout, in the form it is stored under: no need to take it apart.
    if (const auto known = keymaps_.constFind(layoutName); known != keymaps_.constEnd())
        return *known;
    QString layout;
    QString variant;
    if (!context_ || !layout_ids::splitName(layoutName, &layout, &variant))
        return nullptr;
    const QString key = variant.isEmpty() ? layout : layout + QLatin1Char('(') + variant + QLatin1Char(')');
    const auto found = keymaps_.constFind(key);
    if (found != keymaps_.constEnd())
        return *found;
    const QByteArray layoutBytes = layout.toLatin1();
    const QByteArray variantBytes = variant.toLatin1();
    xkb_rule_names names{};
    names.rules = "evdev";
    names.model = "pc105";
    names.layout = layoutBytes.constData();
    names.variant = variantBytes.constData();
    names.options = "";
    xkb_keymap* keymap = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    keymaps_.insert(key, keymap);
    return keymap;
}

bool XkbLayoutService::canCompile(const QString& layoutName) { return keymapFor(layoutName) != nullptr; }

QList<LayoutEntry> XkbLayoutService::installedLayouts() const { return layout_ids::table(); }

QString XkbLayoutService::activeLayoutName()
{
    if (!activated_.isEmpty())
        return activated_;
    // Unsigned difference: right across the tick count's wrap, and a clock
    // set back counts as time passed.
    const quint32 now = platform::clock().tickCount();
    if (systemLayout_.isEmpty() || quint32(now - systemLayoutAt_) >= kLayoutRefreshMs) {
        systemLayout_ = systemLayoutName();
        systemLayoutAt_ = now;
    }
    return systemLayout_;
}

QString XkbLayoutService::systemLayoutName()
{
    const QString fromEnvironment = qEnvironmentVariable("KORVALA_XKB_LAYOUT").trimmed();
    if (!fromEnvironment.isEmpty() && canCompile(fromEnvironment))
        return fromEnvironment.toLower();
    if (const std::optional<QString> fromDisplay = probe_->activeLayout(); fromDisplay && canCompile(*fromDisplay))
        return *fromDisplay;
    return QStringLiteral("us");
}

bool XkbLayoutService::activateLayout(const QString& windowsId)
{
    QString name = layout_ids::nameForWindowsId(windowsId);
    if (name.isEmpty()) {
        const int language = layout_ids::languageOf(windowsId);
        if (language >= 0)
            name = layout_ids::nameForLanguage(quint16(language));
    }
    if (name.isEmpty() || !canCompile(name))
        return false;
    activated_ = name;
    return true;
}

KeyTranslation XkbLayoutService::translate(int scanCode, const KeyState& state)
{
    return translateIn(activeLayoutName(), scanCode, state);
}

KeyTranslation XkbLayoutService::translateIn(const QString& layoutName, int scanCode, const KeyState& state)
{
    if (const KeyTranslation* known = translations_.find(layoutName, scanCode, state))
        return *known;
    const KeyTranslation result = translateUncached(layoutName, scanCode, state);
    translations_.store(layoutName, scanCode, state, result);
    return result;
}

KeyTranslation XkbLayoutService::translateUncached(const QString& layoutName, int scanCode, const KeyState& state)
{
    KeyTranslation result;
    const int code = vk::evdevCodeOf(scanCode);
    xkb_keymap* keymap = keymapFor(layoutName);
    if (code < 0 || !keymap)
        return result;
    const xkb_keycode_t key = xkb_keycode_t(code + 8);
    if (xkb_keymap_num_layouts_for_key(keymap, key) == 0)
        return result;

    // The virtual key does not depend on Shift or AltGr, only on the key and,
    // on the numeric pad, on Num Lock.
    const xkb_keysym_t unshifted = levelOf(keymap, key, false, false, state.numLock).sym;
    if (unshifted == XKB_KEY_NoSymbol)
        return result;
    result.virtualKey = vk::forFunctionKeysym(unshifted, code);
    if (result.virtualKey == 0)
        result.virtualKey = vk::forCharacterKey(code, unshifted);

    bool shift = state.shift;
    if (state.capsLock && !state.altGr && capsAffects(keymap, key, state.numLock))
        shift = !shift;
    const Level level = levelOf(keymap, key, shift, state.altGr, state.numLock);

    // Ctrl (without Alt) makes a control combination of any key that would
    // type something; so does Ctrl+Alt on a key that has no AltGr character.
    const bool controlCombination = (state.ctrl && !state.altGr) || (state.altGr && !level.level3Used);
    const QString text = dead_keys::isDead(level.sym) ? dead_keys::accentOf(level.sym) : textOf(level.sym);
    if (text.isEmpty() && !dead_keys::isDead(level.sym))
        return result;
    if (controlCombination) {
        result.control = true;
        return result;
    }
    result.text = text;
    result.dead = dead_keys::isDead(level.sym);
    return result;
}

bool XkbLayoutService::capsLockOn()
{
    if (const std::optional<bool> onDisplay = probe_->capsLock())
        return *onDisplay;
    return recordedCapsLock_.value_or(false);
}

void XkbLayoutService::setCapsLock(bool on)
{
    if (!probe_->setCapsLock(on))
        recordedCapsLock_ = on;
}

} // namespace platform
