#include "ipc_env.h"
#include "platform/ipc/message_channel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include "platform/ipc/socket_io.h"
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <vector>
#include <thread>

using namespace platform::ipc;

namespace {

// Sends from another thread while this thread's event loop serves.
SendResult sendWhileServing(const QString& endpoint, const Message& message, int timeoutMs = 5000)
{
    SendResult result;
    std::atomic<bool> done{false};
    std::thread client([&] {
        SocketMessageSender sender;
        result = sender.send(endpoint, message, timeoutMs);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.join();
    return result;
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

} // namespace

TEST(MessageLine, RoundTripsNamesAndArguments)
{
    const Message cases[] = {
        {QStringLiteral("KVOrbiton1999.ENABLE"), {}},
        {QStringLiteral("KVOrbiton1999.ENABLE"), {QStringLiteral("2")}},
        {QStringLiteral("status"), {QStringLiteral("two words"), QStringLiteral("line\nbreak"), QString()}},
        {QStringLiteral("x"), {QStringLiteral("Jääskeläinen %20 \r\t=")}},
    };
    for (const Message& m : cases) {
        const QByteArray line = encodeMessage(m);
        EXPECT_FALSE(line.contains('\n'));
        const auto back = decodeMessage(line);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, m) << line.constData();
    }
    EXPECT_FALSE(decodeMessage("").has_value());
    EXPECT_FALSE(decodeMessage(" arg").has_value());
}

TEST(MessageChannel, DeliversMessagesAndReplies)
{
    ScopedRuntimeDir runtime;
    SocketMessageServer server;
    QList<Message> received;
    ASSERT_TRUE(server.listen(QStringLiteral("Endpoint"), [&](const Message& m) {
        received << m;
        if (m.name == u"status")
            return Reply{true, {}, {QStringLiteral("state=tracking"), QStringLiteral("name=a b")}};
        if (m.name == u"bad")
            return Reply::refused(QStringLiteral("Unknown message bad"));
        return Reply{};
    }));

    const Message enable{QStringLiteral("KVOrbiton1999.ENABLE"), {QStringLiteral("2")}};
    SendResult r = sendWhileServing(QStringLiteral("Endpoint"), enable);
    EXPECT_TRUE(r.delivered()) << r.error.toStdString();
    EXPECT_TRUE(r.reply.lines.isEmpty());

    r = sendWhileServing(QStringLiteral("Endpoint"), {QStringLiteral("status"), {}});
    EXPECT_TRUE(r.delivered());
    EXPECT_EQ(r.reply.lines, QStringList({QStringLiteral("state=tracking"), QStringLiteral("name=a b")}));

    r = sendWhileServing(QStringLiteral("Endpoint"), {QStringLiteral("bad"), {}});
    EXPECT_EQ(r.status, SendResult::Refused);
    EXPECT_EQ(r.error, QStringLiteral("Unknown message bad"));

    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[0], enable);
}

TEST(MessageChannel, NoReceiverIsReportedAsSuch)
{
    ScopedRuntimeDir runtime;
    SocketMessageSender sender;
    const SendResult r = sender.send(QStringLiteral("Nobody"), {QStringLiteral("x"), {}}, 1000);
    EXPECT_EQ(r.status, SendResult::NoReceiver);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(MessageChannel, SocketIsPrivateAndRemovedOnClose)
{
    ScopedRuntimeDir runtime;
    SocketMessageServer server;
    ASSERT_TRUE(server.listen(QStringLiteral("Private"), [](const Message&) { return Reply{}; }));
    const QString path = server.socketPath();
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(modeOf(QFileInfo(path).path()), mode_t(0700));
    server.close();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(MessageChannel, AStaleSocketIsReplacedButALiveReceiverIsNot)
{
    ScopedRuntimeDir runtime;
    const QString path = endpointPath(QStringLiteral("Stale"));
    {
        QFile stale(path);   // an ordinary file nobody answers on
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SocketMessageServer first;
    QString error;
    ASSERT_TRUE(first.listen(QStringLiteral("Stale"), [](const Message&) { return Reply{}; }, &error))
        << error.toStdString();

    SocketMessageServer second;
    EXPECT_FALSE(second.listen(QStringLiteral("Stale"), [](const Message&) { return Reply{}; }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(sendWhileServing(QStringLiteral("Stale"), {QStringLiteral("x"), {}}).delivered());
}

TEST(MessageChannel, AnOverlongLineIsDroppedAndTheServerGoesOn)
{
    ScopedRuntimeDir runtime;
    SocketMessageServer server;
    int handled = 0;
    ASSERT_TRUE(server.listen(QStringLiteral("Flood"), [&](const Message&) {
        ++handled;
        return Reply{};
    }));
    std::atomic<bool> done{false};
    bool closedByServer = false;
    std::thread flood([&] {
        const int fd = socket_io::connectTo(server.socketPath());
        if (fd >= 0) {
            // The server may close before everything is written.
            socket_io::writeAll(fd, QByteArray(kMaxLineBytes * 2, 'a'), QDeadlineTimer(5000));
            QByteArray rest;
            closedByServer = socket_io::readSome(fd, rest, QDeadlineTimer(5000)) <= 0 && rest.isEmpty();
            socket_io::closeSocket(fd);
        }
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    flood.join();
    EXPECT_TRUE(closedByServer);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(sendWhileServing(QStringLiteral("Flood"), {QStringLiteral("x"), {}}).delivered());
    EXPECT_EQ(handled, 1);
}

namespace {

// A raw client connection that the test drives itself.
struct RawClient {
    int fd = -1;
    explicit RawClient(const QString& path) : fd(socket_io::connectTo(path)) {}
    ~RawClient() { socket_io::closeSocket(fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // True once the server has closed its end: a read finds the end of the
    // stream (or a reset) instead of "nothing yet".
    bool closedByServer() const
    {
        char byte;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
};

// Runs the event loop until `done` or a few seconds have passed.
template <typename Done>
bool serveUntil(Done done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

// A client that sends requests and never reads its replies must not hold the
// receiver's thread: its replies wait in a capped buffer, it is dropped when
// the buffer overflows, and everybody else is answered meanwhile.
TEST(MessageChannel, AClientThatNeverReadsIsDroppedWithoutHoldingUpOthers)
{
    ScopedRuntimeDir runtime;
    SocketMessageServer server;
    const QString bigLine(4000, u'x');
    int statusHandled = 0;
    int enableHandled = 0;
    ASSERT_TRUE(server.listen(QStringLiteral("Silent"), [&](const Message& m) {
        if (m.name == u"status") {
            ++statusHandled;
            return Reply{true, {}, {bigLine}};
        }
        ++enableHandled;
        return Reply{};
    }));

    // 1000 requests ask for about 4 MB of replies, far beyond what the
    // socket and the cap hold together.
    RawClient silent(server.socketPath());
    ASSERT_GE(silent.fd, 0);
    QByteArray requests;
    for (int i = 0; i < 1000; ++i)
        requests += "status\n";
    ASSERT_TRUE(socket_io::writeAll(silent.fd, requests, QDeadlineTimer(5000)));

    // The receiver's thread is never blocked: no turn of its event loop
    // takes long (a blocking write would take its whole deadline).
    std::atomic<bool> sent{false};
    SendResult other;
    qint64 longestTurnMs = 0;
    std::thread client([&] {
        SocketMessageSender sender;
        other = sender.send(QStringLiteral("Silent"), {QStringLiteral("KVOrbiton1999.ENABLE"), {}}, 5000);
        sent = true;
    });
    QElapsedTimer turn;
    const QDeadlineTimer deadline(10000);
    while ((!sent || server.connectionCount() > 0) && !deadline.hasExpired()) {
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        longestTurnMs = qMax(longestTurnMs, turn.elapsed());
    }
    client.join();

    EXPECT_TRUE(other.delivered()) << other.error.toStdString();
    EXPECT_EQ(enableHandled, 1);
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_TRUE(silent.closedByServer());
    EXPECT_LT(statusHandled, 1000) << "the silent client was dropped while its requests were still coming";
    EXPECT_LT(longestTurnMs, 500);
}

// Sixteen peers that connect and say nothing fill the connection table; the
// next client (the tutor's ENABLE) is still served, in place of the peer
// that has been quiet the longest.
TEST(MessageChannel, IdlePeersCannotLockANewcomerOut)
{
    ScopedRuntimeDir runtime;
    SocketMessageServer server;
    int handled = 0;
    ASSERT_TRUE(server.listen(QStringLiteral("Crowded"), [&](const Message&) {
        ++handled;
        return Reply{};
    }));
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < SocketMessageServer::kMaxConnections; ++i) {
        idle.push_back(std::make_unique<RawClient>(server.socketPath()));
        ASSERT_GE(idle.back()->fd, 0);
        // Accepted one by one, so that their order is known.
        ASSERT_TRUE(serveUntil([&] { return server.connectionCount() == i + 1; }));
    }

    const SendResult r = sendWhileServing(QStringLiteral("Crowded"), {QStringLiteral("KVOrbiton1999.ENABLE"), {}}, 2000);
    EXPECT_TRUE(r.delivered()) << r.error.toStdString();
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(idle.front()->closedByServer()) << "the longest-quiet peer made room";
    for (std::size_t i = 1; i < idle.size(); ++i)
        EXPECT_FALSE(idle[i]->closedByServer()) << i;
    EXPECT_LE(server.connectionCount(), SocketMessageServer::kMaxConnections);
}

// A peer that speaks counts as active: the quiet one goes first.
TEST(MessageChannel, TheLongestQuietPeerMakesRoomNotTheOldest)
{
    ScopedRuntimeDir runtime;
    SocketMessageServer server;
    ASSERT_TRUE(server.listen(QStringLiteral("Order"), [](const Message&) { return Reply{}; }));
    std::vector<std::unique_ptr<RawClient>> peers;
    for (int i = 0; i < SocketMessageServer::kMaxConnections; ++i) {
        peers.push_back(std::make_unique<RawClient>(server.socketPath()));
        ASSERT_TRUE(serveUntil([&] { return server.connectionCount() == i + 1; }));
    }
    // The first peer asks something (and reads its answer); the second is now the quietest.
    ASSERT_TRUE(socket_io::writeAll(peers[0]->fd, "x\n", QDeadlineTimer(2000)));
    QByteArray answer;
    ASSERT_TRUE(serveUntil([&] {
        socket_io::readSome(peers[0]->fd, answer, QDeadlineTimer(0));
        return answer.endsWith("\n\n");
    }));
    EXPECT_EQ(answer, "OK\n\n");

    RawClient newcomer(server.socketPath());
    ASSERT_TRUE(serveUntil([&] { return peers[1]->closedByServer(); }));
    EXPECT_FALSE(peers[0]->closedByServer());
    EXPECT_FALSE(newcomer.closedByServer());
    EXPECT_EQ(server.connectionCount(), SocketMessageServer::kMaxConnections);
}

// A client that sends its requests and closes its side still gets every
// reply, even when they do not fit the socket at once.
TEST(MessageChannel, AClientThatClosesItsSideStillGetsItsReplies)
{
    ScopedRuntimeDir runtime;
    SocketMessageServer server;
    const QString line(3000, u'y');
    ASSERT_TRUE(server.listen(QStringLiteral("HalfClosed"), [&](const Message&) { return Reply{true, {}, {line}}; }));
    RawClient client(server.socketPath());
    const int requests = 15;   // about 45 kB of replies: below the cap
    QByteArray text;
    for (int i = 0; i < requests; ++i)
        text += "status\n";
    ASSERT_TRUE(socket_io::writeAll(client.fd, text, QDeadlineTimer(2000)));
    ::shutdown(client.fd, SHUT_WR);

    QByteArray received;
    bool ended = false;
    serveUntil([&] {
        const qsizetype n = socket_io::readSome(client.fd, received, QDeadlineTimer(0));
        ended = n == 0;
        return ended;
    });
    EXPECT_TRUE(ended);
    const QByteArray one = "OK\n" + line.toLatin1() + "\n\n";
    EXPECT_EQ(received.size(), one.size() * requests);
    EXPECT_EQ(received.count(one), requests);
}
