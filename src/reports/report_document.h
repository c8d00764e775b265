#pragma once
// ReportDocument: the page frame all three reports share. Reports are laid
// out on a logical page of 2400 x 3357 units that is scaled to the surface's
// page; VX and VY are the drawing position in device pixels. Every page
// starts with a header (caption, date, program name, page number and a
// rule), and setting VY at or beyond the page height less 150 units begins
// the next page with its header. The document carries the language texts
// the report is drawn in.
#include "reports/report_canvas.h"
#include "toolbox/language.h"

#include <QString>
#include <memory>
#include <vector>

namespace reports {

class ReportSurface;

class ReportDocument {
public:
    static constexpr int kLogicalWidth = 2400;
    static constexpr int kLogicalHeight = 3357;

    // `trace` may be null; `texts` must outlive the document.
    ReportDocument(ReportSurface& surface, std::vector<DrawnItem>* trace, const settings::TLocalize& texts);
    ~ReportDocument();

    // Begins the surface's document and draws the first page's header.
    // False when the surface gave no page to draw on (the document is then aborted).
    bool Begin();
    // Ends the document: the preview shows it.
    void End();

    // Units to pixels: round(d x XScaling) and round(d x YScaling).
    int ux(double units) const;
    int uy(double units) const;
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }

    // Sets VY; at or beyond the page break line the next page begins instead.
    void setVY(int value);
    // VY += round(d x YScaling) + the current font's height.
    void advance(double units);
    // Begins the next page unless `height` more pixels fit above the page
    // break line, so that a block such as a signature stays in one piece.
    void keepTogether(int height);
    void newPage();
    // A bold label at labelX and its value in regular style at valueX, both
    // on the current line; the font is left as it was.
    void labelAndValue(int labelX, const QString& label, int valueX, const QString& value);

    ReportCanvas& canvas() { return *canvas_; }
    // The language texts of the report; a text no language file defines is empty.
    const toolbox::DefinedTexts& texts() const { return texts_; }

    QString Caption;
    int Pages = 0;
    int ReportMargin = 120;
    double XScaling = 1;
    double YScaling = 1;
    int VX = 0;
    int VY = 0;

private:
    int breakLine() const;
    void drawHeader();

    ReportSurface& surface_;
    std::vector<DrawnItem>* trace_;
    toolbox::DefinedTexts texts_;
    std::unique_ptr<ReportCanvas> canvas_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    bool inHeader_ = false;
};

} // namespace reports
