#pragma once
// "coursewright --render-icons DIR": writes both programs' icons as the
// desktop's icon theme wants them (a scalable SVG and 48 and 256 pixel PNGs),
// named after the programs' desktop IDs. The build makes the installed icons
// with it, so they are always the pictures the windows show.
#include <QStringList>

namespace coursewright {

bool isRenderIconsCall(const QStringList& args);
QString renderIconsUsage();
// 0 when every file was written, 1 when one could not be, 2 for bad options.
int runRenderIcons(const QStringList& args);

} // namespace coursewright
