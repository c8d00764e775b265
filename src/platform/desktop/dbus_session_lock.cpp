#include "platform/desktop/dbus_session_lock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFileInfo>

namespace platform {

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// GNOME and most others answer on the first path; KDE on both.
const QStringList kScreenSaverPaths{QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")};
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kStartTimeoutMs = 500;

// The reply's first argument; an invalid QVariant when the call failed.
QVariant ask(QDBusConnection bus, const QString& service, const QString& path, const QString& interface,
             const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kStartTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst();
}

} // namespace

std::unique_ptr<DBusSessionLock> DBusSessionLock::open(QString* message)
{
    // Only a session bus the session has: without one, D-Bus would start a
    // bus of its own for the X display (autolaunch), which outlives nothing
    // useful and is not ours to start.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool sessionBus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
        || (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")));
    return open(sessionBus ? QDBusConnection::sessionBus() : QDBusConnection(QStringLiteral("no-session-bus")),
                QDBusConnection::systemBus(), message);
}

std::unique_ptr<DBusSessionLock> DBusSessionLock::open(const QDBusConnection& session, const QDBusConnection& system,
                                                       QString* message)
{
    std::unique_ptr<DBusSessionLock> lock(new DBusSessionLock(session, system));
    const bool sessionBus = lock->watchScreenSaver();
    const bool systemBus = lock->watchLogind();
    if (!sessionBus && !systemBus) {
        if (message)
            *message = QStringLiteral("The session's lock state cannot be read over D-Bus: no session bus and no logind session.");
        return nullptr;
    }
    return lock;
}

DBusSessionLock::DBusSessionLock(const QDBusConnection& session, const QDBusConnection& system)
    : session_(session), system_(system)
{
}

DBusSessionLock::~DBusSessionLock() = default;

bool DBusSessionLock::watchScreenSaver()
{
    QDBusConnection& bus = session_;
    if (!bus.isConnected())
        return false;
    for (const QString& path : kScreenSaverPaths)
        bus.connect(kScreenSaverService, path, kScreenSaverInterface, QStringLiteral("ActiveChanged"), this,
                    SLOT(screenSaverActiveChanged(bool)));
    watcher_ = std::make_unique<QDBusServiceWatcher>(kScreenSaverService, bus,
                                                      QDBusServiceWatcher::WatchForOwnerChange);
    connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                if (owner.isEmpty())
                    screenSaverActiveChanged(false);   // a service that went cannot keep the screen
                else
                    askScreenSaver();
            });
    askScreenSaver();
    return true;
}

void DBusSessionLock::askScreenSaver()
{
    QDBusConnection& bus = session_;
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kScreenSaverService))
        return;
    for (const QString& path : kScreenSaverPaths) {
        const QVariant active = ask(bus, kScreenSaverService, path, kScreenSaverInterface, QStringLiteral("GetActive"));
        if (active.isValid()) {
            screenSaverActiveChanged(active.toBool());
            return;
        }
    }
}

bool DBusSessionLock::watchLogind()
{
    QDBusConnection& bus = system_;
    if (!bus.isConnected())
        return false;
    const QString manager = QStringLiteral("/org/freedesktop/login1");
    const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
    QVariant path = ask(bus, kLogindService, manager, managerInterface, QStringLiteral("GetSessionByPID"),
                        {quint32(QCoreApplication::applicationPid())});
    if (!path.isValid() && qEnvironmentVariableIsSet("XDG_SESSION_ID"))
        path = ask(bus, kLogindService, manager, managerInterface, QStringLiteral("GetSession"),
                   {qEnvironmentVariable("XDG_SESSION_ID")});
    sessionPath_ = path.value<QDBusObjectPath>().path();
    if (sessionPath_.isEmpty())
        return false;
    bus.connect(kLogindService, sessionPath_, kProperties, QStringLiteral("PropertiesChanged"), this,
                SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    askLogind();
    return true;
}

void DBusSessionLock::askLogind()
{
    const QVariant hint = ask(system_, kLogindService, sessionPath_, kProperties,
                              QStringLiteral("Get"), {kLogindSession, QStringLiteral("LockedHint")});
    if (hint.isValid()) {
        lockedHint_ = hint.value<QDBusVariant>().variant().toBool();
        update();
    }
}

void DBusSessionLock::screenSaverActiveChanged(bool active)
{
    screenSaverActive_ = active;
    update();
}

void DBusSessionLock::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList& invalidated)
{
    if (interface != kLogindSession)
        return;
    const auto hint = changed.constFind(QStringLiteral("LockedHint"));
    if (hint != changed.constEnd()) {
        lockedHint_ = hint->toBool();
        update();
    } else if (invalidated.contains(QStringLiteral("LockedHint"))) {
        askLogind();
    }
}

} // namespace platform
