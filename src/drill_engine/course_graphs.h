#pragma once
// The difficult-keys charts of the result pages: bars of the learner's most
// difficult keys under the three difficulty mark lines.
#include <QString>

namespace settings {
class TLocalize;
}
namespace typing_data {
class TDifficultKeys;
}

namespace typing_data::gui {
class TGraph;
}

namespace drill_engine {

// The graph control is the keyboard library's (drill_engine/graph.h).
using typing_data::gui::TGraph;

// The three mark lines (very difficult, difficult, moderate) of every
// difficulty chart, named in the language `texts`.
void AddDifficultyLines(TGraph& graph, const settings::TLocalize& texts);

// A bar chart of up to `Amount` difficult keys, filled up with empty bars.
// Keys with no positive index, shown already, outside a non-empty `Filter`
// or typed fewer than `MinSampleHits` times in the last sample are left
// out; `BoldedKeys` get bold captions. `KeysInGraph` receives the keys shown.
TGraph* DiffKeysGraph(typing_data::TDifficultKeys& keys, int Amount, int MinSampleHits, const QString& BoldedKeys,
                      const QString& Filter, QString& KeysInGraph, const settings::TLocalize& texts);

} // namespace drill_engine
