/*
 * Joins the optional layout check and the screenshot write. save prints the page's layout faults
 * when asked, then grabs the widget, writes it as PNG and returns the picture's size.
 */
#include "harness_grab.h"

#include "harness_output.h"
#include "drill_engine/page_overlaps.h"
#include "typing_data/gui/layout_check.h"

#include <QPixmap>
#include <QWidget>
#include <cstdio>

namespace coursewright {


// removeAll also drops repeats, so the option given twice counts once.
bool takeCheckLayoutOption(QStringList& args) { return args.removeAll(QStringLiteral("--check-layout")) > 0; }

QStringList pageLayoutFaults(const QWidget& page) { return typing_data::gui::layoutViolations(&page, drill_engine::pageOverlapsMeant()); }

std::optional<QSize> PageGrabber::save(QWidget& page, const QString& file) const
{
    if (checkLayout_) {
        const QStringList faults = pageLayoutFaults(page);
        for (const QString& fault : faults)
            printLine(QStringLiteral("layout: ") + fault);
        if (faults.isEmpty())
            printLine(QStringLiteral("layout ok: ") + file);
    }
    const QPixmap picture = page.grab();
    // A null grab and a failed write both end as nothing, with the check's lines already printed.
    if (picture.isNull() || !picture.save(file, "PNG")) {
        std::fprintf(stderr, "coursewright: cannot write the screenshot %s\n", qPrintable(file));
        return std::nullopt;
    }
    return picture.size();
}

} // namespace coursewright
