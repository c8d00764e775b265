#pragma once
// The programs' own icons, drawn in code at every size a desktop asks for:
// Coursewright is a key cap in front of a course page with a pen across it,
// Strikewise (tallyhawk) a key cap whose face carries a speed gauge over a
// row of tally marks.
#include <QIcon>

namespace toolbox {

enum class ProgramIcon { Coursewright, Tallyhawk };

QIcon programIcon(ProgramIcon which);

// One size of it, for a window's title bar or an About box.
QPixmap programPixmap(ProgramIcon which, int size);

// The same drawing as a scalable SVG document, for the desktop's icon theme.
QByteArray programIconSvg(ProgramIcon which);

} // namespace toolbox
