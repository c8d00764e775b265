/*
 * Thin wrappers over non-blocking AF_UNIX stream sockets. connectTo opens and connects one socket.
 * writeAll and readSome loop over send and recv, retrying on EINTR and waiting in poll on EAGAIN
 * until the caller's deadline, while sendSome never waits. Sockets made by newSocket are
 * non-blocking, so writeAll and readSome wait only inside waitFor.
 */
#include "platform/ipc/socket_io.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ipc::socket_io {

namespace {

// Waits until `events` are ready or the deadline passes. A deadline that never expires
// (remainingTime -1) blocks in poll; others are cut into slices of at most 60 s, and a poll that
// times out before expiry just loops. Any poll error other than EINTR gives false.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const qint64 left = deadline.remainingTime();
        const int rc = ::poll(&p, 1, left < 0 ? -1 : int(qMin<qint64>(left, 60000)));
        if (rc > 0)
            return true;
        if (rc == 0) {
            if (deadline.hasExpired())
                return false;
            continue;
        }
        if (errno != EINTR)
            return false;
    }
}

} // namespace

int newSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

int connectTo(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The test uses >= because sun_path needs room for the terminating NUL; `address` was
    // zero-initialised, so the byte after the copied name is already 0.
    if (native.size() >= qsizetype(sizeof address.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = newSocket();
    if (fd < 0)
        return -1;
    // A Unix socket connects at once or fails at once (EAGAIN: backlog full).
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // close may overwrite errno, so the connect error is kept and restored for the caller.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL makes a closed peer report EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline))
            continue;
        // Any other error, a send of zero bytes, or a time-out ends the write; bytes already sent
        // stay sent.
        return false;
    }
    return true;
}

qsizetype sendSome(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // MSG_DONTWAIT keeps this call from blocking; when the socket buffer fills, the partial
        // count is returned.
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return done;
        return -1;
    }
    return done;
}

qsizetype readSome(int fd, QByteArray& into, const QDeadlineTimer& deadline)
{
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // n == 0 is end of stream and appends nothing; the caller tells it from data only by the
        // return value.
        if (n >= 0) {
            into.append(chunk, n);
            return n;
        }
        if (errno == EINTR)
            continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLIN, deadline))
            continue;
        return -1;
    }
}

void closeSocket(int fd)
{
    // Negative descriptors are ignored, so the -1 of a failed call can be passed straight in.
    if (fd >= 0)
        ::close(fd);
}

} // namespace platform::ipc::socket_io
