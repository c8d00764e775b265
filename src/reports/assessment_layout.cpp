// The assessment report: an examination sheet with the candidate's figures,
// the original text, the text as typed (wrong words in bold) and lines for
// the candidate's and the examiner's signatures.
#include "reports/report_document.h"
#include "reports/report_layouts.h"

namespace reports {

namespace {

using typing_data::TTypedText;
using typing_data::TypedWordPair;

// Words running on from x = lineStart, wrapped before one would pass lineEnd.
class WordFlow {
public:
    WordFlow(ReportDocument& doc, int lineStart, int lineEnd) : doc_(doc), lineStart_(lineStart), lineEnd_(lineEnd)
    {
        doc_.VX = lineStart_;
    }

    void word(const QString& text)
    {
        ReportCanvas& c = doc_.canvas();
        const int width = c.textWidth(text);
        if (doc_.VX > lineStart_ && doc_.VX + width > lineEnd_)
            newLine();
        c.textOut(doc_.VX, doc_.VY, text);
        doc_.VX += width;
    }

    void newLine()
    {
        doc_.advance(12);
        doc_.VX = lineStart_;
    }

private:
    ReportDocument& doc_;
    int lineStart_;
    int lineEnd_;
};

bool isRightWord(const TypedWordPair& pair)
{
    return pair.typed == TTypedText::kEqualWord || pair.typed == pair.model;
}

} // namespace

void drawAssessment(ReportDocument& doc, const ReportValues& v, const QList<TypedWordPair>& pairs)
{
    ReportCanvas& c = doc.canvas();
    const int p = doc.ux(100 + 100);
    const int q = p + doc.ux(400);
    const int lineEnd = doc.pageWidth() - doc.ux(200);
    doc.setVY(doc.uy(150));
    doc.setVY(doc.VY + doc.uy(300));

    c.setPoints(16);
    c.setStyle(true);
    c.textOut(p, doc.VY, QStringLiteral("Typing Examination Sheet"));
    doc.advance(100);
    c.setPoints(10);
    c.setStyle(false);

    const QString duration = v.hasFullTime ? v.typingTime + QStringLiteral(" / ") + v.fullTime : v.typingTime;
    const QString completed = v.completed ? QStringLiteral("Yes ") + v.typingTime : QStringLiteral("No");
    const QString lines[][2] = {
        {QStringLiteral("Candidate Name:"), v.displayName},
        {QStringLiteral("Name of Exam:"), v.testName},
        {QStringLiteral("Exam Start Date:"), v.date},
        {QStringLiteral("Duration:"), duration},
        {QStringLiteral("Completed:"), completed},
    };
    for (const auto& line : lines) {
        doc.labelAndValue(p, line[0], q, line[1]);
        doc.advance(20);
    }
    doc.advance(80);

    c.setStyle(true);
    c.textOut(p, doc.VY, QStringLiteral("Original Test Paragraph"));
    doc.advance(10);
    c.setPoints(9);
    c.setStyle(false);
    c.setFamily(kReportFixedFontFamily);
    doc.advance(10);
    {
        WordFlow flow(doc, p, lineEnd);
        for (const TypedWordPair& pair : pairs) {
            if (pair.model == TTypedText::kLineBreak)
                flow.newLine();
            else if (!pair.model.isEmpty())
                flow.word(pair.model + QLatin1Char(' '));
        }
    }

    doc.advance(80);
    c.setPoints(10);
    c.setStyle(true);
    c.textOut(p, doc.VY, QStringLiteral("Content Typed by Candidate"));
    doc.advance(10);
    c.setPoints(9);
    c.setStyle(false);
    doc.advance(10);
    {
        WordFlow flow(doc, p, lineEnd);
        for (const TypedWordPair& pair : pairs) {
            if (pair.model == TTypedText::kLineBreak) {
                flow.newLine();
            } else if (isRightWord(pair)) {
                c.setStyle(false);
                flow.word(pair.model + QLatin1Char(' '));
            } else {
                c.setStyle(true);
                flow.word(pair.typed + QLatin1Char(' '));
            }
        }
        c.setStyle(false);
    }
    doc.advance(60);

    // The signature block: two labels side by side, each with a line below.
    c.setFamily(kReportFontFamily);
    c.setPoints(10);
    const int s = doc.uy(10) + c.fontHeight();
    doc.setVY(doc.VY + 15 * s > doc.pageHeight() - doc.uy(100) ? doc.VY + 5 * s : doc.VY + 15 * s);
    const int lineDrop = doc.uy(80) + 3 * (doc.uy(5) + c.fontHeight());
    // Label and line stay together: a block that does not fit starts the next page.
    doc.keepTogether(lineDrop + 1);
    c.setStyle(true);
    const int top = doc.VY;
    c.textOut(p, top, QStringLiteral("Signature of Candidate"));
    c.line(p, top + lineDrop, p + doc.ux(375), top + lineDrop, 1);
    const int examinerX = doc.pageWidth() - doc.ux(550);
    c.textOut(examinerX, top, QStringLiteral("Examiner Signature"));
    c.line(examinerX, top + lineDrop, examinerX + doc.ux(375), top + lineDrop, 1);
    doc.setVY(top + lineDrop);
}

} // namespace reports
