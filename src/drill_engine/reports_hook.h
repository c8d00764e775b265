#pragma once
// TReports as the result pages see it: the diploma and the detailed results
// of a typing test or exam, each drawn into a print preview window that it
// shows modally and frees. The programs plug the report generator in here;
// without one the report buttons do nothing.
#include "platform/program_wide.h"


namespace typing_data {
class TUser;
class TResultItem;
} // namespace typing_data

namespace drill_engine {

class TReports {
public:
    virtual ~TReports() = default;
    virtual void TestDiploma(typing_data::TUser* user, const typing_data::TResultItem& result, bool noPrinting,
                             bool noPdf) = 0;
    virtual void TestResults(typing_data::TUser* user, const typing_data::TResultItem& result, bool noPrinting,
                             bool noPdf) = 0;
};

// The report generator in force; none until one is installed.
TReports* reports();
void setReports(TReports* reports);

// Installs a report generator for the lifetime of the object.
class ScopedReports {
public:
    explicit ScopedReports(TReports* reports) : previous_(drill_engine::reports()) { setReports(reports); }
    ~ScopedReports() { setReports(previous_); }
    ScopedReports(const ScopedReports&) = delete;
    ScopedReports& operator=(const ScopedReports&) = delete;

private:
    TReports* previous_;
};

} // namespace drill_engine
