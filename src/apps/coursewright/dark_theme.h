#pragma once
// The look of a dark desktop theme, for checking windows in it.
class QApplication;

namespace coursewright {

// What a dark desktop theme gives the program: the Fusion style, which draws
// with the palette alone, and dark window, base and button colours.
void applyDarkTheme(QApplication& app);

} // namespace coursewright
