/*
 * Holds the preview's state apart from any window. BeginDoc picks either the printer's default
 * page or the virtual page and opens the PagePictures. NewPage, EndDoc and AbortDoc pass on to it,
 * and BeginDoc, EndDoc and AbortDoc each reset the shown page to the first. The scale is one int
 * code: fit width, whole page or a percentage. List entries map to codes by their position through
 * scaleOfItem, while typed texts go through scaleFromText and usableScale. panelRect passes that
 * code, with the page size and both resolutions, to pagePanelRect.
 */
#include "reports/gui/preview_document.h"

#include "platform/print/printers.h"
#include "reports/gui/preview_layout.h"
#include "settings/localize.h"

#include <QStringList>

namespace reports {

namespace {

// The percentages of the scale list after its two fitting entries.
constexpr int kListedPercents[] = {200, 100, 75, 50};

} // namespace

PreviewDocument::PreviewDocument(platform::print::Printers& printers, const settings::TLocalize& texts)
    : printers_(printers), texts_(texts)
{
}

void PreviewDocument::BeginDoc(bool printerDisabled)
{
    // A printer counts only when printing is not disabled and at least one printer name is listed;
    // the default page is asked for only then.
    usePrinter_ = !printerDisabled && !printers_.printerNames().isEmpty();
    std::optional<platform::print::PrinterPage> printerPage;
    if (usePrinter_)
        printerPage = printers_.defaultPage();
    // PagePictures puts the virtual page in place of a size or resolution a
    // printer leaves out.
    if (printerPage)
        pages_.Begin(printerPage->pixels, printerPage->pixelsPerInch);
    else
        pages_.Begin();
    pageIndex_ = 0;
}

void PreviewDocument::NewPage()
{
    // NewPage outside BeginDoc and EndDoc/AbortDoc does nothing.
    if (pages_.open())
        pages_.NewPage();
}

void PreviewDocument::EndDoc()
{
    pages_.Finish();
    pageIndex_ = 0;
}

void PreviewDocument::AbortDoc()
{
    pages_.Clear();
    pageIndex_ = 0;
}

bool PreviewDocument::SetPageNumber(int index)
{
    // With no pages every index fails this check, so the shown page stays 0.
    if (index < 0 || index >= pageCount())
        return false;
    pageIndex_ = index;
    return true;
}

QString PreviewDocument::pageStatus() const
{
    if (pageCount() == 0)
        return {};
    // The language text 1092 followed by the page number counted from 1 and the count; for
    // example, index 1 of 3 pages gives the number 2 then " / 3".
    return texts_.T(1092) + QString::number(pageIndex_ + 1) + QStringLiteral(" / ")
           + QString::number(pageCount());
}

bool PreviewDocument::SetShowScale(int showScale)
{
    // usableScale alone decides whether a code is taken; a refused code leaves showScale_
    // unchanged.
    const std::optional<int> scale = usableScale(showScale);
    if (!scale)
        return false;
    showScale_ = *scale;
    return true;
}

bool PreviewDocument::setScaleText(const QString& text)
{
    const QStringList items = scaleItems();
    const qsizetype listed = items.indexOf(text);
    // A text equal to a list entry takes that entry's code by its position; any other text is
    // parsed as a typed scale.
    if (listed >= 0)
        return SetShowScale(scaleOfItem(int(listed)));
    const std::optional<int> scale = scaleFromText(text);
    // Both steps must succeed: the text must parse, and the parsed scale must then be accepted.
    return scale && SetShowScale(*scale);
}

QStringList PreviewDocument::scaleItems() const
{
    // The order here must match scaleOfItem: 0 is fit width, 1 is whole page, and 2 onward follow
    // kListedPercents.
    QStringList items{texts_.T(1002), texts_.T(1003)};
    for (int percent : kListedPercents)
        items.append(percentText(percent));
    return items;
}

int PreviewDocument::scaleOfItem(int index)
{
    if (index == 0)
        return kFitWidth;
    if (index == 1)
        return kWholePage;
    if (index >= 2 && index < 2 + int(std::size(kListedPercents)))
        return kListedPercents[index - 2];
    // An out-of-range index falls back to fit width; for example, index 3 gives 100, while index 6
    // gives kFitWidth.
    return kFitWidth;
}

int PreviewDocument::scaleItemIndex() const
{
    // A typed scale that equals a listed percentage, such as 100, still finds its entry; one like
    // 120 finds none and gives -1.
    for (int i = 0; i < 2 + int(std::size(kListedPercents)); ++i)
        if (scaleOfItem(i) == showScale_)
            return i;
    return -1;
}

QRect PreviewDocument::panelRect(QSize client, int screenPpi) const
{
    return pagePanelRect(showScale_, client, pages_.PageSize(), screenPpi, pages_.PixelsPerInch());
}

} // namespace reports
