#include "platform/clock.h"

#include <cmath>
#include <ctime>

namespace platform {

namespace {
const QDate kDayZero(1899, 12, 30);
}

quint32 SystemClock::tickCount() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const quint64 ms = static_cast<quint64>(ts.tv_sec) * 1000u + static_cast<quint64>(ts.tv_nsec) / 1000000u;
    return static_cast<quint32>(ms);  // wraps like the Windows tick count
}

SystemClock::SystemClock()
    : SystemClock([] { return QDateTime::currentMSecsSinceEpoch(); },
                  [](qint64 utcMs) { return QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc(); })
{
}

SystemClock::SystemClock(UtcSource utc, OffsetSource offset)
    : utc_(std::move(utc)), offset_(std::move(offset))
{
}

double SystemClock::now() const
{
    const qint64 utc = utc_();
    // Floor division: a minute before 1970 is still one minute.
    const qint64 minute = utc >= 0 ? utc / 60000 : (utc - 59999) / 60000;
    int offset;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (minute != offsetMinute_) {
            offsetSeconds_ = offset_(utc);
            offsetMinute_ = minute;
        }
        offset = offsetSeconds_;
    }
    // The local wall-clock reading, held in a UTC date-time so that no zone
    // rules are consulted again.
    return toDayNumber(QDateTime::fromMSecsSinceEpoch(utc + qint64(offset) * 1000, Qt::UTC));
}

double toDayNumber(const QDateTime& localTime)
{
    const qint64 days = kDayZero.daysTo(localTime.date());
    const double fraction = localTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day zero the fraction still counts forward from midnight, as the
    // stored format does (-1.25 is 29 December 1899, 06:00).
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDayNumber(double dayNumber)
{
    // A stored real can hold anything: only the calendar's own range (years
    // 1 to 9999) becomes a date; beyond it the day count would not even fit
    // a 64-bit integer.
    if (!(dayNumber > kFirstDayNumber && dayNumber < kEndDayNumber))
        return {};
    const double whole = dayNumber >= 0 ? std::floor(dayNumber) : std::ceil(dayNumber);
    const double fraction = std::abs(dayNumber - whole);
    const QDate date = kDayZero.addDays(static_cast<qint64>(whole));
    const int ms = static_cast<int>(std::llround(fraction * 86400000.0));
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

} // namespace platform
