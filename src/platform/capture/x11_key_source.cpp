#include "x11_key_source.h"

#include "platform/keyboard/keyboard_layout_service.h"

#include <cerrno>
#include <limits>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform::capture {

namespace {

QString lostMessage()
{
    return QStringLiteral("The connection to the X display was lost; keystrokes are no longer observed.");
}

} // namespace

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
    anchored_ = false;
    lateRead_ = false;
    readAt_ = steadyMs();
    if (!open(&error)) {
        setError(error);
        close();
        return false;
    }
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    resumeFd_ = eventfd(0, EFD_CLOEXEC);
    resting_ = false;
    lostWhileResting_ = false;
    if (wakeFd_ < 0 || resumeFd_ < 0 || !prepareHandOver()) {
        for (int* fd : {&wakeFd_, &resumeFd_}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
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
    // From here on only the capture thread reads, to its end.
    resting_.store(false, std::memory_order_release);
    // An eventfd counter far below its maximum always takes the write.
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
    thread_.join();
    ::close(wakeFd_);
    ::close(resumeFd_);
    wakeFd_ = resumeFd_ = -1;
    close();
    deliverQueuedLater();
}

void X11KeySource::readWaiting()
{
    if (!resting_.load(std::memory_order_acquire))
        return;
    pausedAt_ = readAt_;
    bool handed = false;
    if (!read(true, &handed)) {
        // The capture thread reports it, as it does when it reads itself.
        lostWhileResting_.store(true, std::memory_order_relaxed);
        endRest();
    }
}

void X11KeySource::pollingEnded()
{
    if (resting_.load(std::memory_order_acquire))
        endRest();
}

void X11KeySource::endRest()
{
    // Everything this thread read is the capture thread's again.
    resting_.store(false, std::memory_order_release);
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = write(resumeFd_, &one, sizeof one);
}

X11KeySource::Rest X11KeySource::rest()
{
    resting_.store(true, std::memory_order_release);
    for (;;) {
        pollfd waits[2] = {{wakeFd_, POLLIN, 0}, {resumeFd_, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0 && errno != EINTR) {
            // Cannot wait: go on reading here, as after the rest.
            resting_.store(false, std::memory_order_release);
            return Rest::Resume;
        }
        // The main thread cleared the flag before it let this thread go on:
        // reading it makes what the main thread read visible here.
        if (resting_.load(std::memory_order_acquire))
            continue;
        if (waits[0].revents)
            return Rest::Stop;
        quint64 count = 0;
        [[maybe_unused]] const ssize_t got = ::read(resumeFd_, &count, sizeof count);
        return lostWhileResting_.load(std::memory_order_relaxed) ? Rest::Lost : Rest::Resume;
    }
}

void X11KeySource::sawServerTime(quint32 serverTime)
{
    // Only a read that followed the arrival at once shows where the server's
    // clock stands; the latest such read counts, which also follows a drift
    // between the two clocks.
    if (lateRead_ && anchored_)
        return;
    anchored_ = true;
    anchorServer_ = serverTime;
    anchorLocal_ = readAt_;
}

qint64 X11KeySource::localTimeOf(quint32 serverTime) const
{
    if (!anchored_)
        return steadyMs();
    return anchorLocal_ + qint32(serverTime - anchorServer_);
}

quint32 X11KeySource::serverNow() const { return anchorServer_ + quint32(steadyMs() - anchorLocal_); }

qint64 X11KeySource::arrivalOf(quint32 serverTime) const
{
    if (!lateRead_)
        return readAt_;
    // The event came during the pause, or it would have been read before.
    return qBound(pausedAt_, localTimeOf(serverTime), readAt_);
}

bool X11KeySource::read(bool late, bool* handed)
{
    readAt_ = steadyMs();
    lateRead_ = late;
    const bool ok = pump();
    *handed = handOver();
    return ok;
}


void X11KeySource::finish()
{
    // What arrived during a gathering pause is not lost by the stop.
    pollfd x = {fd(), POLLIN, 0};
    if (poll(&x, 1, 0) > 0 && (x.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return;
    pausedAt_ = readAt_;
    bool handed = false;
    read(true, &handed);
}

void X11KeySource::run()
{
    bool handed = false;
    // Events that arrived while the thread started are already buffered.
    if (!read(false, &handed)) {
        queueFailure(lostMessage());
        return;
    }
    qint64 lastEvents = handed ? readAt_ : std::numeric_limits<qint64>::min() / 2;
    for (;;) {
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd(), POLLIN, 0}};
        if (poll(fds, 2, waitLimitMs()) < 0) {
            if (errno == EINTR)
                continue;
            queueFailure(QStringLiteral("Waiting for X input failed; keystrokes are no longer observed."));
            return;
        }
        if (fds[0].revents) {
            finish();
            return;
        }
        const bool hungUp = fds[1].revents & (POLLHUP | POLLERR | POLLNVAL);
        if (hungUp)
            lost();
        if (hungUp || !read(false, &handed)) {
            queueFailure(lostMessage());
            return;
        }
        if (!handed)
            continue;
        // Events closer together than kGatherMs: typing goes on, so rather
        // than waking for each key press and release, gather what comes
        // next and take it in one read, for as long as the burst lasts.
        bool burst = readAt_ - lastEvents < kGatherMs;
        lastEvents = readAt_;
        while (burst) {
            if (polled()) {
                // The main thread takes the keys at its own pace now, and
                // reads them itself.
                const Rest how = rest();
                if (how == Rest::Stop) {
                    finish();
                    return;
                }
                if (how == Rest::Lost) {
                    queueFailure(lostMessage());
                    return;
                }
                // The burst goes on from the main thread's last read.
                lastEvents = readAt_;
                continue;
            }
            const int limit = waitLimitMs();
            const int pause = limit < 0 ? kGatherMs : qMin(limit, kGatherMs);
            pausedAt_ = readAt_;
            // The X descriptor is watched only for its end (poll reports a
            // hang-up whatever is asked for), not for input.
            pollfd waits[2] = {{wakeFd_, POLLIN, 0}, {fd(), 0, 0}};
            if (poll(waits, 2, pause) < 0 && errno != EINTR) {
                queueFailure(QStringLiteral("Waiting for X input failed; keystrokes are no longer observed."));
                return;
            }
            if (waits[0].revents) {
                finish();
                return;
            }
            if (waits[1].revents) {
                lost();
                queueFailure(lostMessage());
                return;
            }
            if (!read(true, &handed)) {
                queueFailure(lostMessage());
                return;
            }
            burst = handed;
            if (handed)
                lastEvents = readAt_;
        }
    }
}

} // namespace platform::capture
