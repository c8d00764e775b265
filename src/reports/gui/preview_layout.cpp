/*
 * Works out where the preview's page panel sits and how large it is, and turns scale codes and
 * typed scales into usable percentages. pagePanelRect sizes the panel by the scale code and uses
 * usableScale for percentages. scaleFromText sends typed text through the same clamp.
 * previewWindowRect sizes the window from the screen's available area.
 */
#include "reports/gui/preview_layout.h"

#include "reports/page_pictures.h"

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// Halves to even, as the rest of the program rounds reals.
int rounded(double value) { return int(std::nearbyint(value)); }

// A resolution of 0 or less falls back to the virtual page's 96, so the percentage factor never
// divides by zero.
int guardedPpi(int ppi) { return ppi > 0 ? ppi : PagePictures::kVirtualPixelsPerInch; }

} // namespace

QRect pagePanelRect(int showScale, QSize client, QSize page, int screenPpi, int printerPpi)
{
    if (page.width() <= 0 || page.height() <= 0)
        page = PagePictures::kVirtualPage;
    const double aspect = double(page.height()) / page.width();
    int width = 1;
    int height = 1;
    if (showScale == kFitWidth) {
        width = client.width() - 2 * kPanelMargin;
        // Example: a client 800 wide gives width 720, and the virtual page's aspect 1014/768 gives
        // height round(950.625) = 951.
        height = rounded(std::max(width, 1) * aspect);
    } else if (showScale == kWholePage) {
        height = client.height() - 80 - kPanelMargin;
        width = rounded(std::max(height, 1) / aspect);
    } else {
        // A scale of 0 or less (nullopt) is shown at 100 %.
        const int percent = usableScale(showScale).value_or(100);
        // Example: screen and printer both at 96 ppi and 50 % give factor 0.5, so the virtual page
        // shows at 384 x 507.
        const double factor = double(guardedPpi(screenPpi)) * percent / (double(guardedPpi(printerPpi)) * 100.0);
        width = rounded(page.width() * factor);
        height = rounded(page.height() * factor);
    }
    return QRect(kPanelMargin, kPanelMargin, std::max(width, 1), std::max(height, 1));
}

std::optional<int> usableScale(int showScale)
{
    if (showScale == kFitWidth || showScale == kWholePage)
        return showScale;
    if (showScale <= 0)
        return std::nullopt;
    return std::clamp(showScale, kMinScalePercent, kMaxScalePercent);
}

std::optional<int> scaleFromText(const QString& text)
{
    const qsizetype percentSign = text.indexOf(u'%');
    const QString number = (percentSign < 0 ? text : text.left(percentSign)).trimmed();
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    // Capping while the value is still a qlonglong keeps a huge typed number from overflowing the
    // int; "1200 %" gives 400.
    return usableScale(int(std::min<qlonglong>(value, kMaxScalePercent)));
}

QString percentText(int percent) { return QString::number(percent) + u'%'; }

QRect previewWindowRect(const QRect& available)
{
    if (!available.isValid() || available.isEmpty())
        return QRect(QPoint(0, 0), kUnknownScreenWindow);
    return available;
}

} // namespace reports
