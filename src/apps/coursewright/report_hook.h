#pragma once
// The report generator behind the result pages' report buttons: each report
// is drawn into its own print preview window, shown modally and freed.
#include "drill_engine/reports_hook.h"
#include "reports/reports.h"

#include <QString>
#include <functional>

namespace workspace {
class Workspace;
}

namespace coursewright {

class PreviewReportHook : public drill_engine::TReports {
public:
    // Puts in force, for its lifetime, a report generator that draws into
    // preview windows with the workspace's texts and message boxes.
    explicit PreviewReportHook(workspace::Workspace& ws);

    void TestDiploma(typing_data::TUser* user, const typing_data::TResultItem& result, bool noPrinting,
                     bool noPdf) override;
    void TestResults(typing_data::TUser* user, const typing_data::TResultItem& result,
                     const typing_data::TTypedText* typedText, bool noPrinting, bool noPdf) override;
    void TestBetaReport(typing_data::TUser* user, const typing_data::TResultItem& result, bool noPrinting,
                        bool noPdf) override;

    // Told of every report once its preview has closed: its caption and
    // pages, or the reason it could not be drawn (the harness prints it).
    std::function<void(const QString& caption, int pages, const QString& error)> onReport;

private:
    void told(bool drawn);

    reports::TReports generator_;
    reports::ScopedReports inForce_{&generator_};
};

} // namespace coursewright
