#include "platform/net/qt_web_fetcher.h"
namespace platform {
// Placeholder until the network implementation lands.
WebResponse QtWebFetcher::get(const QString&, int, qint64) { return {0, {}, QStringLiteral("not implemented")}; }
}
