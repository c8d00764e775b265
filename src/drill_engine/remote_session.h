#pragma once
// Whether the program runs in a remote session (SSH with X forwarding, or a
// remote desktop such as xrdp or a VNC session). Drills then drop their
// shading pictures, which cost much to send over the wire.
#include <QProcessEnvironment>

namespace drill_engine {

// True when the environment shows a remote session.
bool remoteSessionIn(const QProcessEnvironment& environment);

// The program-wide flag: set from the process environment when the book
// window is created, read by drills.
bool RemoteDesktop();
void setRemoteDesktop(bool remote);

} // namespace drill_engine
