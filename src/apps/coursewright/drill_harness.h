#pragma once
// The drill harness: "coursewright --drill L.E.D | --line ... | --book"
// runs one page of the drill engine in an offscreen book window on a fake
// clock, fed by a key script, and prints what happened (see
// harnessUsage()). Later drills are tested through it.
#include "drill_harness_options.h"
#include "harness_grab.h"

#include <QStringList>

namespace workspace {
class Workspace;
}

namespace coursewright {

// The exit code: 0 after a run (whatever the page's close code), 2 for bad
// options, 1 when the run could not start.
int runDrillHarness(const QStringList& args, workspace::Workspace& ws, const PageGrabber& grabber);

} // namespace coursewright
