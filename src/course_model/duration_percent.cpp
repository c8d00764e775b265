#include "course_model/duration_percent.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace course_model {

int storedMinutes(qint64 minutes)
{
    return int(std::clamp<qint64>(minutes, 0, kMaxStoredMinutes));
}

int secondsOfMinutes(qint64 minutes)
{
    // Far beyond any stored value; it only keeps the product in 64 bits.
    constexpr qint64 kLimit = qint64(INT_MAX) / 60;
    return int(std::clamp<qint64>(minutes, -kLimit, kLimit) * 60);
}

int truncatedToInt(long double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp<long double>(std::trunc(value), INT_MIN, INT_MAX));
}

int minutesFromPercent(long double percent, int practiseTime)
{
    // A negative share stays negative: the lesson decides what that means.
    return std::clamp(truncatedToInt(percent * static_cast<long double>(practiseTime) / 100.0L), -kMaxStoredMinutes,
                      kMaxStoredMinutes);
}

int percentFromMinutes(int minutes, int practiseTime)
{
    if (practiseTime <= 0)
        return 100;
    const long double share = static_cast<long double>(minutes) / static_cast<long double>(practiseTime);
    // 0.01 as the extended constant, as the stored percentages were computed.
    return truncatedToInt((share + 0.01L) * 100.0L);
}

} // namespace course_model
