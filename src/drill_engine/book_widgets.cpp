/*
 * Implements the hand-drawn controls. Each setter stores its value and calls update(), and
 * paintEvent draws from those fields plus the widget's enabled, pressed and hover state.
 */
#include "drill_engine/book_widgets.h"

#include "drill_engine/look.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace drill_engine {

TSpeedButton2::TSpeedButton2(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(look::buttonFont());
    setCursor(Qt::PointingHandCursor);
}

void TSpeedButton2::setNormalColor(const QColor& color)
{
    normalColor_ = color;
    update();
}

void TSpeedButton2::setHoverColor(const QColor& color)
{
    hoverColor_ = color;
    update();
}

void TSpeedButton2::setDisabledColor(const QColor& color)
{
    disabledColor_ = color;
    update();
}

void TSpeedButton2::setUnderlined(bool on)
{
    underlined_ = on;
    update();
}

void TSpeedButton2::setMargin(int margin)
{
    margin_ = margin;
    update();
}

void TSpeedButton2::setFramed(bool framed)
{
    framed_ = framed;
    update();
}

void TSpeedButton2::setFillColor(const QColor& color)
{
    fill_ = color;
    update();
}

void TSpeedButton2::setDarkDrawing(bool dark)
{
    dark_ = dark;
    update();
}

QSize TSpeedButton2::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The hint is the caption's width plus 24 and the font height plus 12. A 60-pixel caption in a
    // 16-pixel-high font asks for 84 x 28.
    return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 12};
}

void TSpeedButton2::enterEvent(QEnterEvent*)
{
    hover_ = true;
    update();
}

void TSpeedButton2::leaveEvent(QEvent*)
{
    hover_ = false;
    update();
}

void TSpeedButton2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by 1.5 pixels so that the 1.2-pixel frame pen and its antialiasing stay
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    if (framed_) {
        QPainterPath path;
        path.addRoundedRect(box, 8, 8);
        // An invalid fill colour falls back to the light or dark default face. Pressing darkens
        // the face, and hovering while enabled lightens it, more strongly on the dark face.
        QColor face = fill_.isValid() ? fill_ : (dark_ ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xF4, 0xF4, 0xF4));
        if (isDown())
            face = face.darker(112);
        else if (hover_ && isEnabled())
            face = face.lighter(dark_ ? 130 : 103);
        painter.fillPath(path, face);
        painter.setPen(QPen(dark_ ? QColor(0x60, 0x60, 0x60) : QColor(0xB8, 0xB8, 0xB8), 1.2));
        painter.drawPath(path);
    } else if (fill_.isValid()) {
        painter.fillRect(rect(), fill_);
    }
    QColor ink = normalColor_;
    // Disabled ink wins over hover, and an unset hover colour keeps the normal ink.
    if (!isEnabled())
        ink = disabledColor_;
    else if (hover_ && hoverColor_.isValid())
        ink = hoverColor_;
    QFont f = font();
    f.setUnderline(underlined_ && isEnabled());
    painter.setFont(f);
    painter.setPen(ink);
    // A margin of zero or more gives a left-aligned single line. Any negative margin, such as the
    // default -1, centres the caption and word-wraps it.
    if (margin_ >= 0)
        painter.drawText(rect().adjusted(margin_, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    else
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
}

TImageBox::TImageBox(QWidget* parent) : QWidget(parent) {}

void TImageBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void TImageBox::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TImageBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Stretching scales the picture to the box; otherwise it keeps its own size at the top-left
    // corner and is clipped by the box.
    if (stretch_)
        painter.drawPixmap(rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

TShapeBox::TShapeBox(QWidget* parent) : QWidget(parent) {}

void TShapeBox::setBrushColor(const QColor& color)
{
    brush_ = color;
    update();
}

void TShapeBox::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), brush_);
}

TPieGauge::TPieGauge(QWidget* parent) : QWidget(parent) {}

void TPieGauge::setMaximum(int maximum)
{
    // A negative maximum clamps to 0, which paintEvent draws as an empty circle.
    maximum_ = qMax(0, maximum);
    update();
}

void TPieGauge::setValue(int value)
{
    value_ = value;
    update();
}

void TPieGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
    if (maximum_ <= 0 || value_ <= 0)
        return;
    // Qt angles are in sixteenths of a degree, so the pie starts at twelve o'clock and the
    // negative span runs clockwise. A value of 25 of 100 gives part 0.25 and a span of -1440, a
    // quarter circle. Values above the maximum are capped at a full circle.
    const double part = qMin(1.0, double(value_) / maximum_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x90, 0xD9));
    painter.drawPie(box, 90 * 16, -qRound(part * 360 * 16));
}

bool isGraphicControl(const QWidget* widget)
{
    // qobject_cast also accepts subclasses of these types, so any widget derived from QLabel
    // counts as well.
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const TImageBox*>(widget) ||
           qobject_cast<const TShapeBox*>(widget) || qobject_cast<const TSpeedButton2*>(widget) ||
           qobject_cast<const TPieGauge*>(widget);
}

} // namespace drill_engine
