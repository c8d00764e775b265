/*
 * Opening or activating a window moves it to the end of stacking, so the last entry is the topmost
 * one, and notifies change listeners.
 */
#include "support/platform/desktop/fake_desktop_windows.h"

namespace platform {

bool FakeDesktopWindows::activate(WindowId window)
{
    if (!windows.contains(window))
        return false;
    activations.append(window);
    active = window;
    stacking.removeAll(window);
    stacking.append(window);
    notifyChange();
    return true;
}

void FakeDesktopWindows::open(WindowId id, const QString& title, qint64 process)
{
    windows.insert(id, Window{title, process});
    stacking.removeAll(id);
    stacking.append(id);
    active = id;
    notifyChange();
}

void FakeDesktopWindows::rename(WindowId id, const QString& title)
{
    // An unknown id is added with this title and no process.
    windows[id].title = title;
    if (id == active)
        notifyChange();
}

} // namespace platform
