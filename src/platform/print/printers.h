#pragma once
// The system's printers as a report window needs them: whether there is any,
// the page of the default one, and printing finished pages as one job.
//
// Pages are pictures recorded in the printer's own pixels (the page size and
// resolution defaultPage() gives), so that a job draws each of them 1:1.
#include "platform/program_wide.h"

#include <QList>
#include <QPicture>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace platform::print {

struct PrinterPage {
    QSize pixels;            // the printable area in device pixels
    int pixelsPerInch = 0;   // 0 when the printer does not say
};

struct PrintOutcome {
    enum Kind { Printed, Cancelled, Failed } kind = Printed;
    QString error;   // for the message box when Failed
};

class Printers {
public:
    virtual ~Printers() = default;
    // The printers the system lists. Empty when there is none, and also when
    // asking fails: a printer that cannot be asked cannot be used either.
    virtual QStringList printerNames() = 0;
    // The page of the default printer (else the first listed); nullopt
    // without a printer.
    virtual std::optional<PrinterPage> defaultPage() = 0;
    // Shows the system print dialog (through the modal seam, so that an
    // offscreen run does not wait), then prints every page at 0,0, each on
    // a printer page of its own, as one job titled `title`.
    virtual PrintOutcome print(const QList<QPicture>& pages, const QString& title, QWidget* parent) = 0;
    // A short name for messages: "system", "fake".
    virtual QString name() const = 0;
};

// The printers a program uses: none at all when KORVALA_PRINTERS is "none"
// (for demonstrations and screenshots that must not depend on the machine),
// else the system's.
std::unique_ptr<Printers> makePrinters();

// The program-wide printers: makePrinters() on first use, unless replaced.
Printers& printers();
ProgramWide<Printers>& printersHolder();
using ScopedPrinters = ScopedReplacement<Printers, printersHolder>;

} // namespace platform::print
