// The active keyboard layout and Caps Lock state of an X server, read through
// xcb and xkbcommon-x11. The layout names come from the root window property
// _XKB_RULES_NAMES (rules, model, layouts, variants, options — NUL separated),
// the active group from the server's XKB state.
//
// Both are asked once and then followed through the events the server sends
// when they change (XKB state notifications for the group and the locks, a
// property notification for the names), so that a query costs one
// non-blocking read instead of two round trips to the server.
#include "x11_layout_probe.h"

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

class X11LayoutProbe : public DisplayLayoutProbe {
public:
    ~X11LayoutProbe() override
    {
        if (connection_)
            xcb_disconnect(connection_);
    }

    std::optional<QString> activeLayout() override
    {
        if (!connect())
            return std::nullopt;
        takeEvents();
        if (!rulesKnown_) {
            rules_ = rulesNames();
            rulesKnown_ = true;
            answerKnown_ = false;
        }
        // The name only changes with the names or the group: asked while
        // typing goes on, it is not put together again each time.
        const int group = activeGroup();
        if (!answerKnown_ || group != answerGroup_) {
            answer_ = layoutName(group);
            answerGroup_ = group;
            answerKnown_ = true;
        }
        return answer_;
    }

    std::optional<bool> capsLock() override
    {
        if (connect())
            takeEvents();
        const std::optional<ServerState> state = serverState();
        if (!state)
            return std::nullopt;
        return (state->lockedMods & XCB_MOD_MASK_LOCK) != 0;
    }

    bool setCapsLock(bool on) override
    {
        if (!connect())
            return false;
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_xkb_latch_lock_state_checked(connection_, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK,
                                                          on ? XCB_MOD_MASK_LOCK : 0, 0, 0, 0, 0, 0));
        if (error) {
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
        tried_ = true;
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return false;
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (!c || xcb_connection_has_error(c)) {
            if (c)
                xcb_disconnect(c);
            return false;
        }
        uint8_t eventBase = 0;
        if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                         XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase,
                                         nullptr)) {
            xcb_disconnect(c);
            return false;
        }
        xkbEventBase_ = eventBase;
        connection_ = c;
        // Word of every change from now on; what was there before is asked
        // once, after the selection, so that no change falls in between.
        xcb_xkb_select_events_details_t details{};
        details.affectState = kFollowedStateParts;
        details.stateDetails = kFollowedStateParts;
        xcb_xkb_select_events_aux(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, 0, 0, 0, &details);
        if (const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data) {
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
        }
        xcb_flush(c);
        return true;
    }

    // Takes in what the server has reported since the last query: one read,
    // then only what it brought.
    void takeEvents()
    {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        while (event) {
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_PROPERTY_NOTIFY) {
                const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (rulesAtom_ == XCB_ATOM_NONE || property->atom == rulesAtom_)
                    rulesKnown_ = false;
            } else if (xkbEventBase_ >= 0 && type == xkbEventBase_) {
                const auto* any = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
                if (any->xkbType == XCB_XKB_STATE_NOTIFY)
                    state_ = ServerState{int(any->group), any->lockedMods};
            }
            std::free(event);
            event = xcb_poll_for_queued_event(connection_);
        }
    }

    // The layout (with its variant) of `group` in the names read last.
    std::optional<QString> layoutName(int group) const
    {
        const QList<QByteArray>& fields = rules_;
        if (fields.size() < 4)
            return std::nullopt;
        const QList<QByteArray> layouts = fields.at(2).split(',');
        const QList<QByteArray> variants = fields.at(3).split(',');
        if (group < 0 || group >= layouts.size() || layouts.at(group).isEmpty())
            return std::nullopt;
        QString name = QString::fromLatin1(layouts.at(group));
        const QByteArray variant = group < variants.size() ? variants.at(group) : QByteArray();
        if (!variant.isEmpty())
            name += QLatin1Char('(') + QString::fromLatin1(variant) + QLatin1Char(')');
        return name;
    }

    QList<QByteArray> rulesNames()
    {
        if (rulesAtom_ == XCB_ATOM_NONE) {
            // Atoms live as long as the server: asked once, not on every query.
            static const char atomName[] = "_XKB_RULES_NAMES";
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
                connection_, xcb_intern_atom(connection_, 1, sizeof atomName - 1, atomName), nullptr);
            if (!atom)
                return {};
            rulesAtom_ = atom->atom;
            std::free(atom);
            if (rulesAtom_ == XCB_ATOM_NONE)
                return {};
        }
        const xcb_atom_t property = rulesAtom_;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        if (!screen)
            return {};
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, screen->root, property, XCB_ATOM_STRING, 0, 1024), nullptr);
        if (!reply)
            return {};
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value.split('\0');
    }

    struct ServerState {
        int group;
        quint8 lockedMods;
    };

    // The core keyboard's state: asked in one request the first time (no
    // keymap needs to be fetched and compiled just to learn the group and the
    // locks), then kept up to date by the state notifications.
    std::optional<ServerState> serverState()
    {
        if (!connect() || xcb_connection_has_error(connection_))
            return std::nullopt;
        if (state_)
            return state_;
        xcb_xkb_get_state_reply_t* reply = xcb_xkb_get_state_reply(
            connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr);
        if (!reply)
            return std::nullopt;
        state_ = ServerState{int(reply->group), reply->lockedMods};
        std::free(reply);
        return state_;
    }

    int activeGroup()
    {
        const std::optional<ServerState> state = serverState();
        return state ? state->group : -1;
    }

    // The effective group and the locked modifiers (Caps Lock).
    static constexpr uint16_t kFollowedStateParts = XCB_XKB_STATE_PART_GROUP_STATE | XCB_XKB_STATE_PART_MODIFIER_LOCK;

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t rulesAtom_ = XCB_ATOM_NONE;
    bool tried_ = false;
    int xkbEventBase_ = -1;
    QList<QByteArray> rules_;    // the fields of _XKB_RULES_NAMES
    bool rulesKnown_ = false;    // false until asked, and again after the property changed
    std::optional<QString> answer_;   // activeLayout() for answerGroup_ and the names read last
    int answerGroup_ = -1;
    bool answerKnown_ = false;
    std::optional<ServerState> state_;
};

} // namespace

std::unique_ptr<DisplayLayoutProbe> makeX11LayoutProbe()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::make_unique<NoDisplayProbe>();
    return std::make_unique<X11LayoutProbe>();
}

} // namespace platform
