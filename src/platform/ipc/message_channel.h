#pragma once
// Sending and receiving messages between our processes (see message.h):
// the counterpart of finding another program's window by name and posting
// it a registered message. A receiver listens on an endpoint, a local socket
// "<endpoint>.sock" in the private runtime folder; a sender connects,
// writes one request line and reads the answer.
//
// The interfaces let a controller be tested without sockets; the socket
// implementations are below.
#include "platform/ipc/message.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;
class QTimer;

namespace platform::ipc {

class MessageServer {
public:
    using Handler = std::function<Reply(const Message&)>;
    virtual ~MessageServer() = default;
    // Starts receiving; every message is handed to `handler` on the thread
    // that owns the server, in the order it arrived.
    virtual bool listen(const QString& endpoint, Handler handler, QString* error = nullptr) = 0;
    virtual void close() = 0;
    virtual bool isListening() const = 0;
};

struct SendResult {
    enum Status {
        Delivered,    // the receiver took the message (reply.ok)
        Refused,      // the receiver answered with an error (reply.error)
        NoReceiver,   // nobody listens on the endpoint
        Failed,       // connection lost, time-out, or a peer of another user
    };
    Status status = Failed;
    Reply reply;
    QString error;    // a sentence for the user when not Delivered

    bool delivered() const { return status == Delivered; }
};

class MessageSender {
public:
    virtual ~MessageSender() = default;
    virtual SendResult send(const QString& endpoint, const Message& message, int timeoutMs = 5000) = 0;
};

// The socket of an endpoint; empty when the name is not valid or there is
// no private runtime folder.
QString endpointPath(const QString& endpoint, QString* error = nullptr);

class SocketMessageServer : public QObject, public MessageServer {
    Q_OBJECT
public:
    explicit SocketMessageServer(QObject* parent = nullptr);
    ~SocketMessageServer() override;

    // Replaces a socket file that nobody answers on (left by a program that
    // died); refuses when another receiver is alive on the endpoint.
    bool listen(const QString& endpoint, Handler handler, QString* error = nullptr) override;
    void close() override;
    bool isListening() const override;
    QString socketPath() const { return path_; }

    // Connections open now (for tests and the status).
    int connectionCount() const { return int(connections_.size()); }

    // Limits that keep a misbehaving client from tying the receiver up. The
    // receiver never waits for a client: replies that a client does not read
    // wait in its buffer, and a client whose unread replies pass
    // kMaxPendingReplyBytes is dropped. When all kMaxConnections are taken,
    // a newcomer replaces the connection that has been quiet the longest, so
    // that idle peers cannot lock the tutor out.
    static constexpr int kMaxConnections = 16;
    static constexpr int kIdleTimeoutMs = 10000;
    static constexpr qsizetype kMaxPendingReplyBytes = 64 * 1024;

private:
    struct Connection {
        int fd = -1;
        QSocketNotifier* readable = nullptr;
        QSocketNotifier* writable = nullptr;   // enabled while replies wait
        QTimer* idle = nullptr;
        QByteArray input;
        QByteArray output;         // replies not yet taken by the client
        quint64 lastActivity = 0;  // serial of the last accept or request
        bool finished = false;     // the client closed its side; drop once the replies are out
    };
    void acceptConnections();
    void dropLongestQuiet();
    void readFrom(int fd);
    void writeTo(int fd);
    void drop(int fd);

    int listenFd_ = -1;
    QSocketNotifier* listenNotifier_ = nullptr;
    Handler handler_;
    QString path_;
    QHash<int, Connection> connections_;
    quint64 activitySerial_ = 0;
};

class SocketMessageSender : public MessageSender {
public:
    SendResult send(const QString& endpoint, const Message& message, int timeoutMs = 5000) override;
};

} // namespace platform::ipc
