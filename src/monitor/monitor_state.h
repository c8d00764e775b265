#pragma once
// The controller's life: starting -> waiting <-> tracking -> ending.
//   waiting   no user is logged on (the tutor runs, or log-on was cancelled)
//   tracking  a user is logged on and keystrokes are observed
#include <QString>

namespace monitor {

enum class MonitorState { Starting, Waiting, Tracking, Ending };

// "starting", "waiting", "tracking", "ending".
QString stateName(MonitorState state);

} // namespace monitor
