/*
 * Renders a heatmap to an image off screen by building a temporary page with a title, a
 * HeatKeyboard, a HeatLegend and a wrapping note, sizing it to its natural size and grabbing it.
 * It uses the same widgets the window shows, so the picture matches the window's drawing. The page
 * and the children parented to it are destroyed on return; only the grabbed image is kept.
 */
#include "typing_stats/gui/heatmap_picture.h"

#include "typing_stats/gui/heat_keyboard.h"
#include "typing_stats/gui/heat_legend.h"

#include <QLabel>
#include <QVBoxLayout>

namespace typing_stats::gui {

QImage drawHeatmapPicture(typing_data::TKeyDataExt& layout, const Heatmap& map, const QString& title,
                          const QString& noFigures, const QString& note, bool dark)
{
    QWidget page;
    // Without it the grab would not paint the palette's window colour behind the widgets.
    page.setAutoFillBackground(true);
    if (dark) {
        // The command line has no desktop theme to follow: the page takes
        // the colours of a dark one itself.
        QPalette colours = page.palette();
        colours.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        colours.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
        colours.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
        page.setPalette(colours);
    }
    auto* column = new QVBoxLayout(&page);
    auto* heading = new QLabel(title, &page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* keyboard = new HeatKeyboard(&layout, dark, &page);
    keyboard->setHeatmap(map);
    // Fixed at its size hint so the column layout neither shrinks nor stretches the keys.
    keyboard->setFixedSize(keyboard->sizeHint());
    column->addWidget(keyboard);
    auto* legend = new HeatLegend(noFigures, &page);
    // An empty map clears the scale, so the legend explains only the neutral swatch.
    if (map.cells.isEmpty())
        legend->clearScale();
    else
        legend->setScale(map.low, map.high, map.measure);
    // The swatch is a key picture the keyboard draws itself with an empty caption, so it looks
    // like the uncoloured keys.
    legend->setNeutralKey(keyboard->GetKeyPic(QString(), 40, 40, typing_data::gui::kmNone, true, 0, 1));
    column->addWidget(legend);
    auto* remark = new QLabel(note, &page);
    remark->setWordWrap(true);
    // Wraps the note at the keyboard's width so it does not widen the page.
    remark->setMaximumWidth(keyboard->width());
    column->addWidget(remark);
    // Sizes the page to its layout before the grab; grabbing earlier would capture the wrong size.
    page.adjustSize();
    return page.grab().toImage();
}

} // namespace typing_stats::gui
