/*
 * Fills a TResultItem from the TypingAnalyzer's efficiency figures, timer, deviation meter and
 * tip. The result is always marked passed, but it is marked not started and left without figures
 * when too little was typed.
 */
#include "drill_run/text_result.h"

#include "analyzer/typing_analyzer.h"
#include "typing_data/result_item.h"

namespace drill_run {

void fillTextResult(typing_data::TResultItem& result, analyzer::TypingAnalyzer& an, int wordLength)
{
    result.DataFormat = QStringLiteral("TEXT");
    result.SubType = QStringLiteral("CT");
    result.Passed = true;
    const analyzer::TEfficiencyInfo& info = an.EfficiencyInfo;
    // Either too few words or too short a time is enough to leave the figures unset, with
    // TypingTime set to 1.
    if (info.TypedWords < kFewestTextWords || an.TypingTimer.Seconds() <= kShortestTextSeconds) {
        result.Started = false;
        result.TypingTime = 1;
        return;
    }
    result.Started = true;
    // An error factor already on the result is kept; only zero takes the word length, which then
    // drives net speed, accuracy, efficiency and tip.
    if (result.ErrorFactor == 0)
        result.ErrorFactor = wordLength;
    const int factor = result.ErrorFactor;
    result.GrossSpeed = info.GetGrossSpeed();
    result.NetSpeed = info.GetNetSpeed(factor);
    result.Accuracy = info.GetAccuracy(factor);
    // Negative values are clamped to 0 before the unsigned cast, so they cannot wrap to large
    // numbers.
    result.Efficiency = unsigned(qMax(0, info.GetEfficiency(factor)));
    result.Rhythm = unsigned(qMax(0, an.DeviationMeter.AverageDeviation()));
    result.DiffIndex = unsigned(qMax(0, an.DiffIndex()));
    result.Tip = an.StudyingTip.GetTipText(factor);
    result.GrossHits = info.TotalTyping;
    result.Errors = info.WordErrors;
}

} // namespace drill_run
