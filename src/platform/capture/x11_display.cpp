#include "x11_display.h"

#include <QHash>
#include <X11/Xlib.h>
#include <mutex>

namespace platform::capture {

namespace {

// Protocol errors on our own connections are counted per display; errors on
// anybody else's connections go to the handler that was installed before.
struct ErrorRegistry {
    std::mutex mutex;
    QHash<Display*, int> errors;   // our displays and their error counts
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousIo = nullptr;
    bool installed = false;
};

ErrorRegistry& registry()
{
    static ErrorRegistry r;
    return r;
}

int onProtocolError(Display* display, XErrorEvent* event)
{
    ErrorRegistry& r = registry();
    XErrorHandler previous = nullptr;
    {
        const std::lock_guard<std::mutex> lock(r.mutex);
        auto found = r.errors.find(display);
        if (found != r.errors.end()) {
            ++*found;
            return 0;
        }
        previous = r.previous;
    }
    return previous ? previous(display, event) : 0;
}

// A lost connection: Xlib's own handler prints and ends the program. For our
// connections the handler returns instead, and the display's exit handler
// (X11Display::onConnectionLost) marks it broken.
int onConnectionError(Display* display)
{
    ErrorRegistry& r = registry();
    XIOErrorHandler previous = nullptr;
    {
        const std::lock_guard<std::mutex> lock(r.mutex);
        if (r.errors.contains(display))
            return 0;
        previous = r.previousIo;
    }
    return previous ? previous(display) : 0;
}

void registerDisplay(Display* display)
{
    ErrorRegistry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.installed) {
        r.previous = XSetErrorHandler(onProtocolError);
        r.previousIo = XSetIOErrorHandler(onConnectionError);
        r.installed = true;
    }
    r.errors.insert(display, 0);
}

void unregisterDisplay(Display* display)
{
    ErrorRegistry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.errors.remove(display);
}

int takeErrors(Display* display)
{
    ErrorRegistry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.errors.find(display);
    if (found == r.errors.end())
        return 0;
    const int n = *found;
    *found = 0;
    return n;
}

} // namespace

std::unique_ptr<X11Display> X11Display::open(const QByteArray& name, QString* error)
{
    // Our connections are used from a capture thread while the main thread
    // may use its own; Xlib must know that threads are in play.
    XInitThreads();
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display) {
        const QByteArray shown = name.isEmpty() ? qgetenv("DISPLAY") : name;
        if (error)
            *error = shown.isEmpty() ? QStringLiteral("No X display: DISPLAY is not set.")
                                     : QStringLiteral("Cannot open the X display \"%1\".").arg(QString::fromLocal8Bit(shown));
        return nullptr;
    }
    std::unique_ptr<X11Display> result(new X11Display(display));
    registerDisplay(display);
    XSetIOErrorExitHandler(display, &X11Display::onConnectionLost, result.get());
    return result;
}

X11Display::X11Display(Display* display)
    : display_(display)
{
}

X11Display::~X11Display()
{
    if (!broken())
        XCloseDisplay(display_);
    unregisterDisplay(display_);
}

int X11Display::fd() const { return ConnectionNumber(display_); }

bool X11Display::sync()
{
    if (broken())
        return false;
    XSync(display_, False);
    return takeErrors(display_) == 0 && !broken();
}

void X11Display::onConnectionLost(Display*, void* self)
{
    // Returning (instead of exiting, as Xlib would) leaves the connection
    // unusable; the capture loop sees the flag and stops.
    static_cast<X11Display*>(self)->broken_ = true;
}

} // namespace platform::capture
