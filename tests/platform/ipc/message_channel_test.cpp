#include "ipc_env.h"
#include "platform/ipc/message_channel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include "platform/ipc/socket_io.h"
#include <QDeadlineTimer>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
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
