#pragma once
// HTTP GET for "http:/" names in files and settings. Only status 200 counts as
// success; the real status is reported. No shell is ever involved.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

struct WebResponse {
    int status = 0;        // HTTP status, 0 when no answer arrived
    QByteArray body;
    QString error;         // empty on success
    bool ok() const { return status == 200; }
};

class WebFetcher {
public:
    static constexpr int kDefaultTimeoutMs = 15000;
    static constexpr qint64 kDefaultMaxBytes = 64 * 1024 * 1024;
    virtual ~WebFetcher() = default;
    // Blocks until the answer, the time-out or the size cap.
    virtual WebResponse get(const QString& url, int timeoutMs = kDefaultTimeoutMs,
                            qint64 maxBytes = kDefaultMaxBytes) = 0;
};

// Refuses every fetch: the default where no network layer is installed.
class NoWebFetcher : public WebFetcher {
public:
    WebResponse get(const QString& url, int timeoutMs, qint64 maxBytes) override;
};

} // namespace platform
