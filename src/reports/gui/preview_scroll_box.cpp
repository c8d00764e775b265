#include "reports/gui/preview_scroll_box.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace reports {

PreviewScrollBox::PreviewScrollBox(QWidget* parent) : QScrollArea(parent)
{
    // The vertical bar always takes its room: a bar that came and went with
    // the page's height would change the width that "fit width" fills, and
    // the layout could swing between the two.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
}

void PreviewScrollBox::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // One notch is 120; finer wheels send parts of it.
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - delta * kWheelStep / 120);
    event->accept();
}

void PreviewScrollBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    emit clientResized();
}

} // namespace reports
