/*
 * Builds the heatmap from per-character figures. buildHeatmap maps each character to a layout key
 * through the caller's keyOf, merges the characters of one key into one HeatCell, works out each
 * cell's value for the chosen measure, then sets the scale's ends and colours every cell through
 * heatFraction and heatColour. cellOf finds a key's cell by linear search.
 */
#include "typing_stats/gui/heatmap_model.h"

#include "typing_stats/gui/heat_scale.h"

#include <algorithm>
#include <map>

namespace typing_stats::gui {

const HeatCell* Heatmap::cellOf(const typing_data::TKeyInfoExt* key) const
{
    // The pointer returned points into cells and is valid only while that list is unchanged.
    for (const HeatCell& cell : cells)
        if (cell.key == key)
            return &cell;
    return nullptr;
}

Heatmap buildHeatmap(const QList<KeyFigures>& keys, HeatMeasure measure, const KeyOfCharacter& keyOf)
{
    Heatmap map;
    map.measure = measure;
    // Per key: the sums the value comes from.
    struct Sums {
        double weightedMs = 0;
        qint64 timedHits = 0;
    };
    // index gives a key's position, shared by map.cells and sums, which are always appended
    // together.
    std::map<const typing_data::TKeyInfoExt*, int> index;
    QList<Sums> sums;
    for (const KeyFigures& figures : keys) {
        // Only characters that can feed the chosen measure go in; a key none of whose characters
        // does gets no cell and is drawn neutral.
        const bool counts = measure == HeatMeasure::ErrorRate ? figures.sampleHits > 0 : figures.meanMs.has_value();
        if (!counts)
            continue;
        const typing_data::TKeyInfoExt* key = keyOf(figures.key);
        if (!key)
            continue;
        // try_emplace inserts only the key's first character; later characters of the same key
        // reuse its position.
        auto [at, added] = index.try_emplace(key, int(map.cells.size()));
        if (added) {
            map.cells.append(HeatCell{key});
            sums.append(Sums{});
        }
        HeatCell& cell = map.cells[at->second];
        cell.characters += figures.key;
        cell.sampleHits += figures.sampleHits;
        cell.errorHits += figures.errorHits;
        if (figures.meanMs) {
            // A character typed once still counts, with the weight of one keystroke.
            const qint64 weight = std::max<qint64>(1, figures.totalHits);
            // Weighted by keystrokes: 200 ms over 3 hits and 100 ms over 1 hit give (600 + 100) /
            // 4 = 175 ms.
            sums[at->second].weightedMs += *figures.meanMs * double(weight);
            sums[at->second].timedHits += weight;
        }
    }
    for (int i = 0; i < map.cells.size(); ++i) {
        HeatCell& cell = map.cells[i];
        // Neither divisor can be zero: under error rate each cell holds at least one character
        // with sampleHits above 0, under mean time at least one weight of 1 or more.
        cell.value = measure == HeatMeasure::ErrorRate
                         ? 100.0 * double(cell.errorHits) / double(cell.sampleHits)
                         : sums[i].weightedMs / double(sums[i].timedHits);
    }
    if (!map.cells.isEmpty()) {
        const auto [lowest, highest] = std::minmax_element(
            map.cells.begin(), map.cells.end(), [](const HeatCell& a, const HeatCell& b) { return a.value < b.value; });
        // Under error rate cells of 2% and 10% are placed on 0..10, so the 2% cell sits at 0.2 and
        // is not pure green; mean time starts at the fastest cell.
        map.low = measure == HeatMeasure::ErrorRate ? 0 : lowest->value;
        map.high = highest->value;
    }
    for (HeatCell& cell : map.cells)
        cell.colour = heatColour(heatFraction(cell.value, map.low, map.high));
    return map;
}

QString heatUnit(HeatMeasure measure)
{
    return measure == HeatMeasure::ErrorRate ? QStringLiteral("%") : QStringLiteral("ms");
}

} // namespace typing_stats::gui
