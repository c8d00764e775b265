#include "report_hook.h"

#include "reports/gui/preview_form.h"
#include "workspace/workspace.h"

namespace coursewright {

PreviewReportHook::PreviewReportHook(workspace::Workspace& ws)
    // The message boxes in force when a report is drawn: the program may
    // install others after the hook is made.
    : generator_(ws.texts, [&ws] { return std::make_unique<reports::TPreviewForm>(ws.texts, *ws.services.dialogs); })
{
}

void PreviewReportHook::TestDiploma(typing_data::TUser* user, const typing_data::TResultItem& result,
                                    bool noPrinting, bool noPdf)
{
    told(reports::reports().TestDiploma(user, result, noPrinting, noPdf));
}

void PreviewReportHook::TestResults(typing_data::TUser* user, const typing_data::TResultItem& result,
                                    const typing_data::TTypedText* typedText, bool noPrinting, bool noPdf)
{
    if (!user || !typedText) {
        told(reports::reports().TestResults(user, result, noPrinting, noPdf));
        return;
    }
    reports::ReportSubject subject = reports::subjectOf(*user, result.UniqueID);
    subject.typedText = typedText;
    told(reports::reports().Draw(reports::ReportKind::Results, subject, result, noPrinting, noPdf));
}

void PreviewReportHook::TestBetaReport(typing_data::TUser* user, const typing_data::TResultItem& result,
                                       bool noPrinting, bool noPdf)
{
    told(reports::reports().TestBetaReport(user, result, noPrinting, noPdf));
}

void PreviewReportHook::told(bool drawn)
{
    if (!onReport)
        return;
    const reports::TReports& generator = reports::reports();
    onReport(generator.Caption, drawn ? generator.Pages : 0, drawn ? QString() : generator.lastError());
}

} // namespace coursewright
