/*
 * Reads the platform clock's current tick count, in milliseconds.
 */
#include "drill_run/ticks.h"

#include "platform/clock.h"
#include "platform/services.h"

namespace drill_run {

quint32 tickNow() { return platform::clock().tickCount(); }

} // namespace drill_run
