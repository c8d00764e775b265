#include "reports/gui/page_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace reports {

PageView::PageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PageView::setPage(const QPicture& page, QSize pageSize)
{
    page_ = page;
    pageSize_ = pageSize;
    update();
}

QImage PageView::rendered() const { return renderedArea(rect()); }

QImage PageView::renderedArea(const QRect& area) const
{
    QImage image(area.size(), QImage::Format_RGB32);
    // Paper stays white in a dark theme too: the page is what will be printed.
    image.fill(Qt::white);
    if (page_.isNull() || pageSize_.width() <= 0 || pageSize_.height() <= 0 || area.isEmpty())
        return image;
    // A painter of its own: the picture plays back from the state it was
    // recorded in (black pen, no brush), not from whatever a widget painter
    // carries, and the widget's painter only copies the result.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(-area.topLeft());
    painter.scale(double(width()) / pageSize_.width(), double(height()) / pageSize_.height());
    painter.drawPicture(0, 0, page_);
    return image;
}

void PageView::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect() & rect();
    QPainter painter(this);
    painter.drawImage(area.topLeft(), renderedArea(area));
}

} // namespace reports
