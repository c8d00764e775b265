#pragma once
// The printers CUPS (or whatever Qt's print support uses) lists.
#include "platform/print/printers.h"

namespace platform::print {

class SystemPrinters : public Printers {
public:
    QStringList printerNames() override;
    std::optional<PrinterPage> defaultPage() override;
    PrintOutcome print(const QList<QPicture>& pages, const QString& title, QWidget* parent) override;
    QString name() const override { return QStringLiteral("system"); }
};

} // namespace platform::print
