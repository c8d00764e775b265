/*
 * HeatKeyboard paints a heatmap on top of the base keyboard. setHeatmap stores a copy of the map
 * and schedules a repaint. paintEvent lets TKeyboard draw every key first, then covers the face of
 * each cell's key, as faceRect computes it, with the cell's colour, caption and figure.
 * heightForWidth scales the natural size so the keys keep their proportions.
 */
#include "typing_stats/gui/heat_keyboard.h"

#include "typing_stats/gui/heat_scale.h"
#include "typing_data/gui/key_painter.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace typing_stats::gui {

HeatKeyboard::HeatKeyboard(typing_data::TKeyDataExt* layout, bool dark, QWidget* parent)
    : TKeyboard(layout, parent, dark)
{
    // Finger colours would compete with the heat colours.
    OneColor = true;
    EnableKeyPress = false;
    ActivateAll();
}

void HeatKeyboard::setHeatmap(const Heatmap& map)
{
    // The map is copied, so the caller's map may change afterwards; update() queues the repaint.
    map_ = map;
    update();
}

int HeatKeyboard::heightForWidth(int width) const
{
    const QSize natural = sizeHint();
    if (natural.width() <= 0)
        return natural.height();
    // With a natural size of 600 × 200, a width of 900 gives a height of 300; a natural width of 0
    // falls back to the natural height.
    return int(std::lround(double(natural.height()) * width / natural.width()));
}

QRect HeatKeyboard::faceRect(const typing_data::TKeyInfoExt& key) const
{
    const QRect outer = keyRect(key);
    // A key without size is coloured over its whole rectangle.
    if (key.Width <= 0 || key.Height <= 0)
        return outer;
    // keyFace works in the key's own units and is scaled to the drawn size: Width 40 drawn 60 wide
    // gives a factor of 1.5, so a face inset of 2 becomes 3 pixels.
    const QRect face = typing_data::gui::keyFace(key.Width, key.Height);
    const double sx = double(outer.width()) / key.Width;
    const double sy = double(outer.height()) / key.Height;
    return QRect(outer.left() + int(std::lround(face.left() * sx)), outer.top() + int(std::lround(face.top() * sy)),
                 int(std::lround(face.width() * sx)), int(std::lround(face.height() * sy)));
}

QString HeatKeyboard::captionOf(const typing_data::TKeyInfoExt& key)
{
    // Single-character captions are upper-cased; longer ones such as key names are kept.
    const QString caption = key.getCaption(0);
    // Letter keys carry their capital, as printed keyboards do.
    return caption.size() == 1 ? caption.toUpper() : caption;
}

QString HeatKeyboard::figureOf(const HeatCell& cell, HeatMeasure measure)
{
    // Mean times show as whole numbers without a unit; percentages keep one decimal below 10: 7.4
    // gives "7.4%" and 42.6 gives "43%".
    if (measure == HeatMeasure::MeanTime)
        return QString::number(std::lround(cell.value));
    return QString::number(cell.value, 'f', cell.value < 10 ? 1 : 0) + u'%';
}

void HeatKeyboard::paintEvent(QPaintEvent* event)
{
    TKeyboard::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const HeatCell& cell : map_.cells) {
        const QRect face = faceRect(*cell.key);
        // Cells whose face is empty, lies outside the area being repainted or belongs to a hidden
        // key are skipped.
        if (face.isEmpty() || !event->rect().intersects(face) || (cell.key->Hidden))
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(cell.colour);
        painter.drawRoundedRect(face, 3, 3);
        painter.setPen(captionColourOn(cell.colour));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        // The caption is 42% of the face height, at least 8 pixels: a 40-pixel face gives 16.
        font.setPixelSize(std::max(8, int(face.height() * 0.42)));
        painter.setFont(font);
        // The upper three fifths hold the caption; the figure goes in the rest.
        const QRect upper(face.left(), face.top(), face.width(), face.height() * 3 / 5);
        painter.drawText(upper, Qt::AlignCenter, captionOf(*cell.key));
        font.setBold(false);
        // The figure is 28% of the face height, at least 7 pixels: a 40-pixel face gives 11.
        font.setPixelSize(std::max(7, int(face.height() * 0.28)));
        painter.setFont(font);
        const QRect lower(face.left(), upper.bottom(), face.width(), face.bottom() - upper.bottom());
        painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, figureOf(cell, map_.measure));
    }
}

} // namespace typing_stats::gui
