/*
 * Paints the WordTris column as an opaque widget: the setters store state and schedule a repaint,
 * and paintEvent hands its painter to paintBoard, which other callers can also use to draw the
 * column elsewhere. paintBoard fills the background, draws every row through paintRow, then lays
 * the dotted rails, the two walls and the floor on top.
 */
#include "drill_engine/wordtris_board.h"

#include "drill_engine/look.h"
#include "drill_engine/win_color.h"

#include <QLinearGradient>
#include <QPainter>

namespace drill_engine {

namespace {

constexpr quint32 kTypedColor = 0x306E54;   // $BBGGRR
constexpr int kTextLeft = 18, kTextTop = 3;

QColor activeTop(bool dark) { return dark ? QColor(0x2F, 0x5F, 0xB0) : QColor(0x4A, 0x8C, 0xF0); }
QColor activeBottom(bool dark) { return dark ? QColor(0x1C, 0x3C, 0x78) : QColor(0x1F, 0x5C, 0xC8); }
QColor inactiveFace(bool dark) { return dark ? QColor(0x3A, 0x3D, 0x42) : QColor(0xD9, 0xDC, 0xE1); }
QColor inactiveText(bool dark) { return dark ? QColor(0xA8, 0xAC, 0xB2) : QColor(0x70, 0x74, 0x7A); }
QColor wallColor(bool dark) { return dark ? QColor(0x55, 0x5A, 0x63) : QColor(0x9A, 0xA3, 0xAF); }
QColor wallEdge(bool dark) { return dark ? QColor(0x78, 0x7E, 0x88) : QColor(0x6B, 0x74, 0x80); }

} // namespace

WordTrisBoard::WordTrisBoard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WordTrisBoard"));
    resize(kWidth, kHeight);
    // Opaque paint is allowed because paintBoard fills the whole widget rect each time.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WordTrisBoard::setRows(const std::array<QString, drill_run::wordtris::kRows>& rows, int activeRow, int split,
                            bool confirming)
{
    rows_ = rows;
    activeRow_ = activeRow;
    split_ = split;
    confirming_ = confirming;
    update();
}

void WordTrisBoard::setDark(bool dark)
{
    dark_ = dark;
    update();
}

void WordTrisBoard::setBackground(const QColor& color)
{
    background_ = color;
    update();
}

QFont WordTrisBoard::rowFont(const QString& text) const
{
    return look::gameWordFont(drill_run::wordtris::isDevanagari(text), look::pixelsOfPoints(14));
}

void WordTrisBoard::paintRow(QPainter& painter, int index) const
{
    const QRect cell(kWall, index * kRowHeight, kRowWidth, kRowHeight);
    const QString& text = rows_[size_t(index)];
    // activeRow_ is 1-based with 0 for none, so index 0 is active when activeRow_ is 1.
    const bool active = index + 1 == activeRow_;
    if (!active && text.isEmpty()) {
        painter.fillRect(cell, background_);
        return;
    }
    // Filled blocks get the background first too, as their rounded corners leave it visible.
    painter.fillRect(cell, background_);
    const QRect block = cell.adjusted(1, 1, -1, -1);
    if (active) {
        QLinearGradient g(block.topLeft(), block.bottomLeft());
        g.setColorAt(0, activeTop(dark_));
        g.setColorAt(1, activeBottom(dark_));
        painter.setPen(Qt::NoPen);
        painter.setBrush(g);
        painter.drawRoundedRect(block, 4, 4);
    } else {
        painter.setPen(QPen(inactiveText(dark_), 1));
        painter.setBrush(inactiveFace(dark_));
        // The half-pixel inset keeps the one-pixel outline sharp and inside the block.
        painter.drawRoundedRect(QRectF(block).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    painter.save();
    // One line, clipped to the block: a long word never spills into the next row.
    painter.setClipRect(block);
    painter.setFont(rowFont(text));
    const QFontMetrics metrics(painter.font());
    const int baseline = cell.top() + kTextTop + metrics.ascent();
    const int x = cell.left() + kTextLeft;
    if (active) {
        // split_ is 1-based: e.g. split 3 on "house" draws "ho" in the typed colour and "use" in
        // white, starting where the advance of "ho" ends; split 1 draws the whole word white.
        const QString typed = text.left(split_ - 1);
        const QString rest = text.mid(split_ - 1);
        // While confirming, the typed part turns white as well.
        painter.setPen(confirming_ ? QColor(Qt::white) : (dark_ ? QColor(0x9C, 0xE0, 0x8A) : winColor(kTypedColor)));
        painter.drawText(x, baseline, typed);
        painter.setPen(Qt::white);
        painter.drawText(x + metrics.horizontalAdvance(typed), baseline, rest);
    } else {
        painter.setPen(inactiveText(dark_));
        painter.drawText(x, baseline, text);
    }
    // Restoring drops the clip so later rows and the walls are drawn unclipped.
    painter.restore();
}

void WordTrisBoard::paintBoard(QPainter& painter) const
{
    painter.fillRect(QRect(0, 0, kWidth, kHeight), background_);
    for (int i = 0; i < drill_run::wordtris::kRows; ++i)
        paintRow(painter, i);
    // Thin rails above the walls show the column's width from the top.
    painter.setPen(QPen(wallColor(dark_), 1, Qt::DotLine));
    // The rails stand one pixel outside each side of the row area and run from the top down to
    // kWallTop, where the solid walls begin.
    painter.drawLine(kWall - 1, 0, kWall - 1, kWallTop);
    painter.drawLine(kWall + kRowWidth, 0, kWall + kRowWidth, kWallTop);
    painter.setPen(QPen(wallEdge(dark_), 1));
    painter.setBrush(wallColor(dark_));
    // The floor takes the extra row that kHeight adds below the rows.
    const int floorTop = drill_run::wordtris::kRows * kRowHeight;
    painter.drawRect(QRect(0, kWallTop, kWall - 1, kHeight - kWallTop - 1));
    painter.drawRect(QRect(kWall + kRowWidth, kWallTop, kWall - 1, kHeight - kWallTop - 1));
    painter.drawRect(QRect(kWall, floorTop, kRowWidth - 1, kRowHeight - 1));
}

void WordTrisBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBoard(painter);
}

} // namespace drill_engine
