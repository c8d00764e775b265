/*
 * Carries messages over Unix sockets in the private runtime folder. SocketMessageServer accepts
 * only peers of the same user and keeps input and output buffers per connection, driven by socket
 * notifiers: readFrom splits input into lines, calls the handler for each line and queues the
 * encoded reply, which writeTo sends as far as the socket takes it. SocketMessageSender opens one
 * connection per send, writes one request line and waits for the status line, the reply lines and
 * the closing empty line until its deadline.
 */
#include "platform/ipc/message_channel.h"

#include "platform/ipc/peer_credentials.h"
#include "platform/ipc/runtime_folder.h"
#include "platform/ipc/socket_io.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::ipc {

namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Takes one line off the front of `buffer`; false when no whole line is there.
bool takeLine(QByteArray& buffer, QByteArray& line)
{
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0)
        return false;
    line = buffer.left(end);
    buffer.remove(0, end + 1);
    // Example: a buffer holding "A\r\nB" gives the line "A" and keeps "B"; the '\r' is dropped so
    // that lines ending in CRLF decode the same way.
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

} // namespace

QString endpointPath(const QString& endpoint, QString* error)
{
    // Only letters, digits, '.', '_' and '-' pass, with no leading dot, so the socket always lands
    // directly inside the folder.
    if (!isValidObjectName(endpoint)) {
        if (error)
            *error = QStringLiteral("Not a valid endpoint name: ") + endpoint;
        return {};
    }
    const QString folder = privateRuntimeFolder(error);
    return folder.isEmpty() ? QString() : folder + u'/' + endpoint + QStringLiteral(".sock");
}

// --- receiving ---------------------------------------------------------------

SocketMessageServer::SocketMessageServer(QObject* parent) : QObject(parent) {}

SocketMessageServer::~SocketMessageServer() { close(); }

bool SocketMessageServer::listen(const QString& endpoint, Handler handler, QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    close();
    const QString path = endpointPath(endpoint, &why);
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero, which the zero-initialised address already
    // holds; hence >= rather than >.
    if (native.size() >= qsizetype(sizeof address.sun_path)) {
        why = QStringLiteral("The socket path is too long: ") + path;
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));

    struct stat info {};
    // When a file is already there, a successful connect means a live receiver. Otherwise the file
    // is removed, because bind fails on an existing path.
    if (::lstat(native.constData(), &info) == 0) {
        const int probe = socket_io::connectTo(path);
        if (probe >= 0) {
            socket_io::closeSocket(probe);
            why = QStringLiteral("Another program already receives messages at ") + path;
            return false;
        }
        ::unlink(native.constData());   // left by a program that ended without cleaning up
    }

    const int fd = socket_io::newSocket();
    if (fd < 0) {
        why = QStringLiteral("Cannot create a socket: ") + systemError();
        return false;
    }
    // The folder is private already; the socket itself is made 0600 as well.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(native.constData(), 0600) != 0 || ::listen(fd, kMaxConnections) != 0) {
        // Any of the three steps can fail after bind has made the file, so the descriptor is
        // closed and the file unlinked.
        why = QStringLiteral("Cannot receive messages at ") + path + QStringLiteral(": ") + systemError();
        ::close(fd);
        ::unlink(native.constData());
        return false;
    }
    listenFd_ = fd;
    path_ = path;
    handler_ = std::move(handler);
    listenNotifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &SocketMessageServer::acceptConnections);
    return true;
}

void SocketMessageServer::close()
{
    // keys() returns a copy, so drop can erase entries while this loop runs.
    for (int fd : connections_.keys())
        drop(fd);
    // The socket file is unlinked only when this object has bound it.
    if (listenFd_ >= 0) {
        delete listenNotifier_;
        listenNotifier_ = nullptr;
        ::close(listenFd_);
        listenFd_ = -1;
        ::unlink(QFile::encodeName(path_).constData());
    }
    path_.clear();
}

bool SocketMessageServer::isListening() const { return listenFd_ >= 0; }

