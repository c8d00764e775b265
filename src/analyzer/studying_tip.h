#pragma once
// TStudyingTip: advice after a drill, chosen from the weakest of the
// measures accuracy, difficult keys and speed.
#include "analyzer/analyzer_texts.h"

#include <QString>
#include <functional>

namespace analyzer {

class TEfficiencyInfo;

class TStudyingTip {
public:
    // keysGradeValue gives the difficult-key statistics' grade value.
    TStudyingTip(const TEfficiencyInfo& info, std::function<double()> keysGradeValue, TextLookup texts = {});

    QString GetTipText(int erFact) const;

    // The choice itself, from the accuracy grade g1, the difficult-key grade
    // g3 and the gross speed grade g4 (the second grade is fixed at 4).
    static QString TipFor(double g1, double g3, double g4, const TextLookup& texts);

    void setTexts(TextLookup texts) { texts_ = std::move(texts); }

private:
    const TEfficiencyInfo& info_;
    std::function<double()> keysGradeValue_;
    TextLookup texts_;
};

} // namespace analyzer
