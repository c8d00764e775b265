#pragma once
// What the print preview holds apart from its window: the pages, which one is
// shown, the scale, whether a printer is used, and the texts and states the
// window shows for them. Tests drive it without a window.
#include "reports/page_pictures.h"

#include <QRect>
#include <QString>

namespace platform::print {
class Printers;
}
namespace settings {
class TLocalize;
}

namespace reports {

class PreviewDocument {
public:
    // texts: the language texts of the page status and the scale list.
    PreviewDocument(platform::print::Printers& printers, const settings::TLocalize& texts);

    // Starts a document of one empty page. A printer is used when printing is
    // not disabled and the system lists one: the pages then take its page
    // size and resolution. Otherwise the virtual page of 768 x 1014 pixels at
    // 96 ppi, whatever the screen.
    void BeginDoc(bool printerDisabled);
    void NewPage();
    // The current page's painter; null when no document is open.
    QPainter* Canvas() { return pages_.Canvas(); }
    // Closes the last page and goes to page 1.
    void EndDoc();
    // Drops the document and its pages.
    void AbortDoc();
    // Between BeginDoc and EndDoc / AbortDoc.
    bool isOpen() const { return pages_.open(); }

    // Shows page `index` (from 0) when it exists; false otherwise.
    bool SetPageNumber(int index);
    int pageNumber() const { return pageIndex_; }
    int pageCount() const { return int(pages_.Pages().size()); }
    // The status bar's page text, e.g. "Page 2 / 3"; empty without pages.
    QString pageStatus() const;
    bool prevEnabled() const { return pageIndex_ > 0; }
    bool nextEnabled() const { return pageIndex_ < pageCount() - 1; }

    // Takes a scale code (fit width, whole page or a percentage); values that
    // usableScale() ignores leave the scale as it was. False then.
    bool SetShowScale(int showScale);
    // A text of the scale list or a typed one; false when it is ignored.
    bool setScaleText(const QString& text);
    int showScale() const { return showScale_; }
    // The scale list's entries and the codes they stand for.
    QStringList scaleItems() const;
    static int scaleOfItem(int index);
    // The list entry for the current scale, -1 for a typed percentage.
    int scaleItemIndex() const;
    // The page panel in a client area of that size on a screen of that resolution.
    QRect panelRect(QSize client, int screenPpi) const;

    void SetTitle(const QString& title) { title_ = title; }
    QString title() const { return title_; }
    bool usePrinter() const { return usePrinter_; }
    const PagePictures& pages() const { return pages_; }

private:
    platform::print::Printers& printers_;
    const settings::TLocalize& texts_;
    PagePictures pages_;
    int pageIndex_ = 0;
    int showScale_ = -3;
    bool usePrinter_ = false;
    QString title_;
};

} // namespace reports
