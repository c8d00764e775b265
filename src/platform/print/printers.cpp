/*
 * Picks the fake or the system printers from KORVALA_PRINTERS and holds the program-wide object.
 * Its built-in is made once by makePrinters when printers() is first used without a replacement in
 * force.
 */
#include "platform/print/printers.h"

#include "platform/print/fake_printers.h"
#include "platform/print/system_printers.h"

namespace platform::print {

namespace {

Printers& builtInPrinters()
{
    // A function-local static, so the built-in is made once and kept until the program exits.
    static const std::unique_ptr<Printers> made = makePrinters();
    return *made;
}

} // namespace

std::unique_ptr<Printers> makePrinters()
{
    if (qEnvironmentVariable("KORVALA_PRINTERS") == QLatin1String("none"))
        return std::make_unique<FakePrinters>();
    return std::make_unique<SystemPrinters>();
}

ProgramWide<Printers>& printersHolder()
{
    static ProgramWide<Printers> holder(&builtInPrinters);
    return holder;
}

Printers& printers() { return printersHolder().get(); }

} // namespace platform::print
