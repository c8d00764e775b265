#include "reports/gui/page_view.h"

#include <QImage>
#include <QPainter>

namespace reports {

PageView::PageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PageView::setPage(const QPicture& page, QSize pageSize)
{
    page_ = page;
    pageSize_ = pageSize;
    update();
}

QImage PageView::rendered() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    draw(painter);
    return image;
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter);
}

void PageView::draw(QPainter& painter) const
{
    // Paper stays white in a dark theme too: the page is what will be printed.
    painter.fillRect(rect(), Qt::white);
    if (page_.isNull() || pageSize_.width() <= 0 || pageSize_.height() <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(double(width()) / pageSize_.width(), double(height()) / pageSize_.height());
    painter.drawPicture(0, 0, page_);
}

} // namespace reports
