#pragma once
// Which Qt platform a program runs on when the user named none. A run that
// only renders (a screenshot, a harness run) needs no display and takes the
// offscreen platform; Qt itself would abort when DISPLAY is unset.
#include <QStringList>

namespace platform {

// True when QT_QPA_PLATFORM or "-platform" names a platform, or DISPLAY or
// WAYLAND_DISPLAY names a display server. `arguments` are the program's own,
// read before the application object exists.
bool platformOrDisplayNamed(const QStringList& arguments);

// Chooses the offscreen platform unless platformOrDisplayNamed(). Before the
// application object.
void useOffscreenWithoutDisplay(const QStringList& arguments);

// The offscreen platform warns about every window feature it lacks (masks,
// opacity, raising), once per call, which buries a harness run's own output.
// Drops those notices and passes every other message on. Call after the
// platform is chosen, in a run that renders offscreen.
void quietOffscreenNotices();

// The program's arguments from main's argc/argv, for the two functions above.
QStringList programArguments(int argc, char** argv);

} // namespace platform
