/*
 * Each report call appends a line naming the report with its two switches as 0 or 1 and keeps the
 * address of the result, so a test reads back the order of the requests.
 */
#include "support/drill_engine/recording_reports.h"

namespace drill_engine {

void RecordingReports::TestDiploma(typing_data::TUser*, const typing_data::TResultItem& result, bool noPrinting,
                                   bool noPdf)
{
    calls << QStringLiteral("diploma %1 %2").arg(noPrinting).arg(noPdf);
    lastResult = &result;
}

void RecordingReports::TestResults(typing_data::TUser*, const typing_data::TResultItem& result,
                                   const typing_data::TTypedText* typed, bool noPrinting, bool noPdf)
{
    calls << QStringLiteral("results %1 %2").arg(noPrinting).arg(noPdf);
    // Only an address is kept, so it can be read only while the caller's typed text still exists.
    typedText = typed;
    lastResult = &result;
}

void RecordingReports::TestBetaReport(typing_data::TUser*, const typing_data::TResultItem& result, bool noPrinting,
                                      bool noPdf)
{
    calls << QStringLiteral("assessment %1 %2").arg(noPrinting).arg(noPdf);
    lastResult = &result;
}

} // namespace drill_engine
