// The detailed results: the figures of the test in four columns, then the
// typed text in fixed pitch, each word marked against its model word, with
// the number of wrong words of each line ("3>") in the left margin.
#include "reports/report_document.h"
#include "reports/report_layouts.h"
#include "reports/report_texts.h"
#include "reports/typed_text_marks.h"

namespace reports {

namespace {

using typing_data::TTypedText;
using typing_data::TypedWordPair;

// The typed text, line by line from x = lineStart.
class TypedTextWriter {
public:
    // VX is moved to the line start at once, so the first word starts there whatever the caller
    // left in VX.
    TypedTextWriter(ReportDocument& doc, int countX, int lineStart, int lineEnd)
        : doc_(doc), countX_(countX), lineStart_(lineStart), lineEnd_(lineEnd)
    {
        doc_.VX = lineStart_;
    }

    void write(const QList<TypedWordPair>& pairs, const QString& letters)
    {
        // The wrap check runs before every pair but the first, line-break pairs included.
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            if (i > 0)
                wrapBefore(pairs[i]);
            const TypedWordPair& pair = pairs[i];
            // A line-break pair draws nothing: endLine writes this line's count of wrong words,
            // then moves down two lines, leaving one blank line.
            if (pair.model == TTypedText::kLineBreak) {
                endLine(2);
                continue;
            }
            // Every pair not marked Right adds to the count of the current line.
            if (markOf(pair, letters) != WordMark::Right)
                ++errors_;
            for (const MarkedRun& run : markedRuns(pair, letters))
                draw(run);
        }
        // The last line has no break after it, so its count is written here.
        writeCount();
    }

private:
    ReportCanvas& canvas() { return doc_.canvas(); }

    void setStyle(RunStyle style)
    {
        // Every style but Regular is bold; underline and strike-out each belong to one style only.
        canvas().setStyle(style != RunStyle::Regular, style == RunStyle::BoldUnderline,
                          style == RunStyle::BoldStrikeOut);
    }

    void draw(const MarkedRun& run)
    {
        setStyle(run.style);
        // VX grows by each run's measured width, so runs of one word abut and the trailing space
        // runs separate the words.
        canvas().textOut(doc_.VX, run.returnArrow ? doc_.VY - 4 : doc_.VY, run.text);
        doc_.VX += canvas().textWidth(run.text);
    }

    // The wrong words of the line so far, in the margin.
    void writeCount()
    {
        if (errors_ > 0) {
            setStyle(RunStyle::Regular);
            canvas().textOut(countX_, doc_.VY, QString::number(errors_) + QLatin1Char('>'));
        }
        // Reset after every output, so each line counts only its own words.
        errors_ = 0;
    }

    void endLine(int advances)
    {
        writeCount();
        setStyle(RunStyle::Regular);
        // Each advance moves down 18 document units; the next line starts again at lineStart.
        for (int i = 0; i < advances; ++i)
            doc_.advance(18);
        doc_.VX = lineStart_;
    }

    // Room is left for the widest marking the pair could get.
    void wrapBefore(const TypedWordPair& next)
    {
        // For model "cat" and typed "cta" the width of "catcta[[[]] ]]" is measured, which covers
        // the typed word, the brackets and the spaces that the marking of a wrong word adds.
        const int width = canvas().textWidth(next.model + next.typed + QStringLiteral("[[[]] ]]"));
        if (doc_.VX + width > lineEnd_)
            endLine(1);
    }

    ReportDocument& doc_;
    int countX_;
    int lineStart_;
    int lineEnd_;
    int errors_ = 0;
};

} // namespace

void drawDetailedResults(ReportDocument& doc, const ReportValues& v, const QList<TypedWordPair>& pairs,
                         const QString& letters)
{
    ReportCanvas& c = doc.canvas();
    const toolbox::DefinedTexts& texts = doc.texts();
    // Labels go at p, their values at q, the second label column at h and its values at m, each
    // 400 units right of the one before.
    const int p = doc.ux(100 + 100);
    const int q = p + doc.ux(400);
    const int h = q + doc.ux(400);
    const int m = h + doc.ux(400);
    // Measured along the width, as it always has been.
    doc.setVY(doc.ux(150));
    // VY is first set to 150 width units and then moved down another 100 height units.
    doc.setVY(doc.VY + doc.uy(100));

    c.setPoints(10);
    c.setStyle(false);
    doc.advance(100);
    c.setStyle(true);
    c.textOut(p, doc.VY,
              texts.T(kTextTypingTest) + QStringLiteral(" - ") + texts.T(v.passed ? kTextPassed : kTextNotPassed));
    c.setStyle(false);
    doc.advance(15);

    doc.labelAndValue(p, texts.T(kTextUserName), q, v.displayName);
    doc.advance(15);
    doc.labelAndValue(p, texts.T(kTextTestName), q, v.testName);
    doc.advance(15);
    doc.labelAndValue(p, texts.T(kTextDate), q, v.date);
    doc.advance(80);
    c.setStyle(true);
    c.textOut(p, doc.VY, texts.T(kTextResultsSection));
    c.setStyle(false);
    doc.advance(15);
    doc.labelAndValue(p, texts.T(kTextFullTimeLabel), q,
                  v.hasFullTime ? v.typingTime + texts.T(kTextOfFullTime) + v.fullTime : v.typingTime);
    doc.advance(15);
    doc.labelAndValue(p, texts.T(kTextGrossSpeed), q, v.grossSpeed);
    doc.labelAndValue(h, texts.T(kTextGrossHits), m, v.grossHits);
    doc.advance(15);
    doc.labelAndValue(p, texts.T(kTextAccuracy), q, v.accuracy);
    doc.labelAndValue(h, texts.T(kTextErrorHits), m, v.errorHitsWithDetail());
    doc.advance(15);
    doc.labelAndValue(p, texts.T(kTextNetSpeed), q, v.netSpeed);
    doc.labelAndValue(h, texts.T(kTextNetHits), m, v.netHits);
    doc.advance(200);
    c.setStyle(true);
    c.textOut(p, doc.VY, texts.T(kTextTypedTextSection));
    c.setStyle(false);
    doc.advance(80);

    // The fixed-pitch family is set before the writer starts; the writer's setStyle changes only
    // weight, underline and strike-out, so every run of the typed text keeps this family.
    c.setFamily(kReportFixedFontFamily);
    // The count of wrong words goes at p in the margin, the typed text starts 100 units to the
    // right of it, and lines wrap 250 units before the right page edge.
    TypedTextWriter writer(doc, p, p + doc.ux(100), doc.pageWidth() - doc.ux(250));
    writer.write(pairs, letters);
}

} // namespace reports
