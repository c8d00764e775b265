/*
 * Each request is recorded before the lookup, so unknown and oversized ones are listed too.
 */
#include "support/platform/fake_web_fetcher.h"

namespace platform {

WebResponse FakeWebFetcher::get(const QString& url, int, qint64 maxBytes)
{
    requested_.append(url);
    auto it = answers_.constFind(url);
    if (it == answers_.constEnd())
        return {404, {}, QStringLiteral("not found")};
    // An oversized answer gives status 0 with an error text.
    if (it->body.size() > maxBytes)
        return {0, {}, QStringLiteral("answer larger than the size cap")};
    return *it;
}

} // namespace platform
