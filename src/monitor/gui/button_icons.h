#pragma once
// The widget's button pictures and the tray icon's three states, drawn in
// code so that no artwork has to ship.
#include <QIcon>

namespace monitor::gui {

enum class ButtonPicture { Pause, Training, Settings, Minimise };

QIcon buttonIcon(ButtonPicture picture);
// 1 normal, 2 active (typing), 3 disabled.
QIcon trayStateIcon(int state);

} // namespace monitor::gui
