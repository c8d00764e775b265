#pragma once
// TReports as the result pages and the typing test's chooser see it: the
// diploma, the detailed results and the assessment report of a typing test
// or exam, each drawn into a print preview window that it shows modally and
// frees. The program hands its report generator to the
// drill hooks (BookDrillHooks::reports), which give it to the exercise
// result page; without one the report buttons do nothing.

namespace typing_data {
class TUser;
class TResultItem;
class TTypedText;
} // namespace typing_data

namespace drill_engine {

class TReports {
public:
    virtual ~TReports() = default;
    virtual void TestDiploma(typing_data::TUser* user, const typing_data::TResultItem& result, bool noPrinting,
                             bool noPdf) = 0;
    // `typedText`: the exam's typed text when the result is not stored yet
    // (null: the one stored with the result, if any).
    virtual void TestResults(typing_data::TUser* user, const typing_data::TResultItem& result,
                             const typing_data::TTypedText* typedText, bool noPrinting, bool noPdf) = 0;
    // The assessment report (examination sheet) of a stored result.
    virtual void TestBetaReport(typing_data::TUser* user, const typing_data::TResultItem& result, bool noPrinting,
                                bool noPdf) = 0;
};

} // namespace drill_engine
