#pragma once
// Whether the desktop session is locked (or its screen saver has taken the
// screen): while it is, nobody at the desk is typing for the user, and the
// monitor counts nothing.
//
// Backends: the desktop's screen saver service and logind's LockedHint over
// D-Bus (dbus_session_lock.h), the X screen saver extension
// (x11_screen_saver_lock.h), and one that is never locked, for sessions that
// offer none of them. makeSessionLock() combines what the session offers.
//
// lockedChanged is emitted on the thread that made the object, only when
// the state changes.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace platform {

class SessionLock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // A short name for the status: "dbus", "x11", "none", ...
    virtual QString name() const = 0;
    bool isLocked() const { return locked_; }

signals:
    void lockedChanged(bool locked);

protected:
    // Records the state and tells the listeners when it changed.
    void report(bool locked);

private:
    bool locked_ = false;
};

class NullSessionLock : public SessionLock {
public:
    using SessionLock::SessionLock;
    QString name() const override { return QStringLiteral("none"); }
};

// Locked while any of its parts is: the desktop's services may know of a
// lock the X server does not, and the other way round.
class AnySessionLock : public SessionLock {
public:
    explicit AnySessionLock(std::vector<std::unique_ptr<SessionLock>> parts, QObject* parent = nullptr);
    ~AnySessionLock() override;
    QString name() const override;

private:
    void update();
    std::vector<std::unique_ptr<SessionLock>> parts_;
};

// Whatever of D-Bus and the X screen saver extension this session offers,
// combined; one that is never locked when neither. `message` says what was
// left out and why.
std::unique_ptr<SessionLock> makeSessionLock(QString* message = nullptr);

} // namespace platform
