#include "platform/net/qt_web_fetcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {

// No caller may block longer than this, whatever time-out it asks for.
constexpr int kTimeoutCapMs = 15000;
constexpr int kMaxRedirects = 5;

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

WebResponse failure(const QString& error) { return {0, {}, error}; }

} // namespace

WebResponse QtWebFetcher::get(const QString& url, int timeoutMs, qint64 maxBytes)
{
    const QUrl target(url.trimmed(), QUrl::StrictMode);
    if (!target.isValid() || target.host().isEmpty() || !isWebScheme(target))
        return failure(QStringLiteral("not an http or https address: %1").arg(url));
    // QtNetwork delivers its signals through the event loop machinery, which
    // needs an application object; a local loop is enough after that.
    if (!QCoreApplication::instance())
        return failure(QStringLiteral("no application object: the network cannot be used"));

    const int timeout = timeoutMs > 0 ? std::min(timeoutMs, kTimeoutCapMs) : kTimeoutCapMs;
    const qint64 cap = maxBytes >= 0 ? maxBytes : kDefaultMaxBytes;

    QNetworkAccessManager manager;
    QNetworkRequest request(target);
    // Always ask the server, never the cache: downloaded settings must be current.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
    // Each redirect is checked below, so that nothing leads away from http(s).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);

    QNetworkReply* reply = manager.get(request);
    QByteArray body;
    QString abortReason;
    auto abortWith = [&](const QString& reason) {
        if (abortReason.isEmpty())
            abortReason = reason;
        reply->abort();
    };

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop,
                     [&] { abortWith(QStringLiteral("no complete answer within %1 ms").arg(timeout)); });
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& next) {
        if (isWebScheme(next))
            emit reply->redirectAllowed();
        else
            abortWith(QStringLiteral("redirect to a non-web address refused: %1").arg(next.toString()));
    });
    // A declared length over the cap is refused before any of the body is read.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        bool known = false;
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > cap)
            abortWith(QStringLiteral("answer larger than %1 bytes").arg(cap));
    });
    auto take = [&] {
        if (!abortReason.isEmpty())
            return;
        body += reply->readAll();
        if (body.size() > cap)
            abortWith(QStringLiteral("answer larger than %1 bytes").arg(cap));
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    timer.start(timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    take();

    WebResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!abortReason.isEmpty()) {
        response = failure(abortReason);
    }
    else if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
        response = failure(reply->errorString());
    }
    else {
        response.status = status.toInt();
        if (response.status == 200 && reply->error() != QNetworkReply::NoError)
            // The headers said 200 but the body broke off: that is no answer.
            response = failure(reply->errorString());
        else if (response.status == 200)
            response.body = body;
        else
            response.error = QStringLiteral("HTTP status %1").arg(response.status);
    }
    // The reply belongs to the manager, which dies with this scope; disconnect
    // first so that its last signals do not reach the finished loop.
    reply->disconnect();
    delete reply;
    return response;
}

} // namespace platform
