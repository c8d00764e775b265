#include "x11_key_source.h"

#include "platform/keyboard/keyboard_layout_service.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform::capture {

X11KeySource::X11KeySource(QByteArray displayName, KeyboardLayoutService* layouts, QObject* parent)
    : KeySource(layouts, parent)
    , displayName_(std::move(displayName))
{
}

bool X11KeySource::start()
{
    if (isRunning())
        return true;
    setError({});
    QString error;
    if (!open(&error)) {
        setError(error);
        close();
        return false;
    }
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        setError(QStringLiteral("Cannot create the capture thread's wake-up descriptor."));
        close();
        return false;
    }
    resetModifiers(layouts().capsLockOn());
    thread_ = std::thread([this] { run(); });
    return true;
}

void X11KeySource::stop()
{
    if (!isRunning())
        return;
    // An eventfd counter far below its maximum always takes the write.
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
    thread_.join();
    ::close(wakeFd_);
    wakeFd_ = -1;
    close();
    deliverQueuedLater();
}

void X11KeySource::run()
{
    // Events that arrived while the thread started are already buffered.
    if (!pump()) {
        queueFailure(QStringLiteral("The connection to the X display was lost; keystrokes are no longer observed."));
        return;
    }
    for (;;) {
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd(), POLLIN, 0}};
        if (poll(fds, 2, waitLimitMs()) < 0) {
            if (errno == EINTR)
                continue;
            queueFailure(QStringLiteral("Waiting for X input failed; keystrokes are no longer observed."));
            return;
        }
        if (fds[0].revents)
            return;
        const bool hungUp = fds[1].revents & (POLLHUP | POLLERR | POLLNVAL);
        if (hungUp)
            lost();
        if (hungUp || !pump()) {
            queueFailure(QStringLiteral("The connection to the X display was lost; keystrokes are no longer observed."));
            return;
        }
    }
}

} // namespace platform::capture
