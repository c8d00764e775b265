#include "xinput2_key_source.h"

#include "x11_display.h"

#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XInput2.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
// xcb's XKB header names a member "explicit"; rename it while it is read.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit

namespace platform::capture {

namespace {

// The XInput opcode when the display offers version 2.1 or later. Raw events
// before 2.1 are not delivered while another client holds a grab.
bool queryXInput2(Display* display, int* opcode, QString* why)
{
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", opcode, &event, &error)) {
        if (why)
            *why = QStringLiteral("The X server has no XInput extension.");
        return false;
    }
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1)) {
        if (why)
            *why = QStringLiteral("The X server's XInput extension is older than 2.1.");
        return false;
    }
    return true;
}

// XInput 2 requests on the wire (XI2proto.h); xcb fills in the header.
xcb_extension_t xinputExtension = {"XInputExtension", 0};
constexpr uint8_t kXIQueryVersion = 47;
constexpr uint8_t kXISelectEvents = 46;

struct QueryVersionRequest {
    uint8_t major = 0, minor = 0;
    uint16_t length = 0;
    uint16_t majorVersion = 2, minorVersion = 2;
};
struct QueryVersionReply {
    uint8_t type, pad;
    uint16_t sequence;
    uint32_t length;
    uint16_t majorVersion, minorVersion;
    uint8_t pad2[20];
};
struct SelectEventsRequest {
    uint8_t major = 0, minor = 0;
    uint16_t length = 0;
    uint32_t window = 0;
    uint16_t maskCount = 1;
    uint16_t pad = 0;
    uint16_t deviceId = XIAllMasterDevices;   // one event per input, not one per device
    uint16_t maskLength = 1;                  // in 4-byte units
    uint32_t mask = 0;
};
// The first 32 bytes of a raw event; xcb keeps them together at the front.
struct RawEventWire {
    uint8_t type, extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t evtype, deviceId;
    uint32_t time, detail;
    uint16_t sourceId, valuatorsLength;
    uint32_t flags, pad;
};
static_assert(sizeof(RawEventWire) == 32);

template <typename Request>
unsigned sendRequest(xcb_connection_t* c, Request& request, uint8_t minorOpcode, bool isVoid)
{
    iovec parts[4];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    xcb_protocol_request_t protocol{2, &xinputExtension, minorOpcode, isVoid};
    return xcb_send_request(c, isVoid ? XCB_REQUEST_CHECKED : 0, parts + 2, &protocol);
}

} // namespace

XInput2KeySource::XInput2KeySource(QByteArray displayName, KeyboardLayoutService* layouts, QObject* parent)
    : X11KeySource(std::move(displayName), layouts, parent)
{
}

XInput2KeySource::~XInput2KeySource() { stop(); }

bool XInput2KeySource::available(const QByteArray& displayName, QString* why)
{
    const std::unique_ptr<X11Display> display = X11Display::open(displayName, why);
    int opcode = 0;
    return display && queryXInput2(display->get(), &opcode, why);
}

bool XInput2KeySource::open(QString* error)
{
    const QByteArray name = displayName().isEmpty() ? qgetenv("DISPLAY") : displayName();
    int screen = 0;
    connection_ = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screen);
    if (!connection_ || xcb_connection_has_error(connection_)) {
        *error = name.isEmpty() ? QStringLiteral("No X display: DISPLAY is not set.")
                                : QStringLiteral("Cannot open the X display \"%1\".").arg(QString::fromLocal8Bit(name));
        return false;
    }
    const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(connection_, &xinputExtension);
    if (!xinput || !xinput->present) {
        *error = QStringLiteral("The X server has no XInput extension.");
        return false;
    }
    opcode_ = xinput->major_opcode;
    QueryVersionRequest query;
    const unsigned sequence = sendRequest(connection_, query, kXIQueryVersion, false);
    auto* version = static_cast<QueryVersionReply*>(xcb_wait_for_reply(connection_, sequence, nullptr));
    const bool recent = version && (version->majorVersion > 2 || (version->majorVersion == 2 && version->minorVersion >= 1));
    std::free(version);
    if (!recent) {
        *error = QStringLiteral("The X server's XInput extension is older than 2.1.");
        return false;
    }

    // The server's repeat controls, and word whenever they change (xset r).
    repeater_.reset();
    xkbEventBase_ = -1;
    RepeatControls none;
    none.enabled = false;
    repeater_.setControls(none);
    if (xcb_xkb_use_extension_reply_t* xkb = xcb_xkb_use_extension_reply(connection_, xcb_xkb_use_extension(connection_, 1, 0), nullptr)) {
        if (xkb->supported) {
            xkbEventBase_ = xcb_get_extension_data(connection_, &xcb_xkb_id)->first_event;
            xcb_xkb_select_events(connection_, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0,
                                  XCB_XKB_EVENT_TYPE_CONTROLS_NOTIFY, 0, 0, nullptr);
            loadRepeatControls();
        }
        std::free(xkb);
    }

    SelectEventsRequest select;
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screen && roots.rem > 1; ++i)
        xcb_screen_next(&roots);
    select.window = roots.data->root;
    select.mask = XI_RawKeyPressMask | XI_RawKeyReleaseMask | XI_RawButtonPressMask;
    // Once the server has taken the selection, every later input is seen.
    if (xcb_generic_error_t* failed = xcb_request_check(connection_, {sendRequest(connection_, select, kXISelectEvents, true)})) {
        std::free(failed);
        *error = QStringLiteral("The X server refused to deliver raw input events.");
        return false;
    }
    if (xcb_connection_has_error(connection_)) {
        *error = QStringLiteral("The connection to the X display was lost.");
        return false;
    }
    return true;
}

