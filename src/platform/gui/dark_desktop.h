#pragma once
// The look of a dark desktop theme: the Fusion style, which draws with the
// palette alone, and dark window, base and button colours. The program takes
// it for checking its windows the way a user of a dark theme sees them.
#include <QPalette>

class QApplication;
class QStyle;

namespace platform {

// Dark colours in which every disabled text role is dimmer (closer to its
// background) than the enabled one.
QPalette darkDesktopPalette();

// Fusion with check boxes and radio buttons drawn so that their frames stand
// out from a dark window (Fusion's own frame is the window colour darkened,
// which vanishes on a dark base). The caller owns the style.
QStyle* makeDarkDesktopStyle();

// Both, for the whole application.
void applyDarkDesktop(QApplication& app);

} // namespace platform
