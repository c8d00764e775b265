/*
 * Chooses study advice from grade values. GetTipText reads the accuracy and gross speed grades
 * from the efficiency information and the difficult-key grade from the callback. TipFor ranks
 * these grades, picks the weakest one that is low enough, and joins numbered texts into one
 * string.
 */
#include "analyzer/studying_tip.h"

#include "analyzer/efficiency_info.h"

#include <array>
#include <initializer_list>

namespace analyzer {

TStudyingTip::TStudyingTip(const TEfficiencyInfo& info, std::function<double()> keysGradeValue, TextLookup texts)
    : info_(info), keysGradeValue_(std::move(keysGradeValue)), texts_(std::move(texts))
{
}

QString TStudyingTip::GetTipText(int erFact) const
{
    // Without a callback the difficult-key grade counts as 0.
    const double g3 = keysGradeValue_ ? keysGradeValue_() : 0;
    return TipFor(info_.AccuracyGradeValue(erFact), g3, info_.GrossSpeedGradeValue(), texts_);
}

QString TStudyingTip::TipFor(double g1, double g3, double g4, const TextLookup& texts)
{
    const std::array<double, 4> g{g1, 4, g3, g4};
    const double avg = (g[0] + g[1] + g[2] + g[3]) / 4;
    std::array<double, 4> w{};
    std::array<int, 4> r{};
    for (int k = 0; k < 4; ++k) {
        // w scales each grade by the mean of all four. A rank counts how many grades are lower, so
        // tied grades share a rank, and the accuracy branch wins a tie because it is tested first.
        w[k] = (g[k] / 2) * avg;
        r[k] = 1;   // 1 = weakest; equal grades share a rank
        for (double other : g)
            if (other < g[k])
                ++r[k];
    }

    QString tip;
    const auto add = [&](std::initializer_list<int> numbers) {
        for (int n : numbers)
            tip += texts ? texts(n) : QString();
    };
    // "Good (, very good | | but could be better), keep going" when the other
    // measure is fine; nothing when it is weak too.
    const auto praise = [&](double weight, double grade, int first) {
        if (weight < 2)
            return false;
        add({first});
        if (grade >= 3)
            add({first + 1});
        else if (grade < 2)
            add({first + 2});
        add({first + 3});
        return true;
    };

    const double g1v = g[0], g3v = g[2], g4v = g[3];
    // Example: g1 = 1, g3 = 3 and g4 = 2 give avg 2.5 and w[0] = 1.25, so accuracy is weakest;
    // w[3] = 2.5 praises speed with texts 50 and 53, then 55 and 56 follow.
    if (r[0] == 1 && g1v < 3 && w[0] < 1.3) {          // accuracy weakest
        if (!praise(w[3], g4v, 50))
            add({54});
        add({55, 56});
    } else if (r[2] == 1 && g3v < 3 && w[2] < 1.3) {   // difficult keys weakest
        if (!praise(w[0], g1v, 64))
            add({68});
        add({69});
    } else if (r[3] == 1 && g4v < 3 && w[3] < 1.3) {   // speed weakest
        if (avg >= 2) {
            add({70});
            if (avg >= 3)
                add({71});
            add({72});
        } else {
            add({73});
        }
        add({74, 75});
    } else if (r[3] < r[0]) {
        praise(w[0], g1v, 80);
    } else {
        praise(w[3], g4v, 76);
    }
    return tip;
}

} // namespace analyzer
