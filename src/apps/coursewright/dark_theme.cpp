/*
 * Gives the application the dark desktop look by handing it to the platform's dark desktop setup.
 */
#include "dark_theme.h"

#include "platform/gui/dark_desktop.h"

namespace coursewright {

void applyDarkTheme(QApplication& app) { platform::applyDarkDesktop(app); }

} // namespace coursewright
