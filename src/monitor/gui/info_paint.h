#pragma once
// What the speed widget paints on its 204 x 204 paint area, from the
// controller's paint state: the dial background (drawn here, not loaded from
// pictures, with the English labels when the artwork is English), the
// needle, the dial value, the day's figures and the word line, or the
// inactive look.
#include "monitor/monitor_view.h"

class QPainter;

namespace monitor::gui {

// The window's background, of any size.
void paintPanel(QPainter& painter, const QSize& size);
void paintDialBackground(QPainter& painter, bool englishArtwork);
void paintInactiveOverlay(QPainter& painter);
void paintInfo(QPainter& painter, const WidgetPaintState& state);

} // namespace monitor::gui
