/*
 * Keeps the lock as a flag and the user's pause as a start tick plus a length. Every
 * remaining-time query is computed from the clock's current tick.
 */
#include "monitor/privacy_pause.h"

#include "platform/clock.h"

namespace monitor {

void PrivacyPause::pauseFor(quint32 ms)
{
    // pauseFor(0) switches the user's pause off.
    userPause_ = ms > 0;
    start_ = clock_.tickCount();
    length_ = ms;
}

// Example: a start of 1000 and a length of 900000 end the pause at tick 901000, where the
// difference stops being below the length.
bool PrivacyPause::userPaused() const
{
    // The difference of two tick counts is right across their wrap-around.
    return userPause_ && quint32(clock_.tickCount() - start_) < length_;
}

quint32 PrivacyPause::remainingMs() const
{
    return userPaused() ? length_ - quint32(clock_.tickCount() - start_) : 0;
}

double PrivacyPause::endsAt() const
{
    const quint32 left = remainingMs();
    // Milliseconds become days by dividing by 86,400,000, so 900,000 ms adds about 0.0104.
    return left ? clock_.now() + left / 86400000.0 : 0.0;
}

QString PrivacyPause::statusName() const
{
    const bool user = userPaused();
    if (locked_ && user)
        return QStringLiteral("locked+user");
    if (locked_)
        return QStringLiteral("locked");
    return user ? QStringLiteral("user") : QStringLiteral("no");
}

} // namespace monitor
