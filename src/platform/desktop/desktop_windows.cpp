/*
 * Shared DesktopWindows helpers built on the virtual queries, a search of the stacking order for
 * the window used before ours, and the choice of backend.
 */
#include "platform/desktop/desktop_windows.h"

#include "platform/desktop/x11_desktop_windows.h"

namespace platform {

QString DesktopWindows::activeWindowTitle()
{
    const WindowId window = activeWindow();
    return window ? windowTitle(window) : QString();
}

QString DesktopWindows::applicationName(WindowId window)
{
    return window ? programName(windowProcess(window)) : QString();
}

WindowId windowBefore(DesktopWindows& desktop, qint64 own)
{
    constexpr int kMaxSteps = 1000;
    const QList<WindowId> order = desktop.stackingOrder();
    int i = int(order.size()) - 1;
    // Down to our topmost window, then on to the first other titled one.
    while (i >= 0 && desktop.windowProcess(order.at(i)) != own)
        --i;
    // Starts just below our topmost window; when none of ours was found, i is already -1 and the
    // loop ends at once. Example: bottom-to-top [a, b, own, c] gives b, or a when b has no title.
    for (int steps = 0; --i >= 0 && steps < kMaxSteps; ++steps) {
        const WindowId w = order.at(i);
        if (desktop.windowProcess(w) != own && !desktop.windowTitle(w).isEmpty())
            return w;
    }
    return 0;
}

std::unique_ptr<DesktopWindows> makeDesktopWindows(QString* message)
{
    if (auto x11 = X11DesktopWindows::open(message))
        return x11;
    return std::make_unique<NullDesktopWindows>();
}

} // namespace platform
