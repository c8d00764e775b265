#pragma once
// "coursewright --render-keyboard KBD OUT.png ...": draws a layout with the
// on-screen keyboard, marks applied, into a PNG, so that a key's colour can be
// checked from a shell (key coordinates: "coursewright-cli inspect kbd").
// KBD is a path, or the name of a layout in the installation's keyboards folder.
#include <QStringList>

namespace workspace {
class Workspace;
}

namespace coursewright {

bool isRenderKeyboardCall(const QStringList& args);
QString renderKeyboardUsage();
// 0 when the picture was written; 2 for bad options; 1 when the layout
// cannot be loaded or the picture cannot be written. The key names and the
// one-colour switch go into the workspace's texts and settings.
int runRenderKeyboard(const QStringList& args, workspace::Workspace& ws);

} // namespace coursewright
