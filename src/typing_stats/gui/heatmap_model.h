#pragma once
// The keyboard heatmap without a window: the learner's key figures gathered
// onto the keys of a layout (a key's characters together: "a" and "A" are
// one key) and coloured by error rate or by mean time on one scale from the
// best to the worst key. Keys no figure reaches are left out and drawn
// neutral.
#include "typing_stats/user_statistics.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

namespace typing_data {
class TKeyInfoExt;
}

namespace typing_stats::gui {

enum class HeatMeasure { ErrorRate, MeanTime };

struct HeatCell {
    const typing_data::TKeyInfoExt* key = nullptr;
    QString characters;          // the characters whose figures went in, in the order given
    qint64 sampleHits = 0;
    qint64 errorHits = 0;
    // Error rate: errorHits / sampleHits in percent. Mean time: the key's
    // characters' mean times weighted by their keystrokes, in ms.
    double value = 0;
    QColor colour;
};

struct Heatmap {
    HeatMeasure measure = HeatMeasure::ErrorRate;
    QList<HeatCell> cells;       // keys in the order their first character came
    // The scale's ends: the lowest and the highest value of the cells (the
    // error rate's low end is always 0, so a key without errors is green).
    double low = 0;
    double high = 0;
    const HeatCell* cellOf(const typing_data::TKeyInfoExt* key) const;
};

// The key that types a character on the layout, or null.
using KeyOfCharacter = std::function<const typing_data::TKeyInfoExt*(const QString& character)>;

// Error rate: characters with a sample; mean time: characters with a mean
// time. Characters without a key on the layout are left out.
Heatmap buildHeatmap(const QList<KeyFigures>& keys, HeatMeasure measure, const KeyOfCharacter& keyOf);

// The legend's unit: "%" or "ms".
QString heatUnit(HeatMeasure measure);

} // namespace typing_stats::gui
