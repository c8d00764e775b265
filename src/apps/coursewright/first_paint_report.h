#pragma once
// The line --exit-after-first-paint prints when the main window has been
// painted:
//
//   first paint: monotonic_ms=M cpu_ms=C
//
// M is CLOCK_MONOTONIC in milliseconds (the same clock a measuring script
// reads before it starts the program: the difference is the wall time to the
// first frame), C the CPU time of the whole process so far, every thread.
#include <cstdio>

namespace coursewright {

void reportFirstPaint(FILE* to);

} // namespace coursewright
