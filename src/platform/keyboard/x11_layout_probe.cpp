// The active keyboard layout and Caps Lock state of an X server, read through
// xcb and xkbcommon-x11. The layout names come from the root window property
// _XKB_RULES_NAMES (rules, model, layouts, variants, options — NUL separated),
// the active group from the server's XKB state.
#include "display_layout_probe.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdlib>
#include <xcb/xcb.h>
// xcb's XKB header names a member "explicit"; rename it while it is read.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {

// Holds one lazily opened X connection and xkb context for its lifetime; every query rebuilds the
// keymap and state from the server, so a layout switch or a Caps Lock change is seen on the next
// call.
class X11LayoutProbe : public DisplayLayoutProbe {
public:
    // Either handle is still null when connect or serverState never got that far, so each is
    // released only if it was created.
    ~X11LayoutProbe() override
    {
        if (context_)
            xkb_context_unref(context_);
        if (connection_)
            xcb_disconnect(connection_);
    }

    std::optional<QString> activeLayout() override
    {
        if (!connect())
            return std::nullopt;
        // The property's NUL-separated fields are rules, model, layouts, variants and options, so
        // fewer than four leaves no layout or variant list to index.
        const QList<QByteArray> fields = rulesNames();
        if (fields.size() < 4)
            return std::nullopt;
        // Layouts and variants are parallel comma lists indexed by XKB group: with layouts
        // "us,de", variants ",nodeadkeys" and group 1 the result is "de(nodeadkeys)", while group
        // 0 gives "us".
        const QList<QByteArray> layouts = fields.at(2).split(',');
        const QList<QByteArray> variants = fields.at(3).split(',');
        const int group = activeGroup();
        if (group < 0 || group >= layouts.size() || layouts.at(group).isEmpty())
            return std::nullopt;
        QString name = QString::fromLatin1(layouts.at(group));
        // The variant list may be shorter than the layout list; a missing entry counts as no
        // variant.
        const QByteArray variant = group < variants.size() ? variants.at(group) : QByteArray();
        if (!variant.isEmpty())
            name += QLatin1Char('(') + QString::fromLatin1(variant) + QLatin1Char(')');
        return name;
    }

    std::optional<bool> capsLock() override
    {
        xkb_state* state = serverState();
        if (!state)
            return std::nullopt;
        // Only a locked Caps counts, not a held or latched one; the call returns -1 on error,
        // hence the > 0 test.
        const bool on = xkb_state_mod_name_is_active(state, XKB_MOD_NAME_CAPS, XKB_STATE_MODS_LOCKED) > 0;
        xkb_state_unref(state);
        return on;
    }

    bool setCapsLock(bool on) override
    {
        if (!connect())
            return false;
        // Affects only the Lock bit, setting or clearing it; the zero arguments leave latches and
        // the group alone. The checked request waits for the server's verdict.
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_xkb_latch_lock_state_checked(connection_, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK,
                                                          on ? XCB_MOD_MASK_LOCK : 0, 0, 0, 0, 0, 0));
        if (error) {
            // xcb hands back a malloc'ed error that the caller frees.
            std::free(error);
            return false;
        }
        return true;
    }

private:
    // Connects once; a display that cannot be reached is not tried again.
    bool connect()
    {
        if (connection_)
            return true;
        if (tried_)
            return false;
        // Set before the attempt, so a failed connection is never retried for this probe's
        // lifetime.
        tried_ = true;
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return false;
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (!c || xcb_connection_has_error(c)) {
            if (c)
                xcb_disconnect(c);
            return false;
        }
        // xkbcommon-x11 needs the XKB extension set up on the connection before it can read
        // keymaps or state from it.
        if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
            xcb_disconnect(c);
            return false;
        }
        connection_ = c;
        return true;
    }

    QList<QByteArray> rulesNames()
    {
        static const char atomName[] = "_XKB_RULES_NAMES";
        // only_if_exists is 1, so the server answers XCB_ATOM_NONE instead of creating the atom
        // when no XKB rules were ever set.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 1, sizeof atomName - 1, atomName), nullptr);
        if (!atom)
            return {};
        const xcb_atom_t property = atom->atom;
        std::free(atom);
        if (property == XCB_ATOM_NONE)
            return {};
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        if (!screen)
            return {};
        // The length is in 32-bit units: at most 4096 bytes of STRING from the first screen's root
        // window.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, screen->root, property, XCB_ATOM_STRING, 0, 1024), nullptr);
        if (!reply)
            return {};
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        // The value ends in a NUL, which yields one extra empty field after the options.
        return value.split('\0');
    }

    xkb_state* serverState()
    {
        if (!connect())
            return nullptr;
        const int32_t device = xkb_x11_get_core_keyboard_device_id(connection_);
        // The library returns -1 when the core keyboard cannot be found.
        if (device < 0)
            return nullptr;
        if (!context_)
            context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (!context_)
            return nullptr;
        xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, connection_, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!keymap)
            return nullptr;
        xkb_state* state = xkb_x11_state_new_from_device(keymap, connection_, device);
        // The state holds its own reference to the keymap, so dropping this one is fine; the
        // caller must unref the returned state.
        xkb_keymap_unref(keymap);
        return state;
    }

    int activeGroup()
    {
        xkb_state* state = serverState();
        if (!state)
            return -1;
        // The effective group combines the base, latched and locked groups.
        const int group = int(xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
        xkb_state_unref(state);
        return group;
    }

    xcb_connection_t* connection_ = nullptr;
    xkb_context* context_ = nullptr;
    bool tried_ = false;
};

} // namespace

std::unique_ptr<DisplayLayoutProbe> makeX11LayoutProbe()
{
    // DISPLAY is checked here as well as in connect, so without a display no X11 probe is created
    // at all.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::make_unique<NoDisplayProbe>();
    return std::make_unique<X11LayoutProbe>();
}

} // namespace platform
