#pragma once
// The program-wide OS services, reached through one replaceable set.
// Programs install real implementations at start; tests swap in fakes with
// ScopedServices, which restores the previous set when it goes out of scope.
#include "platform/program_wide.h"

namespace platform {

class CodePage;
class Clock;
class RandomSource;
class Dialogs;
class WebFetcher;

struct Services {
    CodePage* codePage = nullptr;   // the "system ANSI code page"
    Clock* clock = nullptr;
    RandomSource* random = nullptr;
    Dialogs* dialogs = nullptr;     // console answers until a program installs widgets
    WebFetcher* web = nullptr;      // refuses every fetch until a program installs the network layer
};

// The built-in set: console message boxes, the system clock, a seeded
// random source, no web access and the environment's code page.
Services defaultServices();

// The current set. Never null members: missing ones fall back to the defaults.
Services& services();
ProgramWide<Services>& servicesHolder();

// Replaces some services for the lifetime of the object, e.g.
//   ScopedServices s; s->clock = &fakeClock;
// It starts as a copy of the set in force.
using ScopedServices = ScopedCopy<Services, servicesHolder>;

inline CodePage& codePage();
inline Clock& clock();
inline RandomSource& random();
inline Dialogs& dialogs();
inline WebFetcher& web();

inline CodePage& codePage() { return *services().codePage; }
inline Clock& clock() { return *services().clock; }
inline RandomSource& random() { return *services().random; }
inline Dialogs& dialogs() { return *services().dialogs; }
inline WebFetcher& web() { return *services().web; }

} // namespace platform
