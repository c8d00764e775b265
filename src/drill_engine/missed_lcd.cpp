/*
 * Draws the repetition lamps as one row of pictures, the missed picture for the first vMissed
 * lamps and the normal one for the rest. SetTotal and SetPictures resize the control through fit
 * before repainting. SetMissed keeps the size and only renames and repaints, and it does nothing
 * when the count is unchanged.
 */
#include "drill_engine/missed_lcd.h"

#include <QPainter>

namespace drill_engine {

TMissedLcd::TMissedLcd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RepeatLcd"));
    setAutoFillBackground(true);
    fit();
}

void TMissedLcd::SetTotal(int total)
{
    // A negative total counts as no lamps, and fit then sizes the control 0 by 0.
    vTotal = qMax(0, total);
    fit();
    describe();
    update();
}

void TMissedLcd::SetMissed(int missed)
{
    if (vMissed == missed)
        return;
    vMissed = missed;
    describe();
    update();
}

void TMissedLcd::describe()
{
    // What a screen reader says, and what the harness prints.
    setAccessibleName(QStringLiteral("%1 of %2 lit").arg(qBound(0, vMissed, vTotal)).arg(vTotal));
}

void TMissedLcd::SetPictures(const QImage& normal, const QImage& missed)
{
    NormalBmp = normal;
    MissedBmp = missed;
    fit();
    update();
}

void TMissedLcd::setColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

void TMissedLcd::fit()
{
    // The widest picture for every lamp: lighting lamps never grows the control.
    const int width = vTotal * qMax(NormalBmp.width(), MissedBmp.width());
    const int height = qMax(NormalBmp.height(), MissedBmp.height());
    resize(width, vTotal > 0 ? height : 0);
}

void TMissedLcd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    int x = 0;
    for (int i = 0; i < vTotal; ++i) {
        const QImage& picture = i < vMissed ? MissedBmp : NormalBmp;
        p.drawImage(x, 0, picture);
        // Each lamp moves on by its own picture's width.
        x += picture.width();
    }
}

} // namespace drill_engine
