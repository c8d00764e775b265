/*
 * Gives each MonitorState its lowercase name.
 */
#include "monitor/monitor_state.h"

namespace monitor {

QString stateName(MonitorState state)
{
    switch (state) {
    case MonitorState::Starting: return QStringLiteral("starting");
    case MonitorState::Waiting: return QStringLiteral("waiting");
    case MonitorState::Tracking: return QStringLiteral("tracking");
    case MonitorState::Suspended: return QStringLiteral("suspended");
    case MonitorState::Ending: return QStringLiteral("ending");
    }
    // A value outside the enumeration gets an empty name.
    return {};
}

} // namespace monitor
