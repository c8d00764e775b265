#pragma once
// The keyboard state of the X server named by DISPLAY. Only the programs that
// run on a desktop link this library (it needs libxcb); they hand the probe
// to the layout service they install at start:
//   platform::XkbLayoutService layouts(platform::makeX11LayoutProbe());
//   platform::ScopedKeyboardLayouts useLayouts(&layouts);
#include "platform/keyboard/display_layout_probe.h"

#include <memory>

namespace platform {

// The X server named by DISPLAY, or a NoDisplayProbe when DISPLAY is unset.
std::unique_ptr<DisplayLayoutProbe> makeX11LayoutProbe();

} // namespace platform
