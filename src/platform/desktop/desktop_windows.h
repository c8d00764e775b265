#pragma once
// The other programs' top-level windows, as far as the monitor needs them:
// which one is in front and its title (a change means the user went
// elsewhere), the stacking order, and bringing a window back to the front.
//
// Titles are only read and compared; nothing here stores or logs them.
//
// makeDesktopWindows() picks the X11 implementation when an X display can be
// opened, else the null one (Wayland sessions, no display).
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace platform {

using WindowId = quint64;

class DesktopWindows {
public:
    virtual ~DesktopWindows() = default;
    virtual QString name() const = 0;
    // The window in front; 0 when unknown.
    virtual WindowId activeWindow() = 0;
    // Its title; empty when unknown.
    virtual QString windowTitle(WindowId window) = 0;
    // The managed windows from the bottom to the top.
    virtual QList<WindowId> stackingOrder() = 0;
    // The process that owns a window; 0 when unknown.
    virtual qint64 windowProcess(WindowId window) = 0;
    // Asks the window manager to bring the window to the front.
    virtual bool activate(WindowId window) = 0;

    // The front window's title. Asked on every refresh of the speed widget,
    // so an implementation may answer from what it has been told changed.
    virtual QString activeWindowTitle();
    // The window in front, as activeWindow(); asked at every key when the
    // monitor honours the user's application list, so an implementation
    // may answer from what it has been told changed.
    virtual WindowId frontWindow() { return activeWindow(); }
    // The program behind a window: the file name of the executable of the
    // process that owns it (programName()); empty when unknown.
    virtual QString applicationName(WindowId window);

    // Called, on the thread that made this object, when the front window or
    // its title may have changed since activeWindowTitle() last answered:
    // a caller that only looks when something happens need not ask on a
    // timer. Implementations that cannot tell never call it.
    void setChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }

protected:
    void notifyChange()
    {
        if (changeHandler_)
            changeHandler_();
    }

private:
    std::function<void()> changeHandler_;
};

class NullDesktopWindows : public DesktopWindows {
public:
    QString name() const override { return QStringLiteral("none"); }
    WindowId activeWindow() override { return 0; }
    QString windowTitle(WindowId) override { return {}; }
    QList<WindowId> stackingOrder() override { return {}; }
    qint64 windowProcess(WindowId) override { return 0; }
    bool activate(WindowId) override { return false; }
};

// The topmost window below the topmost window of process `own` that has a
// title and belongs to another process: the window the user worked in before
// turning to ours. 0 when there is none. Looks at no more than 1000 windows.
WindowId windowBefore(DesktopWindows& desktop, qint64 own);

// The file name of a running process's program ("firefox-esr", "xterm"):
// the target of /proc/PID/exe, else the process's command name; empty for 0
// and for a process that is gone.
QString programName(qint64 pid);

// The X11 implementation when a display can be opened, else the null one;
// `message` says why there is none.
std::unique_ptr<DesktopWindows> makeDesktopWindows(QString* message = nullptr);

} // namespace platform
