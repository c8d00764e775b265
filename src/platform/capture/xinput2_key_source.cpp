#include "xinput2_key_source.h"

#include "x11_display.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <chrono>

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

qint64 localMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
    display_ = X11Display::open(displayName(), error);
    if (!display_ || !queryXInput2(display_->get(), &opcode_, error))
        return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;   // one event per input, not one per device
    mask.mask_len = sizeof bits;
    mask.mask = bits;
    XISelectEvents(display_->get(), DefaultRootWindow(display_->get()), &mask, 1);

    // The server's repeat controls, and word whenever they change (xset r).
    repeater_.reset();
    int xkbOpcode = 0;
    int xkbError = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(display_->get(), &xkbOpcode, &xkbEventBase_, &xkbError, &major, &minor)) {
        XkbSelectEventDetails(display_->get(), XkbUseCoreKbd, XkbControlsNotify, XkbAllControlsMask,
                              XkbAllControlsMask);
        loadRepeatControls();
    } else {
        xkbEventBase_ = -1;
        RepeatControls none;
        none.enabled = false;
        repeater_.setControls(none);
    }
    // Once the server has taken the selection, every later input is seen.
    if (!display_->sync()) {
        *error = QStringLiteral("The X server refused to deliver raw input events.");
        return false;
    }
    lastServerTime_ = 0;
    lastLocalTime_ = localMs();
    return true;
}

void XInput2KeySource::loadRepeatControls()
{
    RepeatControls controls;
    controls.enabled = false;
    if (XkbDescPtr keyboard = XkbAllocKeyboard()) {
        keyboard->device_spec = XkbUseCoreKbd;
        if (XkbGetControls(display_->get(), XkbAllControlsMask, keyboard) == Success && keyboard->ctrls) {
            const XkbControlsRec& c = *keyboard->ctrls;
            controls.enabled = c.enabled_ctrls & XkbRepeatKeysMask;
            controls.delayMs = c.repeat_delay;
            controls.intervalMs = c.repeat_interval;
            for (int keycode = 0; keycode < 256; ++keycode)
                controls.perKey.set(size_t(keycode), c.per_key_repeat[keycode / 8] & (1 << (keycode % 8)));
        }
        XkbFreeKeyboard(keyboard, XkbAllComponentsMask, True);
    }
    repeater_.setControls(controls);
}

int XInput2KeySource::fd() const { return display_->fd(); }

bool XInput2KeySource::pump()
{
    if (display_->broken())
        return false;
    Display* display = display_->get();
    // One read takes everything the server has sent; the events are then
    // taken from Xlib's queue without asking the connection again.
    XEventsQueued(display, QueuedAfterReading);
    handleQueued();
    const std::optional<quint32> next = repeater_.nextRepeat();
    if (next && !display_->broken() && localMs() >= localTimeOf(*next)) {
        // A repeat is due unless the key was let go. A round trip brings in
        // every event the server has made so far, the release among them.
        XSync(display, False);
        handleQueued();
        const quint32 serverNow = lastServerTime_ + quint32(localMs() - lastLocalTime_);
        repeater_.repeatUntil(serverNow, [this](int, int keycode, quint32 time) { queueKey(keycode - 8, true, time); });
    }
    return !display_->broken();
}

void XInput2KeySource::handleQueued()
{
    Display* display = display_->get();
    while (!display_->broken() && XEventsQueued(display, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (xkbEventBase_ >= 0 && event.type == xkbEventBase_) {
            if (reinterpret_cast<const XkbAnyEvent*>(&event)->xkb_type == XkbControlsNotify)
                loadRepeatControls();
            continue;
        }
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode_ || !XGetEventData(display, cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        handleRaw(cookie->evtype, raw->sourceid, raw->detail, quint32(raw->time));
        // Presses emulated from touch input would count a touch twice.
        if (cookie->evtype == XI_RawButtonPress && !(raw->flags & XIPointerEmulated))
            queueButton(raw->detail, quint32(raw->time));
        XFreeEventData(display, cookie);
    }
}

void XInput2KeySource::handleRaw(int type, int device, int keycode, quint32 time)
{
    lastServerTime_ = time;
    lastLocalTime_ = localMs();
    const auto repeat = [this](int, int repeatedKeycode, quint32 repeatTime) {
        queueKey(repeatedKeycode - 8, true, repeatTime);
    };
    switch (type) {
    case XI_RawKeyPress:
        repeater_.press(device, keycode, time, repeat);
        queueKey(keycode - 8, true, time);
        break;
    case XI_RawKeyRelease:
        repeater_.release(device, keycode, time, repeat);
        queueKey(keycode - 8, false, time);
        break;
    default:
        // A click comes after the repeats that were due before it.
        repeater_.repeatUntil(time - 1, repeat);
        break;
    }
}

qint64 XInput2KeySource::localTimeOf(quint32 serverTime) const
{
    return lastLocalTime_ + qint32(serverTime - lastServerTime_);
}

int XInput2KeySource::waitLimitMs() const
{
    const std::optional<quint32> next = repeater_.nextRepeat();
    if (!next)
        return -1;
    const qint64 wait = localTimeOf(*next) - localMs();
    return int(qBound(qint64(0), wait, qint64(60000)));
}

void XInput2KeySource::lost() { display_->markBroken(); }

void XInput2KeySource::close()
{
    repeater_.reset();
    display_.reset();
}

} // namespace platform::capture