void SocketMessageServer::acceptConnections()
{
    // Accepts until accept4 fails with anything but EINTR, so one notifier activation takes every
    // waiting connection.
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;   // EAGAIN: none left
        }
        // A peer of another user is closed before it takes a slot or a buffer.
        if (!peerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        // At the limit one connection is dropped before the new one is added, so the count never
        // passes kMaxConnections.
        if (connections_.size() >= kMaxConnections)
            dropLongestQuiet();
        Connection c;
        c.fd = fd;
        // lastActivity comes from a counter, not a clock, so no two connections share a value.
        c.lastActivity = ++activitySerial_;
        c.readable = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        c.writable = new QSocketNotifier(qintptr(fd), QSocketNotifier::Write, this);
        // The write notifier stays off until replies wait; otherwise it would keep firing on a
        // socket that is always writable.
        c.writable->setEnabled(false);
        c.idle = new QTimer(this);
        c.idle->setSingleShot(true);
        c.idle->start(kIdleTimeoutMs);
        // The lambdas capture the descriptor, not an iterator into the hash, and each handler
        // looks the connection up again.
        connect(c.readable, &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
        connect(c.writable, &QSocketNotifier::activated, this, [this, fd] { writeTo(fd); });
        connect(c.idle, &QTimer::timeout, this, [this, fd] { drop(fd); });
        connections_.insert(fd, c);
    }
}

// Only called when the hash is full, so at least one connection exists and quietest is a real
// descriptor when drop runs.
void SocketMessageServer::dropLongestQuiet()
{
    int quietest = -1;
    quint64 oldest = 0;
    for (const Connection& c : std::as_const(connections_)) {
        if (quietest < 0 || c.lastActivity < oldest) {
            quietest = c.fd;
            oldest = c.lastActivity;
        }
    }
    drop(quietest);
}

void SocketMessageServer::drop(int fd)
{
    const auto it = connections_.find(fd);
    if (it == connections_.end())
        return;
    // drop can run inside one of these objects' own signals, so they are disabled or stopped and
    // deleted later, not at once.
    for (QSocketNotifier* notifier : {it->readable, it->writable}) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    it->idle->stop();
    it->idle->deleteLater();
    ::close(fd);
    connections_.erase(it);
}

void SocketMessageServer::readFrom(int fd)
{
    auto it = connections_.find(fd);
    if (it == connections_.end())
        return;
    // Never wait here: the notifier said there is something (or an end).
    const qsizetype n = socket_io::readSome(fd, it->input, QDeadlineTimer(0));
    // EAGAIN only means the notifier woke without data; any other error ends the connection.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        drop(fd);
        return;
    }
    if (n == 0) {
        // The client has said all it will; it still gets the replies it is owed.
        if (it->output.isEmpty()) {
            drop(fd);
            return;
        }
        // Reading is switched off so the notifier does not keep reporting the end; writeTo drops
        // the connection once its output is empty.
        it->readable->setEnabled(false);
        it->finished = true;
        return;
    }
    it->lastActivity = ++activitySerial_;
    QByteArray line;
    while (takeLine(it->input, line)) {
        const std::optional<Message> message = decodeMessage(line);
        // A line that does not decode still gets an ERROR reply, so the client receives one reply
        // block per request line.
        const Reply reply = message ? handler_(*message) : Reply::refused(QStringLiteral("Malformed message"));
        // The handler may have closed the server (the program is ending).
        it = connections_.find(fd);
        if (it == connections_.end())
            return;
        it->output += encodeReply(reply);
        // Example: a client that keeps sending requests without reading is dropped once more than
        // 64 KiB of replies are queued.
        if (it->output.size() > kMaxPendingReplyBytes) {
            drop(fd);   // it does not read its replies
            return;
        }
    }
    // What is left is a partial line; once it passes kMaxLineBytes the client is dropped instead
    // of buffered further.
    if (it->input.size() > kMaxLineBytes) {
        drop(fd);
        return;
    }
    // Replies go out at once as far as the socket takes them; the rest waits for the write
    // notifier.
    writeTo(fd);
}

