#pragma once
// A report surface that keeps the pages in a PagePictures the caller owns:
// the virtual page without a printer, nothing shown. The command line and
// the tests draw reports on it and use the pages afterwards.
#include "reports/page_pictures.h"
#include "reports/report_surface.h"

namespace reports {

class PictureSurface : public ReportSurface {
public:
    explicit PictureSurface(PagePictures& pages) : pages_(pages) {}

    void SetTitle(const QString& title) override { title_ = title; }
    void BeginDoc() override { pages_.Begin(); }
    void NewPage() override { pages_.NewPage(); }
    QPainter* GetCanvas() override { return pages_.Canvas(); }
    QSize PageSize() const override { return pages_.PageSize(); }
    int PixelsPerInch() const override { return pages_.PixelsPerInch(); }
    void EndDoc() override { pages_.Finish(); }
    void AbortDoc() override { pages_.Clear(); }

    QString title() const { return title_; }

private:
    PagePictures& pages_;
    QString title_;
};

} // namespace reports
