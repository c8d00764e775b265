#pragma once
// The pages of a report as vector pictures of a fixed size: what the preview
// window shows, prints and saves.
#include <QList>
#include <QPicture>
#include <QSize>

#include <memory>

class QPainter;

namespace reports {

class PagePictures {
public:
    // Without a printer, reports are laid out on a virtual portrait page of
    // 768 x 1014 pixels at 96 pixels per inch, whatever the screen.
    static constexpr QSize kVirtualPage{768, 1014};
    static constexpr int kVirtualPixelsPerInch = 96;

    PagePictures();
    ~PagePictures();
    PagePictures(const PagePictures&) = delete;
    PagePictures& operator=(const PagePictures&) = delete;

    // Drops any pages and starts page 1.
    void Begin(QSize pageSize = kVirtualPage, int pixelsPerInch = kVirtualPixelsPerInch);
    // Closes the current page and starts another.
    void NewPage();
    // The current page's painter; null outside Begin .. Finish.
    QPainter* Canvas();
    // Closes the last page; the pages stay.
    void Finish();
    // Drops every page.
    void Clear();

    bool open() const { return painter_ != nullptr; }
    const QList<QPicture>& Pages() const { return pages_; }
    QSize PageSize() const { return pageSize_; }
    int PixelsPerInch() const { return pixelsPerInch_; }

private:
    void closePage();

    QList<QPicture> pages_;
    std::unique_ptr<QPicture> current_;
    std::unique_ptr<QPainter> painter_;
    QSize pageSize_ = kVirtualPage;
    int pixelsPerInch_ = kVirtualPixelsPerInch;
};

} // namespace reports
