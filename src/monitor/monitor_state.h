#pragma once
// The controller's life: starting -> waiting <-> tracking -> ending.
//   waiting   no user is logged on (the tutor runs, or log-on was cancelled)
//   tracking  a user is logged on and keystrokes are observed
//   suspended a user is logged on but nothing is observed: the settings
//             window is open (a log-off still stores and releases the user)
#include <QString>

namespace monitor {

enum class MonitorState { Starting, Waiting, Tracking, Suspended, Ending };

// "starting", "waiting", "tracking", "suspended", "ending".
QString stateName(MonitorState state);

} // namespace monitor
