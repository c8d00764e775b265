#pragma once
// Who is at the other end of a local socket. Only processes of the same user
// may talk to our programs, so each side checks the other's user id
// (SO_PEERCRED) and drops the connection of anybody else.
#include <QString>

namespace platform::ipc {

// True when the peer of the connected Unix socket `fd` runs as this user.
// False, with a reason in `why`, otherwise or when it cannot be told.
bool peerIsSameUser(int fd, QString* why = nullptr);

} // namespace platform::ipc
