#include "xinput2_key_source.h"

#include "x11_display.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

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
    // Once the server has taken the selection, every later input is seen.
    if (!display_->sync()) {
        *error = QStringLiteral("The X server refused to deliver raw input events.");
        return false;
    }
    return true;
}

int XInput2KeySource::fd() const { return display_->fd(); }

bool XInput2KeySource::pump()
{
    Display* display = display_->get();
    while (!display_->broken() && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode_ || !XGetEventData(display, cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        switch (cookie->evtype) {
        case XI_RawKeyPress:
        case XI_RawKeyRelease:
            queueKey(raw->detail - 8, cookie->evtype == XI_RawKeyPress, quint32(raw->time));
            break;
        case XI_RawButtonPress:
            // Presses emulated from touch input would count a touch twice.
            if (!(raw->flags & XIPointerEmulated))
                queueButton(raw->detail, quint32(raw->time));
            break;
        default: break;
        }
        XFreeEventData(display, cookie);
    }
    return !display_->broken();
}

void XInput2KeySource::lost() { display_->markBroken(); }

void XInput2KeySource::close() { display_.reset(); }

} // namespace platform::capture
