/*
 * Answers window queries from EWMH properties read over its own X connection and activates windows
 * by client message. The first activeWindowTitle() or frontWindow() call selects property
 * notifications on the root and on the front window, and a socket notifier then drains them from
 * the event loop. Notifications set frontChanged_ and titleChanged_, which follow() turns into a
 * reselected watched_ and titleStale_, so the title is read again only after a change. Every
 * request drains what Xlib queued while it waited for the reply.
 */
#include "platform/desktop/x11_desktop_windows.h"

#include "platform/capture/x11_display.h"

#include <QSocketNotifier>
#include <utility>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

std::unique_ptr<X11DesktopWindows> X11DesktopWindows::open(QString* message, const QByteArray& display)
{
    auto connection = capture::X11Display::open(display, message);
    if (!connection)
        return nullptr;
    return std::unique_ptr<X11DesktopWindows>(new X11DesktopWindows(std::move(connection)));
}

X11DesktopWindows::X11DesktopWindows(std::unique_ptr<capture::X11Display> display) : display_(std::move(display))
{
    Display* d = display_->get();
    root_ = DefaultRootWindow(d);
    activeAtom_ = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    stackingAtom_ = XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False);
    nameAtom_ = XInternAtom(d, "_NET_WM_NAME", False);
    utf8Atom_ = XInternAtom(d, "UTF8_STRING", False);
    pidAtom_ = XInternAtom(d, "_NET_WM_PID", False);
}

X11DesktopWindows::~X11DesktopWindows() = default;

// Gives the raw items with their format and count; a failed request or an absent property gives an
// empty array with no items.
QByteArray X11DesktopWindows::property(WindowId window, unsigned long atom, unsigned long type, int* format,
                                       unsigned long* items)
{
    *format = 0;
    *items = 0;
    if (display_->broken() || !window)
        return {};
    Atom actualType = None;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // 64 K of 32-bit items is far more than any title or window list.
    const int status = XGetWindowProperty(display_->get(), Window(window), Atom(atom), 0, 65536, False, Atom(type),
                                          &actualType, format, items, &after, &data);
    QByteArray result;
    if (status == Success && data && actualType != None) {
        // Xlib hands 32-bit items as longs.
        const int itemSize = *format == 32 ? int(sizeof(long)) : *format / 8;
        // With format 32 on a 64-bit build each item takes 8 bytes, so 3 items give a 24-byte
        // array whose longs windowList() and windowProcess() read back.
        result = QByteArray(reinterpret_cast<const char*>(data), int(*items) * itemSize);
    } else {
        *items = 0;
    }
    if (data)
        XFree(data);
    // Notifications Xlib read while waiting for this reply no longer make the socket readable, so
    // they are taken here.
    takeQueuedNotifications();
    return result;
}

QList<WindowId> X11DesktopWindows::windowList(unsigned long atom)
{
    int format = 0;
    unsigned long items = 0;
    const QByteArray data = property(root_, atom, XA_WINDOW, &format, &items);
    QList<WindowId> windows;
    if (format != 32)
        return windows;
    const long* values = reinterpret_cast<const long*>(data.constData());
    for (unsigned long i = 0; i < items; ++i)
        windows.append(WindowId(static_cast<unsigned long>(values[i])));
    return windows;
}

WindowId X11DesktopWindows::activeWindow()
{
    const QList<WindowId> active = windowList(activeAtom_);
    // _NET_ACTIVE_WINDOW holds one item; an absent or malformed property gives 0.
    return active.isEmpty() ? 0 : active.first();
}

QString X11DesktopWindows::windowTitle(WindowId window)
{
    int format = 0;
    unsigned long items = 0;
    // Prefers the UTF-8 _NET_WM_NAME; an empty or absent one falls back to WM_NAME of any type,
    // read as local 8-bit text.
    QByteArray data = property(window, nameAtom_, utf8Atom_, &format, &items);
    if (format == 8 && !data.isEmpty())
        return QString::fromUtf8(data);
    data = property(window, XA_WM_NAME, AnyPropertyType, &format, &items);
    return format == 8 ? QString::fromLocal8Bit(data) : QString();
}

QList<WindowId> X11DesktopWindows::stackingOrder() { return windowList(stackingAtom_); }

