/*
 * Holds one program-wide report generator pointer, which stays null until setReports is called.
 */
#include "drill_engine/reports_hook.h"

namespace drill_engine {

namespace {

TReports*& installed()
{
    static TReports* reports = nullptr;
    return reports;
}

} // namespace

TReports* reports() { return installed(); }

void setReports(TReports* reports) { installed() = reports; }

} // namespace drill_engine
