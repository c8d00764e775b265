#pragma once
// The pictures of the editor's commands (tool bar and menus), drawn in code
// in the colours of a palette: the lines in its button-text colour, small
// touches of colour where they help. The disabled picture is drawn in the
// palette's disabled text colour with the touches faded towards the button
// face, so that an unavailable command always looks quieter than an
// available one, in a light theme and a dark one alike.
#include <QIcon>

class QPalette;

namespace editor {

enum class ToolIcon { New, Save, Reload, Preview, MoveUp, MoveDown, RunTutor, Keyboard, Settings, Delete, Find };

// The icon of a command for a palette, at the sizes tool bars and menus use.
QIcon toolIcon(ToolIcon which, const QPalette& palette);

} // namespace editor
