/*
 * A fetcher stub whose every call answers status 0 with an explanatory error.
 */
#include "platform/web_fetch.h"

namespace platform {

WebResponse NoWebFetcher::get(const QString&, int, qint64)
{
    return {0, {}, QStringLiteral("no network layer is installed")};
}

} // namespace platform
