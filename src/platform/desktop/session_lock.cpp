/*
 * Passes a lock change on only when the state flips, ORs several backends into one, and builds
 * whichever of D-Bus and the X screen saver extension opens.
 */
#include "platform/desktop/session_lock.h"

#include "platform/desktop/dbus_session_lock.h"
#include "platform/desktop/x11_screen_saver_lock.h"

#include <QStringList>

namespace platform {

void SessionLock::report(bool locked)
{
    if (locked == locked_)
        return;
    locked_ = locked;
    emit lockedChanged(locked);
}

AnySessionLock::AnySessionLock(std::vector<std::unique_ptr<SessionLock>> parts, QObject* parent)
    : SessionLock(parent), parts_(std::move(parts))
{
    for (const auto& part : parts_)
        connect(part.get(), &SessionLock::lockedChanged, this, [this] { update(); });
    // Takes the parts' current state at once, since their signals only report later changes.
    update();
}

AnySessionLock::~AnySessionLock() = default;

QString AnySessionLock::name() const
{
    QStringList names;
    for (const auto& part : parts_)
        names << part->name();
    return names.isEmpty() ? QStringLiteral("none") : names.join(u'+');
}

void AnySessionLock::update()
{
    bool locked = false;
    // Reads every part's recorded state rather than the signal's argument, so one part unlocking
    // leaves the whole locked while another still is.
    for (const auto& part : parts_)
        locked = locked || part->isLocked();
    report(locked);
}

std::unique_ptr<SessionLock> makeSessionLock(QString* message)
{
    std::vector<std::unique_ptr<SessionLock>> parts;
    QStringList missing;
    QString why;
    if (auto dbus = DBusSessionLock::open(&why))
        parts.push_back(std::move(dbus));
    else
        missing << why;
    if (auto x11 = X11ScreenSaverLock::open(&why))
        parts.push_back(std::move(x11));
    else
        missing << why;
    if (message)
        *message = missing.join(u' ');
    if (parts.empty())
        return std::make_unique<NullSessionLock>();
    // A lone backend is returned as it is, with no combining wrapper; `message` still says why the
    // other one failed.
    if (parts.size() == 1)
        return std::move(parts.front());
    return std::make_unique<AnySessionLock>(std::move(parts));
}

} // namespace platform
