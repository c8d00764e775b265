/*
 * Tracks the X screen saver state on its own connection: open() checks for a display and the
 * extension, the constructor selects notifications and reads the current state once, then events
 * are drained whenever the socket becomes readable.
 */
#include "platform/desktop/x11_screen_saver_lock.h"

#include "platform/capture/x11_display.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

std::unique_ptr<X11ScreenSaverLock> X11ScreenSaverLock::open(QString* message, const QByteArray& display)
{
    // An explicit display name wins; otherwise DISPLAY, and without either no connection is tried.
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display;
    if (name.isEmpty()) {
        if (message)
            *message = QStringLiteral("The X screen saver cannot be watched: there is no X display.");
        return nullptr;
    }
    auto connection = capture::X11Display::open(name, message);
    if (!connection)
        return nullptr;
    int eventBase = 0, errorBase = 0;
    // The event base shifts ScreenSaverNotify into this server's event range, so it is kept for
    // matching events.
    if (!XScreenSaverQueryExtension(connection->get(), &eventBase, &errorBase)) {
        if (message)
            *message = QStringLiteral("The X display has no screen saver extension.");
        return nullptr;
    }
    return std::unique_ptr<X11ScreenSaverLock>(new X11ScreenSaverLock(std::move(connection), eventBase));
}

X11ScreenSaverLock::X11ScreenSaverLock(std::unique_ptr<capture::X11Display> display, int eventBase)
    : display_(std::move(display)), eventBase_(eventBase)
{
    Display* d = display_->get();
    const Window root = DefaultRootWindow(d);
    // Selected before the state is read, so a change after the read is never missed.
    XScreenSaverSelectInput(d, root, ScreenSaverNotifyMask);
    if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
        if (XScreenSaverQueryInfo(d, root, info))
            report(info->state == ScreenSaverOn);
        XFree(info);
    }
    notifier_ = std::make_unique<QSocketNotifier>(display_->fd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { takeNotifications(); });
    // Drains anything already queued, since events Xlib read during the setup requests would not
    // make the socket readable.
    takeNotifications();
}

X11ScreenSaverLock::~X11ScreenSaverLock() = default;

void X11ScreenSaverLock::takeNotifications()
{
    Display* d = display_->get();
    while (!display_->broken() && XEventsQueued(d, QueuedAfterFlush) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == eventBase_ + ScreenSaverNotify)
            report(reinterpret_cast<const XScreenSaverNotifyEvent&>(event).state == ScreenSaverOn);
    }
    if (display_->broken()) {
        // The descriptor stays readable at its end; a lost display keeps nobody locked out.
        notifier_->setEnabled(false);
        report(false);
    }
}

} // namespace platform
