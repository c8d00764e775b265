#pragma once
// The session's lock state over D-Bus: the desktop's screen saver service
// (org.freedesktop.ScreenSaver on the session bus: GetActive, and the
// ActiveChanged signal) and logind's LockedHint property of our session on
// the system bus (its PropertiesChanged signal). Locked while either says
// so.
//
// A screen saver service that starts after the monitor is asked as soon as
// it appears, so the order of the desktop's start-up does not matter. Each
// question at start waits at most half a second: a bus that does not answer
// must not hold up the monitor's start.
#include "platform/desktop/session_lock.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QDBusServiceWatcher;

namespace platform {

class DBusSessionLock : public SessionLock {
    Q_OBJECT
public:
    // On the session's buses. Null, with the reason, when neither can be reached.
    static std::unique_ptr<DBusSessionLock> open(QString* message = nullptr);
    // On the buses given (tests: a private bus, and one not connected).
    static std::unique_ptr<DBusSessionLock> open(const QDBusConnection& session, const QDBusConnection& system,
                                                 QString* message = nullptr);
    ~DBusSessionLock() override;
    QString name() const override { return QStringLiteral("dbus"); }

private slots:
    void screenSaverActiveChanged(bool active);
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

private:
    DBusSessionLock(const QDBusConnection& session, const QDBusConnection& system);
    bool watchScreenSaver();
    bool watchLogind();
    void askScreenSaver();
    void askLogind();
    void update() { report(screenSaverActive_ || lockedHint_); }

    QDBusConnection session_;
    QDBusConnection system_;
    bool screenSaverActive_ = false;
    bool lockedHint_ = false;
    QString sessionPath_;   // our logind session's object
    std::unique_ptr<QDBusServiceWatcher> watcher_;
};

} // namespace platform
