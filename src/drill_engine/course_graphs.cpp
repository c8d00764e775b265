/*
 * Builds the difficult-keys bar chart: three mark lines, then one bar per key that passes the
 * filters, in the order SortCombined leaves, padded with empty bars up to Amount.
 */
#include "drill_engine/course_graphs.h"

#include "drill_engine/graph.h"
#include "drill_run/result_texts.h"
#include "toolbox/language.h"
#include "typing_data/difficult_keys.h"

#include <cmath>

namespace drill_engine {

void AddDifficultyLines(TGraph& graph, const settings::TLocalize& texts)
{
    using typing_data::TDifficultKeys;
    const toolbox::DefinedTexts shown(texts);
    graph.AddLine(shown.T(drill_run::kTextMarkVeryDifficult), 0x4F01FF, 100);
    // Each line sits 0.01 under its range limit, so a key exactly at the limit rises above that
    // line.
    graph.AddLine(shown.T(drill_run::kTextMarkDifficult), 0x1DD2FF, TDifficultKeys::HighRangeLimit - 0.01);
    graph.AddLine(shown.T(drill_run::kTextMarkModerate), 0xF7B4A7, TDifficultKeys::MedRangeLimit - 0.01);
}

TGraph* DiffKeysGraph(typing_data::TDifficultKeys& keys, int Amount, int MinSampleHits, const QString& BoldedKeys,
                      const QString& Filter, QString& KeysInGraph, const settings::TLocalize& texts)
{
    auto* graph = new TGraph;
    // The width grows by 30 pixels per bar plus 50: 10 bars give 350.
    graph->setGeometry(15, 15, Amount * 30 + 50, 160);
    graph->setGroundBrush(Qt::white);
    graph->setValueInterval(0);
    AddDifficultyLines(*graph, texts);

    keys.SortCombined();
    QString keyText = keys.GetDifficultKeys(8, 0);
    // With fewer than three ordinary keys, Unicode keys are added to the candidates.
    if (keyText.size() < 3)
        keyText += keys.GetUnicodeDifficultKeys(5);
    KeysInGraph.clear();
    int bars = 0;
    // Positions count code points, so a key outside the basic plane is one position; they are
    // numbered from 1.
    const int positions = int(keyText.toUcs4().size());
    // Skipped keys do not count toward Amount; the loop ends at Amount bars or after the last
    // position.
    for (int p = 1; p <= positions && bars < Amount; ++p) {
        const char32_t c = keys.Chars(p);
        const QString key = QString::fromUcs4(&c, 1);
        const int value = int(std::nearbyint(keys.Indexes(p)));
        if (c == 0 || value <= 0 || KeysInGraph.contains(key) || (!Filter.isEmpty() && !Filter.contains(key))
            || keys.LastSample(p) < MinSampleHits)
            continue;
        KeysInGraph += key;
        graph->AddValue(key, BoldedKeys.contains(key), value);
        ++bars;
    }
    for (; bars < Amount; ++bars)
        graph->AddValue(QString(), false, 0);
    return graph;
}

} // namespace drill_engine