qint64 X11DesktopWindows::windowProcess(WindowId window)
{
    int format = 0;
    unsigned long items = 0;
    const QByteArray data = property(window, pidAtom_, XA_CARDINAL, &format, &items);
    if (format != 32 || items < 1)
        return 0;
    return qint64(*reinterpret_cast<const long*>(data.constData()));
}

bool X11DesktopWindows::activate(WindowId window)
{
    if (display_->broken() || !window)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = Atom(activeAtom_);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;   // source: a pager, which window managers obey
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_->get(), Window(root_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // The result is the display's sync() after sending; a client message gets no reply, so whether
    // the window manager obeyed is not known here.
    const bool sent = display_->sync();
    takeQueuedNotifications();
    return sent;
}

void X11DesktopWindows::startWatching()
{
    Display* d = display_->get();
    XSelectInput(d, Window(root_), PropertyChangeMask);
    watching_ = true;
    // Forces the first follow() to look up the front window, since no notification tells of the
    // window already in front.
    frontChanged_ = true;
    notifier_ = std::make_unique<QSocketNotifier>(display_->fd(), QSocketNotifier::Read);
    // The notifier is the context object, so the connection ends when the notifier is destroyed.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        const bool changed = takeNotifications(true);
        if (display_->broken()) {
            // The descriptor stays readable at its end; the answers are empty from now on.
            notifier_->setEnabled(false);
            notifyChange();
            return;
        }
        if (changed)
            notifyChange();
    });
}

// Only root _NET_ACTIVE_WINDOW changes and title changes of watched_ count; all other events are
// discarded. QueuedAfterFlush flushes and reads the socket, while QueuedAlready looks only at what
// Xlib already holds.
bool X11DesktopWindows::takeNotifications(bool read)
{
    Display* d = display_->get();
    bool changed = false;
    // Only the notifications selected here arrive on this connection.
    while (!display_->broken() && XEventsQueued(d, read ? QueuedAfterFlush : QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type != PropertyNotify)
            continue;
        const XPropertyEvent& change = event.xproperty;
        if (change.window == Window(root_) && change.atom == Atom(activeAtom_)) {
            frontChanged_ = changed = true;
        } else if (change.window == Window(watched_)
                   && (change.atom == Atom(nameAtom_) || change.atom == XA_WM_NAME)) {
            titleChanged_ = changed = true;
        }
    }
    return changed;
}

void X11DesktopWindows::takeQueuedNotifications()
{
    // Does nothing before watching starts, since only then are notifications selected, and checks
    // Xlib's queue before taking anything.
    if (watching_ && !display_->broken() && XEventsQueued(display_->get(), QueuedAlready) > 0
        && takeNotifications(false))
        notifyChange();
}

// Example: the user switches windows; the notification sets frontChanged_, this moves the
// selection from the old window to the new one and marks the title stale, so activeWindowTitle()
// reads it once.
bool X11DesktopWindows::follow(bool tellChanges)
{
    Display* d = display_->get();
    if (!watching_)
        startWatching();
    // What is taken here no longer wakes the socket notifier: a caller
    // other than the refresh has the change handler told all the same.
    if (takeNotifications(true) && tellChanges)
        notifyChange();
    // Taken before the reads below: what they notice is news for the next call.
    const bool frontChanged = std::exchange(frontChanged_, false);
    const bool titleChanged = std::exchange(titleChanged_, false);
    if (frontChanged) {
        const WindowId front = activeWindow();
        if (front != watched_) {
            // A window that is gone answers with an error, which the
            // connection's handler takes; nothing is left to deselect then.
            if (watched_)
                XSelectInput(d, Window(watched_), NoEventMask);
            // Selected before the title is read, so a change after the read
            // is never missed.
            if (front)
                XSelectInput(d, Window(front), PropertyChangeMask);
            watched_ = front;
        }
        titleStale_ = true;
    }
    if (titleChanged)
        titleStale_ = true;
    return titleStale_;
}

QString X11DesktopWindows::activeWindowTitle()
{
    if (display_->broken())
        return {};
    // Clears titleStale_ before reading; a title change Xlib delivers during the read sets
    // titleChanged_, so the next call reads again.
    if (follow(false)) {
        titleStale_ = false;
        title_ = watched_ ? windowTitle(watched_) : QString();
    }
    return display_->broken() ? QString() : title_;
}

WindowId X11DesktopWindows::frontWindow()
{
    if (display_->broken())
        return 0;
    // With no change pending this makes no request and returns the window already followed.
    follow(true);
    return watched_;
}

} // namespace platform
