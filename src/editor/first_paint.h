#pragma once
// Work that can wait for the main window's first frame: what the window does
// not need in order to show itself is done once it has been painted, so the
// author sees the courses sooner.
#include <functional>

class QWidget;

namespace editor {

// Calls `then` once, from the event loop, after `window` has been painted for
// the first time (its frame handed to the display). Nothing is called when
// the window goes away before it was painted.
void afterFirstPaint(QWidget& window, std::function<void()> then);

} // namespace editor
