#pragma once
// CPU time and medians for the benchmarks that time their own passes: CPU
// time, not wall time, so that other work on the machine does not count.
#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

// Milliseconds of CPU the whole process has used so far.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace bench
