#pragma once
// TReports: the typing-test reports of one result, each drawn onto a fresh
// report surface (the print preview window in the programs, pages in memory
// on the command line and in tests) that the factory supplies:
//  - TestDiploma: the diploma;
//  - TestResults: the detailed results with the typed text marked;
//  - TestBetaReport: the assessment report (examination sheet).
// Each begins its own document, draws it, ends it (the preview shows it
// modally) and frees the surface. The texts are the language texts of the
// program that makes the generator. One instance serves the program;
// reports() gives it and ScopedReports puts another in force.
#include "reports/report_canvas.h"
#include "reports/report_surface.h"
#include "reports/report_values.h"

#include "platform/program_wide.h"
#include "typing_data/result_item.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace settings {
class TLocalize;
}
namespace typing_data {
class TUser;
}

namespace reports {

enum class ReportKind { Diploma, Results, Assessment };

class TReports {
public:
    using SurfaceFactory = std::function<std::unique_ptr<ReportSurface>()>;

    // `texts` must outlive the generator.
    explicit TReports(const settings::TLocalize& texts, SurfaceFactory factory = {});

    void setSurfaceFactory(SurfaceFactory factory) { factory_ = std::move(factory); }
    // Every text and line drawn from now on is also appended here (null: no trace).
    void setTrace(std::vector<DrawnItem>* trace) { trace_ = trace; }

    // True when the report was drawn and its document ended; false (with
    // lastError) when there is no user or no surface to draw on.
    bool TestDiploma(typing_data::TUser* AUser, const typing_data::TResultItem& AResult, bool DisablePrinter,
                     bool NoPDF);
    bool TestResults(typing_data::TUser* AUser, const typing_data::TResultItem& AResult, bool DisablePrinter,
                     bool NoPDF);
    bool TestBetaReport(typing_data::TUser* AUser, const typing_data::TResultItem& AResult, bool DisablePrinter,
                        bool NoPDF);

    // Any of the three for a user given by what the reports need of it.
    bool Draw(ReportKind kind, const ReportSubject& subject, const typing_data::TResultItem& result,
              bool DisablePrinter, bool NoPDF);
    bool Draw(ReportKind kind, typing_data::TUser* user, const typing_data::TResultItem& result, bool DisablePrinter,
              bool NoPDF);

    // Of the last report: its caption and number of pages.
    QString Caption;
    int Pages = 0;
    QString lastError() const { return lastError_; }

private:
    const settings::TLocalize& texts_;
    SurfaceFactory factory_;
    std::vector<DrawnItem>* trace_ = nullptr;
    QString lastError_;
};

// The report generator of the program. The built-in one has neither a
// surface nor texts: a program puts its own in force.
platform::ProgramWide<TReports>& reportsHolder();
inline TReports& reports() { return reportsHolder().get(); }
using ScopedReports = platform::ScopedReplacement<TReports, &reportsHolder>;

} // namespace reports
