// The ranking of letter pairs for the statistics window and the command line.
#include "typing_stats/user_statistics.h"

#include <algorithm>

namespace typing_stats {

// Pairs below minCount are left out of the ranking but still count towards the overall mean pair
// time. That mean stands in for any pair without a timed stroke. A negative top keeps every ranked
// pair.
QList<PairFigures> worstPairs(const QList<PairFigures>& pairs, int top, PairOrder order, int minCount)
{
    QList<PairFigures> ranked;
    qint64 allMs = 0, allTimed = 0;
    for (const PairFigures& p : pairs) {
        allMs += p.timeSumMs;
        allTimed += p.count - p.errors;
        if (p.count >= minCount)
            ranked.append(p);
    }
    const double meanPairMs = allTimed > 0 ? double(allMs) / double(allTimed) : 0.0;
    // The cost is the mean time scaled by one plus the error share: 400 ms with a quarter of
    // strokes in error costs 500.
    auto cost = [meanPairMs](const PairFigures& p) { return p.meanMs.value_or(meanPairMs) * (1.0 + p.errorShare); };
    auto before = [&](const PairFigures& a, const PairFigures& b) {
        double ka = 0, kb = 0;
        switch (order) {
        case PairOrder::Worst:
            ka = cost(a);
            kb = cost(b);
            break;
        case PairOrder::Slowest:
            // A pair without a mean time gets -1 and so ranks after every timed pair.
            ka = a.meanMs.value_or(-1);
            kb = b.meanMs.value_or(-1);
            break;
        case PairOrder::MostErrors:
            if (a.errorShare != b.errorShare)
                return a.errorShare > b.errorShare;
            ka = double(a.errors);
            kb = double(b.errors);
            break;
        }
        // Equal keys fall back to more strokes first, then to the pair text, so the order is fully
        // fixed.
        if (ka != kb)
            return ka > kb;
        if (a.count != b.count)
            return a.count > b.count;
        return a.pair < b.pair;
    };
    std::sort(ranked.begin(), ranked.end(), before);
    if (top >= 0 && ranked.size() > top)
        ranked.resize(top);
    return ranked;
}

} // namespace typing_stats
