#pragma once
// The heatmap as a picture, for the command line and the tests: a title,
// the keyboard with its heat colours at its natural size, the legend and a
// note under it, in the window's own drawing; dark: on a dark page.
#include "typing_stats/gui/heatmap_model.h"

#include <QImage>

namespace typing_data {
class TKeyDataExt;
}

namespace typing_stats::gui {

QImage drawHeatmapPicture(typing_data::TKeyDataExt& layout, const Heatmap& map, const QString& title,
                          const QString& noFigures, const QString& note, bool dark);

} // namespace typing_stats::gui
