#include "report_hook.h"

#include "reports/gui/preview_form.h"

namespace coursewright {

PreviewReportHook::PreviewReportHook()
    : generator_([] { return std::make_unique<reports::TPreviewForm>(); })
{
}

void PreviewReportHook::TestDiploma(typing_data::TUser* user, const typing_data::TResultItem& result,
                                    bool noPrinting, bool noPdf)
{
    told(reports::reports().TestDiploma(user, result, noPrinting, noPdf));
}

void PreviewReportHook::TestResults(typing_data::TUser* user, const typing_data::TResultItem& result,
                                    bool noPrinting, bool noPdf)
{
    told(reports::reports().TestResults(user, result, noPrinting, noPdf));
}

void PreviewReportHook::told(bool drawn)
{
    if (!onReport)
        return;
    const reports::TReports& generator = reports::reports();
    onReport(generator.Caption, drawn ? generator.Pages : 0, drawn ? QString() : generator.lastError());
}

} // namespace coursewright
