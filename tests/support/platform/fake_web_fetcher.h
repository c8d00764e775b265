#pragma once
// A web fetch with canned answers by URL that records every request; unknown
// URLs answer 404.
#include "platform/web_fetch.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

class FakeWebFetcher : public WebFetcher {
public:
    void set(const QString& url, int status, const QByteArray& body) { answers_[url] = {status, body, {}}; }
    const QStringList& requested() const { return requested_; }
    WebResponse get(const QString& url, int timeoutMs, qint64 maxBytes) override;

private:
    QHash<QString, WebResponse> answers_;
    QStringList requested_;
};

} // namespace platform
