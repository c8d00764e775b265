#include "course_model/duration_percent.h"

#include <cmath>

namespace course_model {

int minutesFromPercent(long double percent, int practiseTime)
{
    return int(std::trunc(percent * static_cast<long double>(practiseTime) / 100.0L));
}

int percentFromMinutes(int minutes, int practiseTime)
{
    if (practiseTime <= 0)
        return 100;
    const long double share = static_cast<long double>(minutes) / static_cast<long double>(practiseTime);
    // 0.01 as the extended constant, as the stored percentages were computed.
    return int(std::trunc((share + 0.01L) * 100.0L));
}

} // namespace course_model
