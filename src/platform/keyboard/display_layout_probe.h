#pragma once
// Asks the display server for its keyboard state. Kept behind an interface so
// that the service can be tested without a display, and so that the X11 code
// stays in its own library (platform/keyboard/x11): the keyboard service and
// everything built on it need no X libraries; programs with a display
// install the X11 probe at start.
#include <QString>
#include <memory>
#include <optional>

namespace platform {

class DisplayLayoutProbe {
public:
    virtual ~DisplayLayoutProbe() = default;
    // The XKB name ("de", "us(intl)") of the display's active layout; nothing
    // when there is no display or it cannot say.
    virtual std::optional<QString> activeLayout() = 0;
    // The display's Caps Lock state; nothing when there is no display.
    virtual std::optional<bool> capsLock() = 0;
    // Locks or unlocks Caps Lock on the display; false when there is none or
    // it refused.
    virtual bool setCapsLock(bool on) = 0;
};

// A probe that never finds a display.
class NoDisplayProbe : public DisplayLayoutProbe {
public:
    std::optional<QString> activeLayout() override { return std::nullopt; }
    std::optional<bool> capsLock() override { return std::nullopt; }
    bool setCapsLock(bool) override { return false; }
};

} // namespace platform