void SocketMessageServer::writeTo(int fd)
{
    const auto it = connections_.find(fd);
    if (it == connections_.end())
        return;
    const qsizetype sent = socket_io::sendSome(fd, it->output);
    if (sent < 0) {
        drop(fd);
        return;
    }
    it->output.remove(0, sent);
    // A finished client is dropped as soon as its last reply is out; otherwise the write notifier
    // runs only while bytes wait.
    if (it->output.isEmpty() && it->finished)
        drop(fd);
    else
        it->writable->setEnabled(!it->output.isEmpty());
}

// --- sending -------------------------------------------------------------------

namespace {

SendResult failure(SendResult::Status status, const QString& error)
{
    SendResult result;
    result.status = status;
    result.error = error;
    return result;
}

// Reads one line; false on time-out, a closed connection or an over-long line.
bool readLine(int fd, QByteArray& buffer, QByteArray& line, const QDeadlineTimer& deadline)
{
    // Bytes past the first line stay in buffer for the next call, so send passes the same buffer
    // to every read.
    while (!takeLine(buffer, line)) {
        if (buffer.size() > kMaxLineBytes || socket_io::readSome(fd, buffer, deadline) <= 0)
            return false;
    }
    return true;
}

struct SocketCloser {
    int fd;
    ~SocketCloser() { socket_io::closeSocket(fd); }
};

} // namespace

SendResult SocketMessageSender::send(const QString& endpoint, const Message& message, int timeoutMs)
{
    QString error;
    const QString path = endpointPath(endpoint, &error);
    if (path.isEmpty())
        return failure(SendResult::Failed, error);
    // The check covers the newline too, so any request that is sent fits within the receiver's
    // kMaxLineBytes.
    const QByteArray request = encodeMessage(message) + '\n';
    if (request.size() > kMaxLineBytes)
        return failure(SendResult::Failed, QStringLiteral("The message is too long."));

    // One deadline covers the connect, the write and the whole answer, not each step.
    const QDeadlineTimer deadline(timeoutMs);
    const int fd = socket_io::connectTo(path);
    if (fd < 0) {
        // ENOENT (no socket file) and ECONNREFUSED (a file with no listener) both mean that nobody
        // receives.
        if (errno == ENOENT || errno == ECONNREFUSED)
            return failure(SendResult::NoReceiver, QStringLiteral("No program receives messages at ") + path);
        return failure(SendResult::Failed, QStringLiteral("Cannot connect to ") + path + QStringLiteral(": ")
                                               + systemError());
    }
    SocketCloser closer{fd};
    QString why;
    // The sender checks the receiver's user id as well, so a socket bound by another user gets no
    // message.
    if (!peerIsSameUser(fd, &why))
        return failure(SendResult::Failed, why);
    if (!socket_io::writeAll(fd, request, deadline))
        return failure(SendResult::Failed, QStringLiteral("The message could not be sent: ") + systemError());

    QByteArray buffer, line;
    if (!readLine(fd, buffer, line, deadline))
        return failure(SendResult::Failed, QStringLiteral("No answer from the receiver."));
    SendResult result;
    if (line == "OK") {
        result.status = SendResult::Delivered;
    } else if (line.startsWith("ERROR ")) {
        result.status = SendResult::Refused;
        result.reply.ok = false;
        // mid(6) skips "ERROR "; the reason is decoded the same way encodeReply encoded it.
        result.reply.error = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(6)));
        result.error = result.reply.error;
    } else {
        return failure(SendResult::Failed, QStringLiteral("The receiver gave an answer that is not understood."));
    }
    for (;;) {
        if (!readLine(fd, buffer, line, deadline))
            return failure(SendResult::Failed, QStringLiteral("The answer was cut off."));
        if (line.isEmpty())
            break;
        result.reply.lines << QString::fromUtf8(QByteArray::fromPercentEncoding(line));
    }
    return result;
}

} // namespace platform::ipc
