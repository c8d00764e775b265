#pragma once
// The three typing-test reports, each drawn on a begun document: the
// diploma, the detailed results with the typed text marked word by word,
// and the assessment report (an examination sheet with signature lines).
#include "reports/report_values.h"
#include "typing_data/typed_text.h"

#include <QList>
#include <QString>

namespace reports {

class ReportDocument;

void drawDiploma(ReportDocument& doc, const ReportValues& values);
// `letters`: the language's letter set, which tells a misspelt word from one
// that differs only in other characters.
void drawDetailedResults(ReportDocument& doc, const ReportValues& values,
                         const QList<typing_data::TypedWordPair>& pairs, const QString& letters);
void drawAssessment(ReportDocument& doc, const ReportValues& values, const QList<typing_data::TypedWordPair>& pairs);

} // namespace reports
