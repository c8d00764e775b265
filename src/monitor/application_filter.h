#pragma once
// Honours the user's application list when the user asked for it (the
// settings window's "HonourAppList"): a key typed while the front window
// belongs to a program the list names as not observed is not counted. A
// program the list does not name is observed, as is everything when the
// front window or its program is unknown.
//
// Asked at every key, so the verdict is kept for the front window and only
// worked out again when another window comes to the front or the list
// changes.
#include "platform/desktop/desktop_windows.h"

namespace settings {
class TSpyedApps;
}

namespace monitor {

class ApplicationFilter {
public:
    // On: the list is honoured. Forgets the verdict.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // The list changed: the verdict is worked out again.
    void forget() { known_ = false; }

    // Whether a key typed now counts, by the logged-on user's `list`.
    // Always true when off or without a list or a desktop.
    bool counts(platform::DesktopWindows* desktop, const settings::TSpyedApps* list);

private:
    bool enabled_ = false;
    const settings::TSpyedApps* list_ = nullptr;   // the list the verdict was worked out by
    bool known_ = false;
    platform::WindowId window_ = 0;
    bool verdict_ = true;
};

} // namespace monitor
