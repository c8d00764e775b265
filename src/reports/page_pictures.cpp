#include "reports/page_pictures.h"

#include <QPainter>

namespace reports {

PagePictures::PagePictures() = default;
PagePictures::~PagePictures() { Clear(); }

void PagePictures::Begin(QSize pageSize, int pixelsPerInch)
{
    Clear();
    // A page needs an area and fonts a resolution; anything else would divide by zero later.
    pageSize_ = pageSize.isValid() && !pageSize.isEmpty() ? pageSize : kVirtualPage;
    pixelsPerInch_ = pixelsPerInch > 0 ? pixelsPerInch : kVirtualPixelsPerInch;
    NewPage();
}

void PagePictures::NewPage()
{
    closePage();
    current_ = std::make_unique<QPicture>();
    // The bounding rectangle is the whole page, however little is drawn on it.
    current_->setBoundingRect(QRect(QPoint(0, 0), pageSize_));
    painter_ = std::make_unique<QPainter>(current_.get());
}

QPainter* PagePictures::Canvas() { return painter_.get(); }

void PagePictures::Finish() { closePage(); }

void PagePictures::Clear()
{
    closePage();
    pages_.clear();
}

void PagePictures::closePage()
{
    if (!current_)
        return;
    painter_->end();
    painter_.reset();
    // A painter on a picture resets the bounding rectangle to what was drawn.
    current_->setBoundingRect(QRect(QPoint(0, 0), pageSize_));
    pages_.append(*current_);
    current_.reset();
}

} // namespace reports
