// The diploma: the user's name, a certifying sentence, the figures of the
// test in two columns and a signature line.
#include "reports/report_document.h"
#include "reports/report_layouts.h"
#include "reports/report_texts.h"

namespace reports {

void drawDiploma(ReportDocument& doc, const ReportValues& v)
{
    ReportCanvas& c = doc.canvas();
    const toolbox::DefinedTexts& texts = doc.texts();
    const int p = doc.ux(250 + 200);
    const int q = p + doc.ux(400);
    // The diploma starts its text measured along the width, as it always has.
    doc.setVY(doc.ux(150));
    doc.setVY(doc.VY + doc.uy(300));

    c.setPoints(16);
    c.setStyle(true);
    c.textOut(p, doc.VY, v.displayName);
    doc.advance(100);

    c.setPoints(10);
    c.setStyle(false);
    c.textOut(p, doc.VY, texts.T(kTextCertifyThat));
    doc.advance(20);
    c.textOut(p, doc.VY, texts.T(kTextHasCompleted));
    doc.advance(100);

    const struct {
        int label;
        QString value;
        int after;
    } lines[] = {
        {kTextTestName, v.testName, 80},
        {kTextDate, v.date, 15},
        {kTextFullTimeLabel, v.fullTime, 15},
        {kTextTypingTimeLabel, v.typingTime, 80},
        {kTextGrossSpeed, v.grossSpeed, 15},
        {kTextAccuracy, v.accuracy, 15},
        {kTextNetSpeed, v.netSpeed, 80},
        {kTextGrossHits, v.grossHits, 15},
        {kTextErrorHits, v.errorHitsWithDetail(), 15},
        {kTextNetHits, v.netHits, 200},
    };
    for (const auto& line : lines) {
        doc.labelAndValue(p, texts.T(line.label), q, line.value);
        doc.advance(line.after);
    }

    // The signature label and its line belong together on one page.
    const int signatureHeight = 2 * c.fontHeight() + doc.uy(5) + doc.uy(200) + 3;
    doc.keepTogether(signatureHeight);
    c.setStyle(true);
    c.textOut(p, doc.VY, texts.T(kTextSignature));
    doc.advance(5);
    doc.advance(200);
    c.line(p, doc.VY, p + 600, doc.VY, 3);
    doc.setVY(doc.VY + doc.uy(10));
    c.setPoints(8);
    c.setStyle(false);
    doc.advance(200);
    c.textOut(p, doc.VY, texts.T(kTextDiplomaFootnote1));
    doc.advance(10);
    c.textOut(p, doc.VY, texts.T(kTextDiplomaFootnote2));
}

} // namespace reports
