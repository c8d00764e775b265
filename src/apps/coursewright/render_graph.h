#pragma once
// "coursewright --render-graph OUT.png [options]": draws one chart of the
// result pages into a picture and prints how it was laid out, so that the
// chart can be checked without a page around it. It lives here rather than in
// coursewright-cli because drawing text needs QtGui, which the command-line
// program does not link.
//
//   --type bar|line             (bar)
//   --min V --max V --interval V
//   --size WxH                  (400x250)
//   --value CAP:V[:bold]        a section, repeatable
//   --line CAP:BBGGRR:V         a mark line (colour in hexadecimal), repeatable
//   --dark                      the dark mode's ground
//
// Prints "plot LEFT TOP RIGHT BOTTOM", "sections N width W", "lines V ..." and
// "labels L ..." (the y labels).
#include <QStringList>

namespace coursewright {

bool isRenderGraphCall(const QStringList& args);
QString renderGraphUsage();
// 0 after writing the picture, 2 for bad options, 1 when it could not be written.
int runRenderGraph(const QStringList& args);

} // namespace coursewright
