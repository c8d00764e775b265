#pragma once
// "coursewright --preview-sample N --shot FILE [--dark]": the print preview
// window with N simply drawn pages, offscreen and without a printer, grabbed
// into FILE (PNG) as it opens. Prints the window's status text and scale.
//
// The language texts come from the installation folder (KORVALA_ROOT, else
// the program's folder) into the workspace's texts.
#include "harness_grab.h"

#include <QStringList>

class QApplication;

namespace workspace {
class Workspace;
}

namespace coursewright {

bool isPreviewSampleCall(const QStringList& args);
// 0 after writing the picture, 2 for bad options, 1 when it failed.
int runPreviewSample(QApplication& app, const QStringList& args, workspace::Workspace& ws,
                     const PageGrabber& grabber);

} // namespace coursewright
