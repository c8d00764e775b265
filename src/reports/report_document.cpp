/*
 * Runs the page frame of a report. Begin starts the surface's document, makes a canvas at the
 * surface's resolution, works out the scaling from the logical page to device pixels and draws the
 * first header. Layout code moves VY through setVY, advance and keepTogether, which start a new
 * page with its header once the break line is reached. End detaches the painter and ends the
 * surface's document. Begin must come first, since the drawing methods use the canvas it creates.
 */
#include "reports/report_document.h"

#include "reports/report_surface.h"
#include "reports/report_texts.h"
#include "reports/report_values.h"

#include <cmath>

namespace reports {

ReportDocument::ReportDocument(ReportSurface& surface, std::vector<DrawnItem>* trace,
                               const settings::TLocalize& texts)
    : surface_(surface), trace_(trace), texts_(texts)
{
}

ReportDocument::~ReportDocument() = default;

bool ReportDocument::Begin()
{
    Pages = 1;
    surface_.BeginDoc();
    const QSize page = surface_.PageSize();
    canvas_ = std::make_unique<ReportCanvas>(surface_.PixelsPerInch(), trace_);
    QPainter* painter = surface_.GetCanvas();
    // A missing painter or an empty page aborts the document, so no later step scales by or draws
    // on nothing.
    if (!painter || page.width() <= 0 || page.height() <= 0) {
        surface_.AbortDoc();
        return false;
    }
    pageWidth_ = page.width();
    pageHeight_ = page.height();
    // Example: a 768 x 1014 page gives XScaling 0.32 and YScaling about 0.302.
    XScaling = double(pageWidth_) / kLogicalWidth;
    YScaling = double(pageHeight_) / kLogicalHeight;
    canvas_->setPage(painter, Pages);
    canvas_->setFont(FontSpec{});
    drawHeader();
    return true;
}

void ReportDocument::End()
{
    canvas_->setPage(nullptr, Pages);
    surface_.EndDoc();
}

int ReportDocument::ux(double units) const { return int(std::lround(units * XScaling)); }

int ReportDocument::uy(double units) const { return int(std::lround(units * YScaling)); }

// The break line sits 150 units above the page's bottom: on a 1014-pixel page it is 1014 - 45 =
// 969.
int ReportDocument::breakLine() const { return pageHeight_ - uy(150); }

void ReportDocument::setVY(int value)
{
    // Inside the header VY is never redirected, so the header's own advance cannot start another
    // page. Outside it, a value past the break starts a new page, whose header leaves VY below
    // itself; the requested value is dropped.
    if (value >= breakLine() && !inHeader_) {
        newPage();
        return;
    }
    VY = value;
}

void ReportDocument::advance(double units) { setVY(VY + uy(units) + canvas_->fontHeight()); }

void ReportDocument::keepTogether(int height)
{
    if (VY + height >= breakLine())
        newPage();
}

void ReportDocument::newPage()
{
    ++Pages;
    surface_.NewPage();
    canvas_->setPage(surface_.GetCanvas(), Pages);
    drawHeader();
}

void ReportDocument::labelAndValue(int labelX, const QString& label, int valueX, const QString& value)
{
    const FontSpec before = canvas_->font();
    canvas_->setStyle(true);
    canvas_->textOut(labelX, VY, label);
    canvas_->setStyle(false);
    canvas_->textOut(valueX, VY, value);
    canvas_->setFont(before);
}

void ReportDocument::drawHeader()
{
    // The header takes the size and style it needs but keeps the font's
    // name; what the report was writing goes on in its own font afterwards.
    const FontSpec before = canvas_->font();
    inHeader_ = true;
    VY = uy(150);
    canvas_->setPoints(10);
    canvas_->setStyle(true);
    canvas_->textOut(ux(ReportMargin), VY,
                     Caption + texts_.T(kTextHeaderBeforeDate) + todayText() + texts_.T(kTextHeaderAfterDate)
                         + texts_.T(kTextProgramName));
    const QString pageText = texts_.T(kTextPage) + QString::number(Pages);
    // The page number ends 210 units inside the right margin, so its width is subtracted to
    // right-align it there.
    const int right = pageWidth_ - ux(ReportMargin + 210);
    canvas_->textOut(right - canvas_->textWidth(pageText), VY, pageText);
    advance(20);
    canvas_->line(ux(ReportMargin), VY, pageWidth_ - ux(ReportMargin), VY, 6);
    VY += uy(100);
    inHeader_ = false;
    canvas_->setFont(before);
}

} // namespace reports
