#pragma once
// DesktopWindows on an X11 display, through the window manager's EWMH
// properties on the root window (_NET_ACTIVE_WINDOW,
// _NET_CLIENT_LIST_STACKING) and on each window (_NET_WM_NAME, WM_NAME,
// _NET_WM_PID). Activation is the _NET_ACTIVE_WINDOW client message, which
// the window manager honours from a pager-like source.
//
// It has a connection of its own, opened with the capture's error handling,
// so a vanished window or a lost display is an empty answer, never the end
// of the program. Once the front window's title has been asked for, the
// connection is watched from the event loop: a notification that the front
// window or its title changed calls the change handler, so nobody has to
// poll for it.
#include "platform/desktop/desktop_windows.h"

#include <QByteArray>
#include <memory>

class QSocketNotifier;

namespace platform::capture {
class X11Display;
}

namespace platform {

class X11DesktopWindows : public DesktopWindows {
public:
    // Null, with a message, when no X display can be opened.
    static std::unique_ptr<X11DesktopWindows> open(QString* message = nullptr, const QByteArray& display = {});
    ~X11DesktopWindows() override;

    QString name() const override { return QStringLiteral("x11"); }
    WindowId activeWindow() override;
    QString windowTitle(WindowId window) override;
    QList<WindowId> stackingOrder() override;
    qint64 windowProcess(WindowId window) override;
    bool activate(WindowId window) override;
    // Follows the front window and its title through property notifications:
    // a refresh with nothing changed reads only what the server already sent
    // and makes no request.
    QString activeWindowTitle() override;
    // From the same notifications: no request while the front window stays.
    WindowId frontWindow() override;

private:
    explicit X11DesktopWindows(std::unique_ptr<capture::X11Display> display);
    QByteArray property(WindowId window, unsigned long atom, unsigned long type, int* format, unsigned long* items);
    QList<WindowId> windowList(unsigned long atom);
    void startWatching();
    // Takes the notifications that arrived; `read`: also those still waiting
    // on the connection, otherwise only those Xlib has read already (while
    // it waited for a reply). True when the front window or its title changed.
    bool takeNotifications(bool read);
    // After a request: Xlib may have read notifications while it waited for
    // the reply, and the connection then no longer shows them as readable.
    void takeQueuedNotifications();
    // Takes the notifications and follows a new front window; true when the
    // title must be read again. `tellChanges`: a change taken calls the
    // change handler (the refresh, which asks for the title, needs no call).
    bool follow(bool tellChanges);

    std::unique_ptr<capture::X11Display> display_;
    std::unique_ptr<QSocketNotifier> notifier_;   // after the display: closed first
    unsigned long root_ = 0;
    bool watching_ = false;      // the root's property notifications are selected
    WindowId watched_ = 0;       // the front window whose title is followed
    bool frontChanged_ = false;  // noticed, not yet answered by activeWindowTitle()
    bool titleChanged_ = false;
    bool titleStale_ = false;    // title_ is not the watched window's (frontWindow() followed it)
    QString title_;
    unsigned long activeAtom_ = 0, stackingAtom_ = 0, nameAtom_ = 0, utf8Atom_ = 0, pidAtom_ = 0;
};

} // namespace platform
