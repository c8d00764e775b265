/*
 * Prints the first-paint line with the monotonic clock and the process's CPU time, each converted
 * from timespec to fractional milliseconds, and flushes it.
 */
#include "first_paint_report.h"

#include <ctime>

namespace coursewright {

namespace {

double milliseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

void reportFirstPaint(FILE* to)
{
    std::fprintf(to, "first paint: monotonic_ms=%.3f cpu_ms=%.3f\n", milliseconds(CLOCK_MONOTONIC),
                 milliseconds(CLOCK_PROCESS_CPUTIME_ID));
    std::fflush(to);
}

} // namespace coursewright
