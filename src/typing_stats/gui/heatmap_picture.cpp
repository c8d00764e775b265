#include "typing_stats/gui/heatmap_picture.h"

#include "typing_stats/gui/heat_keyboard.h"
#include "typing_stats/gui/heat_legend.h"

#include <QLabel>
#include <QVBoxLayout>

namespace typing_stats::gui {

QImage drawHeatmapPicture(typing_data::TKeyDataExt& layout, const Heatmap& map, const QString& title,
                          const QString& noFigures, bool dark)
{
    QWidget page;
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    auto* heading = new QLabel(title, &page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* keyboard = new HeatKeyboard(&layout, dark, &page);
    keyboard->setHeatmap(map);
    keyboard->setFixedSize(keyboard->sizeHint());
    column->addWidget(keyboard);
    auto* legend = new HeatLegend(noFigures, &page);
    legend->setScale(map.low, map.high, map.measure);
    column->addWidget(legend);
    page.adjustSize();
    return page.grab().toImage();
}

} // namespace typing_stats::gui
