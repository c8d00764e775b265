/*
 * Prints through Qt's print support. chosenPrinter takes the default printer, else the first one
 * listed. defaultPage reports that printer's printable area at high resolution, so pictures
 * recorded at that size print 1:1. print shows the dialog through runModal, paints each picture at
 * the origin on a sheet of its own, and turns each failing step into a Failed outcome with a
 * message.
 */
#include "platform/print/system_printers.h"

#include "platform/gui/modal_dialog.h"
#include "platform/gui/wait_cursor.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform::print {

namespace {

// The default printer, else the first listed; a null info without any.
QPrinterInfo chosenPrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return info;
    const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
    return all.isEmpty() ? QPrinterInfo() : all.first();
}

} // namespace

QStringList SystemPrinters::printerNames() { return QPrinterInfo::availablePrinterNames(); }

std::optional<PrinterPage> SystemPrinters::defaultPage()
{
    const QPrinterInfo info = chosenPrinter();
    if (info.isNull())
        return std::nullopt;
    // HighResolution here, matching print below, keeps the reported pixels equal to the pixels
    // painted.
    QPrinter printer(info, QPrinter::HighResolution);
    // The printable area, which is where a picture drawn at 0,0 starts.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    return PrinterPage{area.size(), printer.resolution()};
}

PrintOutcome SystemPrinters::print(const QList<QPicture>& pages, const QString& title, QWidget* parent)
{
    const QPrinterInfo info = chosenPrinter();
    if (info.isNull())
        return {PrintOutcome::Failed, QStringLiteral("No printer is available.")};
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    // A rejected dialog counts as Cancelled and carries no message.
    if (runModal(dialog) != QDialog::Accepted)
        return {PrintOutcome::Cancelled, {}};
    WaitCursor busy;
    QPainter painter;
    if (!painter.begin(&printer))
        return {PrintOutcome::Failed, QStringLiteral("The printer \"%1\" could not be opened.").arg(printer.printerName())};
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A new page is started before each page except the first, so n pictures give n sheets. An
        // empty list opens and ends the job without drawing.
        if (i > 0 && !printer.newPage()) {
            // The job is aborted so that a partly printed run is dropped.
            printer.abort();
            return {PrintOutcome::Failed, QStringLiteral("The printer refused page %1.").arg(i + 1)};
        }
        painter.drawPicture(0, 0, pages[i]);
    }
    if (!painter.end())
        return {PrintOutcome::Failed, QStringLiteral("The print job could not be finished.")};
    // A default PrintOutcome is Printed with an empty error.
    return {};
}

} // namespace platform::print
