/*
 * Reads the peer's credentials with SO_PEERCRED and compares the peer's user id with this
 * process's real user id. The server's accept loop and the sender both call it on each new
 * connection.
 */
#include "platform/ipc/peer_credentials.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform::ipc {

bool peerIsSameUser(int fd, QString* why)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    // A size other than that of ucred means no full set of credentials came back.
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials) {
        if (why)
            *why = QStringLiteral("Cannot tell who is connected: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (credentials.uid != ::getuid()) {
        if (why)
            *why = QStringLiteral("Refused a connection of user id ") + QString::number(credentials.uid);
        return false;
    }
    return true;
}

} // namespace platform::ipc
