#pragma once
// One Xlib connection used by a capture backend, opened so that errors are
// reported to the caller instead of ending the program: Xlib's default error
// handlers print and exit, which a background monitor must not do.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

typedef struct _XDisplay Display;

namespace platform::capture {

class X11Display {
public:
    // The display `name` (DISPLAY when empty); null with a message when it
    // cannot be opened.
    static std::unique_ptr<X11Display> open(const QByteArray& name, QString* error);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    Display* get() const { return display_; }
    int fd() const;
    // True once the connection to the server was lost.
    bool broken() const { return broken_.load(); }
    // Records that the connection was lost (seen on its descriptor). Xlib
    // is not called on a lost connection again, not even to close it: after
    // a lost connection its internal locks may be held for good, and
    // XCloseDisplay would wait forever. The little memory is left behind.
    void markBroken() { broken_ = true; }
    // Waits until the server has handled every request sent so far; false
    // when one of them failed or the connection is lost.
    bool sync();

private:
    explicit X11Display(Display* display);
    static void onConnectionLost(Display* display, void* self);

    Display* display_;
    std::atomic<bool> broken_{false};
};

} // namespace platform::capture
