#pragma once
// The keyboard layout service on libxkbcommon and the xkb-data keymaps.
//
// The active layout is, in this order: the one chosen with activateLayout; the
// layout named by the environment variable KORVALA_XKB_LAYOUT; the active
// layout of the display (X server) when the service was given a probe for
// one; otherwise "us".
// Keymaps are compiled from rules "evdev", model "pc105" and kept per layout.
//
// Asking the display is a round trip to the X server, so the layout found
// there (or in the environment) is kept for kLayoutRefreshMs of the platform
// clock before it is asked again; a layout switch shows within that time.
// Translations of the layout in use are remembered (see translation_cache.h).
#include "display_layout_probe.h"
#include "keyboard_layout_service.h"
#include "translation_cache.h"

#include <QHash>
#include <memory>
#include <optional>

struct xkb_context;
struct xkb_keymap;

namespace platform {

class XkbLayoutService : public KeyboardLayoutService {
public:
    // Asks no display: the layout comes from activateLayout, the environment
    // or "us", and Caps Lock is only recorded.
    XkbLayoutService();
    // Asks `probe` for the display's layout and Caps Lock (programs pass the
    // X11 probe, tests a scripted one); null means no display.
    explicit XkbLayoutService(std::unique_ptr<DisplayLayoutProbe> probe);
    ~XkbLayoutService() override;
    XkbLayoutService(const XkbLayoutService&) = delete;
    XkbLayoutService& operator=(const XkbLayoutService&) = delete;

    QList<LayoutEntry> installedLayouts() const override;
    QString activeLayoutName() override;
    bool activateLayout(const QString& windowsId) override;
    KeyTranslation translate(int scanCode, const KeyState& state) override;
    KeyTranslation translateIn(const QString& layoutName, int scanCode, const KeyState& state) override;
    bool capsLockOn() override;
    void setCapsLock(bool on) override;

    // True when xkb-data has a keymap for the layout name.
    bool canCompile(const QString& layoutName);

    // The translation worked out from the keymap, without the remembered
    // ones: translateIn gives the same, from the cache after the first time.
    KeyTranslation translateUncached(const QString& layoutName, int scanCode, const KeyState& state);

    // How long a layout found in the environment or on the display is used
    // before they are asked again.
    static constexpr quint32 kLayoutRefreshMs = 100;

private:
    xkb_keymap* keymapFor(const QString& layoutName);
    QString systemLayoutName();

    std::unique_ptr<DisplayLayoutProbe> probe_;
    xkb_context* context_ = nullptr;
    QHash<QString, xkb_keymap*> keymaps_;   // null entries remember names that failed
    QString activated_;
    QString systemLayout_;          // empty until first asked
    quint32 systemLayoutAt_ = 0;    // tick count when it was asked
    TranslationCache translations_;
    std::optional<bool> recordedCapsLock_;
};

} // namespace platform
