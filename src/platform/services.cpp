#include "platform/services.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/web_fetch.h"

#include <memory>

namespace platform {

namespace {

// The defaults live as long as the program; they are created on first use.
struct Defaults {
    std::unique_ptr<CodePage> codePage = CodePage::fromEnvironment();
    SystemClock clock;
    SeededRandom random{static_cast<quint32>(std::random_device{}())};
    ConsoleDialogs dialogs;
    NoWebFetcher web;
};

Defaults& defaults()
{
    static Defaults d;
    return d;
}

} // namespace

Services defaultServices()
{
    Defaults& d = defaults();
    return Services{d.codePage.get(), &d.clock, &d.random, &d.dialogs, &d.web};
}

namespace {

// Programs fill in their real implementations here at start.
Services& builtInServices()
{
    static Services current = defaultServices();
    return current;
}

} // namespace

ProgramWide<Services>& servicesHolder()
{
    static ProgramWide<Services> holder(builtInServices);
    return holder;
}

Services& services() { return servicesHolder().get(); }

} // namespace platform
