/*
 * Drives QtWebFetcher::get against a loopback HTTP server inside the test process. The server
 * gathers each connection's bytes until the headers end, counts the request path, writes a fixed
 * reply chosen by path and closes the connection; /slow never gets a reply. The fixture turns off
 * any application proxy and requires the server to be listening before each test. Failures are
 * expected as status 0 with a non-empty error, and only a 200 counts as ok.
 */
#include "platform/net/qt_web_fetcher.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using platform::QtWebFetcher;
using platform::WebResponse;

namespace {

// A tiny HTTP server on the loopback address. It answers from the same thread
// as the test: the fetcher's local event loop drives it.
class LoopbackServer {
public:
    // Listening on port 0 lets the system pick a free port, which url() reads back. Each accepted
    // socket is deleted once the client disconnects.
    LoopbackServer()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onData(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        listening_ = server_.listen(QHostAddress::LocalHost, 0);
    }
    bool listening() const { return listening_; }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    int requests(const QString& path) const { return requests_.value(path); }

private:
    // A request may arrive over several reads, so bytes pile up per socket until the blank line
    // after the headers. The path is the second space-separated word of the first line, and
    // value(1) yields an empty path for a malformed line. Any request body is ignored.
    void onData(QTcpSocket* s)
    {
        QByteArray& in = pending_[s];
        in += s->readAll();
        if (!in.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> first = in.left(in.indexOf("\r\n")).split(' ');
        pending_.remove(s);
        const QString path = QString::fromLatin1(first.value(1));
        ++requests_[path];
        answer(s, path);
    }

    // Builds a complete response with a matching Content-Length, for example "Content-Length: 5"
    // for "hello". extra holds additional header lines, each ending in "\r\n".
    static QByteArray reply(const QByteArray& statusLine, const QByteArray& body, const QByteArray& extra = {})
    {
        return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + QByteArray::number(body.size())
             + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

    // Unknown paths get an empty 404. /slow returns before the disconnect below, leaving the
    // connection open with no reply.
    void answer(QTcpSocket* s, const QString& path)
    {
        if (path == QLatin1String("/ok"))
            s->write(reply("200 OK", "hello"));
        else if (path == QLatin1String("/missing"))
            s->write(reply("404 Not Found", "no such page"));
        else if (path == QLatin1String("/broken"))
            s->write(reply("500 Internal Server Error", "oops"));
        else if (path == QLatin1String("/big"))
            s->write(reply("200 OK", QByteArray(5000, 'x')));
        else if (path == QLatin1String("/bigstream"))
            // No declared length: the cap must count the bytes as they come.
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(50000, 'y'));
        else if (path == QLatin1String("/to-ok"))
            s->write(reply("302 Found", {}, "Location: /ok\r\n"));
        else if (path == QLatin1String("/to-file"))
            s->write(reply("302 Found", {}, "Location: file:///etc/hostname\r\n"));
        else if (path == QLatin1String("/to-ftp"))
            s->write(reply("302 Found", {}, "Location: ftp://127.0.0.1/x\r\n"));
        else if (path == QLatin1String("/slow"))
            return;  // never answers
        else
            s->write(reply("404 Not Found", {}));
        s->disconnectFromHost();
    }

    QTcpServer server_;
    bool listening_ = false;
    QHash<QTcpSocket*, QByteArray> pending_;
    QHash<QString, int> requests_;
};

class QtWebFetcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Never route the loopback requests through a proxy from the environment.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        ASSERT_TRUE(server.listening());
    }
    LoopbackServer server;
    QtWebFetcher fetcher;
};

} // namespace

// A 404 or 500 reports its real status but an empty body, although the server sent one. A cap of 5
// accepts the five-byte "hello", while 4 fails with status 0. /big declares 5000 bytes and
// /bigstream sends 50000 with no length; both fail at a cap of 1000.
TEST_F(QtWebFetcherTest, ReportsTheRealStatusAndOnly200Succeeds)
{
    struct Case {
        const char* path;
        qint64 maxBytes;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"/ok", 1000, 200, "hello"},
        {"/ok", 5, 200, "hello"},  // exactly at the cap
        {"/missing", 1000, 404, {}},
        {"/broken", 1000, 500, {}},
        {"/to-ok", 1000, 200, "hello"},
        {"/big", 100000, 200, QByteArray(5000, 'x')},
        // Over the cap: a failure, whether the length was declared or not.
        {"/ok", 4, 0, {}},
        {"/big", 1000, 0, {}},
        {"/bigstream", 1000, 0, {}},
        // Redirects that leave http(s) are not followed: the redirect itself is the answer.
        {"/to-file", 1000, 302, {}},
        {"/to-ftp", 1000, 302, {}},
    };
    for (const Case& c : cases) {
        const QString url = server.url(QString::fromLatin1(c.path));
        // Every case passes the same 10000 as the second argument; only the byte cap changes
        // between cases.
        const WebResponse r = fetcher.get(url, 10000, c.maxBytes);
        EXPECT_EQ(r.status, c.status) << c.path << " cap " << c.maxBytes << ": " << r.error.toStdString();
        EXPECT_EQ(r.ok(), c.status == 200) << c.path;
        EXPECT_EQ(r.error.isEmpty(), c.status == 200) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
    }
}

// The request count of 1 shows the request reached the server before the failure, so the failure
// is not a refused connection.
TEST_F(QtWebFetcherTest, SlowAnswerTimesOut)
{
    const WebResponse r = fetcher.get(server.url(QStringLiteral("/slow")), 300, 1000);
    EXPECT_EQ(server.requests(QStringLiteral("/slow")), 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
    // The fetcher stays usable afterwards.
    EXPECT_EQ(fetcher.get(server.url(QStringLiteral("/ok")), 10000, 1000).body, QByteArray("hello"));
}

TEST_F(QtWebFetcherTest, RefusesNonWebAddressesWithoutFetching)
{
    // Other schemes, plain text, an empty string and an address without a host all give status 0,
    // an error and no body.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url", "", "http://"}) {
        const WebResponse r = fetcher.get(QString::fromLatin1(url), 1000, 1000);
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_FALSE(r.error.isEmpty()) << url;
        EXPECT_TRUE(r.body.isEmpty()) << url;
    }
}

// The probe server is destroyed at the end of the block, so the port it was given is expected to
// have no listener when the fetcher connects.
TEST_F(QtWebFetcherTest, ClosedPortIsAFailure)
{
    // Take a free port, then close it again.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const WebResponse r = fetcher.get(QStringLiteral("http://127.0.0.1:%1/ok").arg(port), 5000, 1000);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
}
