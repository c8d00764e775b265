#pragma once
// "coursewright --statistics USER [--shot FILE] [--tab NAME] [--dark]": the
// learner's statistics window for the tutor's own results (results,
// difficult keys and word ring of USER). With --shot it opens offscreen on
// the tab (heatmap, pairs, trend, words, results; heatmap when none is
// named), is grabbed into FILE (PNG) and closed; without, it stays open
// until closed.
//
// The installation folder is KORVALA_ROOT's, else the program's folder.
#include "harness_grab.h"

#include <QStringList>

class QApplication;

namespace workspace {
class Workspace;
}

namespace coursewright {

bool isStatisticsCall(const QStringList& args);
// Whether the call only grabs (no display needed).
bool isStatisticsShot(const QStringList& args);
QString statisticsUsage();
// 0 after the grab or when the window was closed, 2 for bad options, 1
// when the user's figures could not be read or the picture not written.
int runStatistics(QApplication& app, const QStringList& args, workspace::Workspace& ws, const PageGrabber& grabber);

} // namespace coursewright
