#pragma once
// Tick counts are milliseconds that wrap at 2^32 (about every 49.7 days of
// uptime). Differences are taken in unsigned 32-bit arithmetic, so a span
// that crosses the wrap still comes out right.
#include <QtGlobal>

namespace drill_run {

inline quint32 ticksBetween(quint32 earlier, quint32 later) { return later - earlier; }

} // namespace drill_run
