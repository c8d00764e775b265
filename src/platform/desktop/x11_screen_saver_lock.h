#pragma once
// The session's lock state as the X server sees it: the MIT screen saver
// extension says when the screen saver takes the screen (a locker that runs
// as the X screen saver, or blanking) and when it gives it back. For
// desktops without a D-Bus screen saver service.
//
// A connection of its own, watched from the event loop: the server sends a
// notification when the state changes, so nothing is polled.
#include "platform/desktop/session_lock.h"

#include <QByteArray>
#include <memory>

class QSocketNotifier;

namespace platform::capture {
class X11Display;
}

namespace platform {

class X11ScreenSaverLock : public SessionLock {
public:
    // Null, with the reason, when there is no display or it lacks the extension.
    static std::unique_ptr<X11ScreenSaverLock> open(QString* message = nullptr, const QByteArray& display = {});
    ~X11ScreenSaverLock() override;
    QString name() const override { return QStringLiteral("x11"); }

private:
    X11ScreenSaverLock(std::unique_ptr<capture::X11Display> display, int eventBase);
    void takeNotifications();

    std::unique_ptr<capture::X11Display> display_;
    std::unique_ptr<QSocketNotifier> notifier_;   // after the display: closed first
    int eventBase_ = 0;
};

} // namespace platform
