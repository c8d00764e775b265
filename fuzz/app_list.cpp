// A user's list of monitored applications (".SET"): read and written back.
#include "support/fuzz_input.h"

#include "platform/desktop_markers.h"
#include "settings/spyed_apps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::prepareProcess();
    const QString path = fuzz::writeInput(data, size, QStringLiteral("fuzz.SET"));
    platform::DesktopMarkers markers;
    settings::TSpyedApps apps(&markers);
    apps.LoadApps(path);
    apps.find(QStringLiteral("TALLYHAWK.EXE"));
    apps.SaveApps(fuzz::scratchFolder() + QStringLiteral("/written.SET"));
    return 0;
}