void XInput2KeySource::loadRepeatControls()
{
    RepeatControls controls;
    controls.enabled = false;
    if (xcb_xkb_get_controls_reply_t* reply = xcb_xkb_get_controls_reply(
            connection_, xcb_xkb_get_controls(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr)) {
        controls.enabled = reply->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS;
        controls.delayMs = reply->repeatDelay;
        controls.intervalMs = reply->repeatInterval;
        for (int keycode = 0; keycode < 256; ++keycode)
            controls.perKey.set(size_t(keycode), reply->perKeyRepeat[keycode / 8] & (1 << (keycode % 8)));
        std::free(reply);
    }
    repeater_.setControls(controls);
}

int XInput2KeySource::fd() const { return xcb_get_file_descriptor(connection_); }

bool XInput2KeySource::pump()
{
    if (broken())
        return false;
    // One read takes everything the server has sent; the rest of the events
    // are then taken from what that read brought, without reading again.
    handleEvents(xcb_poll_for_event(connection_));
    const std::optional<quint32> next = repeater_.nextRepeat();
    if (next && !broken() && steadyMs() >= localTimeOf(*next)) {
        // A repeat is due unless the key was let go. A round trip brings in
        // every event the server has made so far, the release among them.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        readingNow();
        handleEvents(xcb_poll_for_queued_event(connection_));
        repeater_.repeatUntil(serverNow(), [this](int, int keycode, quint32 time) {
            queueKey(keycode - 8, true, time, arrivalOf(time));
        });
    }
    return !broken();
}

void XInput2KeySource::handleEvents(xcb_generic_event_t* event)
{
    for (; event; event = xcb_poll_for_queued_event(connection_)) {
        const uint8_t type = event->response_type & 0x7F;
        if (xkbEventBase_ >= 0 && type == xkbEventBase_) {
            if (reinterpret_cast<const xcb_xkb_controls_notify_event_t*>(event)->xkbType == XCB_XKB_CONTROLS_NOTIFY)
                loadRepeatControls();
        } else if (type == XCB_GE_GENERIC) {
            RawEventWire raw;
            std::memcpy(&raw, event, sizeof raw);
            if (raw.extension == opcode_) {
                handleRaw(raw.evtype, raw.sourceId, int(raw.detail), raw.time);
                // Presses emulated from touch input would count a touch twice.
                if (raw.evtype == XI_RawButtonPress && !(raw.flags & XIPointerEmulated))
                    queueButton(int(raw.detail), raw.time, arrivalOf(raw.time));
            }
        }
        std::free(event);
    }
}

void XInput2KeySource::handleRaw(int type, int device, int keycode, quint32 time)
{
    sawServerTime(time);
    const auto repeat = [this](int, int repeatedKeycode, quint32 repeatTime) {
        queueKey(repeatedKeycode - 8, true, repeatTime, arrivalOf(repeatTime));
    };
    switch (type) {
    case XI_RawKeyPress:
        repeater_.press(device, keycode, time, repeat);
        queueKey(keycode - 8, true, time, arrivalOf(time));
        break;
    case XI_RawKeyRelease:
        repeater_.release(device, keycode, time, repeat);
        queueKey(keycode - 8, false, time, arrivalOf(time));
        break;
    default:
        // A click comes after the repeats that were due before it.
        repeater_.repeatUntil(time - 1, repeat);
        break;
    }
}

int XInput2KeySource::waitLimitMs() const
{
    const std::optional<quint32> next = repeater_.nextRepeat();
    if (!next)
        return -1;
    const qint64 wait = localTimeOf(*next) - steadyMs();
    return int(qBound(qint64(0), wait, qint64(60000)));
}

bool XInput2KeySource::broken() const { return lost_ || !connection_ || xcb_connection_has_error(connection_); }

void XInput2KeySource::lost() { lost_ = true; }

void XInput2KeySource::close()
{
    repeater_.reset();
    if (connection_)
        xcb_disconnect(connection_);
    connection_ = nullptr;
    lost_ = false;
}

} // namespace platform::capture
