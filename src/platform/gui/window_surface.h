#pragma once
// Pixels put on the screen in one rectangle of a top-level widget at once,
// without the toolkit's repaint.
//
// For a small window that changes several times a second all day long (the
// monitor's speed widget while typing goes on), the toolkit's repaint costs
// far more than the pixels: on X it waits for the server before it paints
// over what it sent last time, and that answer wakes its event thread as
// well. A surface takes a picture the program has already drawn and sends
// the changed parts, nothing else.
//
// The widget keeps painting itself as before, underneath: grabs and
// screenshots show it, and wherever no surface can be had (no X server, an
// unusual pixel format) the program simply repaints the widget.
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>

class QImage;
class QWidget;

namespace platform::gui {

class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    // Shows the parts `region` (widget coordinates, clipped to the
    // surface's area) of `picture`, a picture of the whole widget at the
    // widget's device pixel ratio, in Format_RGB32 or
    // Format_ARGB32_Premultiplied. Returns at once; nothing waits for the
    // display.
    virtual void put(const QImage& picture, const QRegion& region) = 0;
    // The rectangle it covers, in widget coordinates.
    virtual QRect area() const = 0;
};

// Called with the parts of the area (widget coordinates) that the display
// lost, for instance when the window was hidden or covered: put them again.
using SurfaceExposed = std::function<void(const QRegion&)>;

// A surface over `area` of the shown top-level `widget`, or null where none
// can be had. Pointer input goes through it to the widget as before. It must
// go before the widget's window does (see the widget's WinIdChange event).
std::unique_ptr<WindowSurface> makeWindowSurface(QWidget& widget, const QRect& area, SurfaceExposed exposed);

} // namespace platform::gui
