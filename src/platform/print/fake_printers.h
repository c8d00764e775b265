#pragma once
// Printers for tests and demonstrations: a list of names (none by default),
// one page description, a scripted answer of the print dialog, and a record
// of every job. makePrinters() gives one without printers when
// KORVALA_PRINTERS is "none", so it is part of the programs' library.
#include "platform/print/printers.h"

namespace platform::print {

class FakePrinters : public Printers {
public:
    struct Job {
        QString title;
        QList<QPicture> pages;
    };

    FakePrinters() = default;
    // One printer named `printer` with that page.
    FakePrinters(const QString& printer, QSize pixels, int pixelsPerInch)
        : names{printer}, page{pixels, pixelsPerInch}
    {
    }

    QStringList names;
    PrinterPage page{QSize(4960, 7016), 600};   // A4 at 600 ppi
    // What the print dialog answers: Printed (accepted), Cancelled, or Failed with `error`.
    PrintOutcome answer;
    QList<Job> jobs;           // the jobs printed
    int dialogsShown = 0;

    QStringList printerNames() override { return names; }
    std::optional<PrinterPage> defaultPage() override;
    PrintOutcome print(const QList<QPicture>& pages, const QString& title, QWidget* parent) override;
    QString name() const override { return QStringLiteral("fake"); }
};

} // namespace platform::print
