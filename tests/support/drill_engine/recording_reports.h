#pragma once
// A report generator that writes down which report was asked for, with its
// two switches ("diploma 1 0": printing off, PDF on), instead of drawing it.
#include "drill_engine/reports_hook.h"

#include <QStringList>

namespace drill_engine {

class RecordingReports : public TReports {
public:
    void TestDiploma(typing_data::TUser* user, const typing_data::TResultItem& result, bool noPrinting,
                     bool noPdf) override;
    void TestResults(typing_data::TUser* user, const typing_data::TResultItem& result,
                     const typing_data::TTypedText* typed, bool noPrinting, bool noPdf) override;
    void TestBetaReport(typing_data::TUser* user, const typing_data::TResultItem& result, bool noPrinting,
                        bool noPdf) override;

    QStringList calls;
    const typing_data::TTypedText* typedText = nullptr;   // of the last detailed results
    const typing_data::TResultItem* lastResult = nullptr;
};

} // namespace drill_engine
