#pragma once
// Small helpers over Unix stream sockets for the message channel.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

namespace platform::ipc::socket_io {

// A non-blocking, close-on-exec stream socket; -1 on failure.
int newSocket();
// Connects to the socket file `path`. -1 with errno set when nobody listens
// (ENOENT, ECONNREFUSED) or on another failure.
int connectTo(const QString& path);
// Writes all bytes before the deadline; false on failure or time-out.
bool writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline);
// Sends as much of `bytes` as the socket takes now, without waiting: the
// number of bytes sent (0 when it takes none), -1 when the connection failed.
qsizetype sendSome(int fd, const QByteArray& bytes);
// Appends what is there, waiting until the deadline for at least one byte:
// the number of bytes read, 0 when the peer closed, -1 on failure or time-out.
qsizetype readSome(int fd, QByteArray& into, const QDeadlineTimer& deadline);
void closeSocket(int fd);

} // namespace platform::ipc::socket_io
