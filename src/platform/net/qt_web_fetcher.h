#pragma once
// The real web fetch: a QtNetwork GET that waits in a local event loop.
#include "platform/web_fetch.h"

namespace platform {

class QtWebFetcher : public WebFetcher {
public:
    WebResponse get(const QString& url, int timeoutMs, qint64 maxBytes) override;
};

} // namespace platform
