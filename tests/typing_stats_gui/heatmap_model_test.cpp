// The heatmap gathered onto keys and coloured, against figures worked out
// by hand from a small set of key figures.
#include "typing_stats/gui/heat_scale.h"
#include "typing_stats/gui/heatmap_model.h"
#include "typing_data/keydata_keyinfo.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace typing_stats;
using namespace typing_stats::gui;

KeyFigures key(const QString& character, qint64 total, qint64 sample, qint64 errors, std::optional<double> meanMs)
{
    KeyFigures k;
    k.key = character;
    k.totalHits = total;
    k.sampleHits = sample;
    k.errorHits = errors;
    k.errorRate = sample > 0 ? double(errors) / double(sample) : 0;
    k.meanMs = meanMs;
    return k;
}

class HeatmapModelTest : public ::testing::Test {
protected:
    typing_data::TKeyInfoExt keyA, keyS, keyD, keyF;
    // "a" and "A" share a key; "ö" has none on this layout.
    std::map<QString, const typing_data::TKeyInfoExt*> keys{
        {"a", &keyA}, {"A", &keyA}, {"s", &keyS}, {"d", &keyD}, {"f", &keyF}};
    KeyOfCharacter keyOf = [this](const QString& c) -> const typing_data::TKeyInfoExt* {
        const auto at = keys.find(c);
        return at == keys.end() ? nullptr : at->second;
    };
    QList<KeyFigures> figures{
        key("a", 100, 50, 5, 200.0),
        key("A", 10, 10, 5, 400.0),
        key("s", 40, 40, 0, 150.0),
        key("d", 20, 0, 0, 300.0),          // no sample: no error rate, but timed
        key(QStringLiteral("ö"), 10, 10, 10, 900.0),   // no key: left out
        key("f", 30, 30, 2, std::nullopt),  // never timed
    };
};

TEST_F(HeatmapModelTest, ErrorRatesGatherAKeysCharactersAndScaleFromZero)
{
    const Heatmap map = buildHeatmap(figures, HeatMeasure::ErrorRate, keyOf);
    ASSERT_EQ(map.cells.size(), 3);   // a+A, s, f; d has no sample, ö no key
    const HeatCell* a = map.cellOf(&keyA);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->characters, QStringLiteral("aA"));
    EXPECT_EQ(a->sampleHits, 60);
    EXPECT_EQ(a->errorHits, 10);
    EXPECT_NEAR(a->value, 100.0 * 10 / 60, 1e-9);   // 16.67 %
    EXPECT_DOUBLE_EQ(map.cellOf(&keyS)->value, 0);
    EXPECT_NEAR(map.cellOf(&keyF)->value, 100.0 * 2 / 30, 1e-9);   // 6.67 %
    EXPECT_EQ(map.cellOf(&keyD), nullptr);
    EXPECT_DOUBLE_EQ(map.low, 0);
    EXPECT_NEAR(map.high, 100.0 / 6, 1e-9);
    // a is the worst (red), s has no errors (green), f sits at 6.67 / 16.67
    // = 0.4: four fifths of the way to amber, (201, 184, 45).
    EXPECT_EQ(a->colour, QColor(200, 40, 40));
    EXPECT_EQ(map.cellOf(&keyS)->colour, QColor(46, 160, 67));
    EXPECT_EQ(map.cellOf(&keyF)->colour, QColor(201, 184, 45));
}

TEST_F(HeatmapModelTest, MeanTimesWeighByKeystrokesAndScaleFromTheFastestKey)
{
    const Heatmap map = buildHeatmap(figures, HeatMeasure::MeanTime, keyOf);
    ASSERT_EQ(map.cells.size(), 3);   // a+A, s, d; f was never timed
    // (200 ms x 100 + 400 ms x 10) / 110 keystrokes.
    EXPECT_NEAR(map.cellOf(&keyA)->value, 24000.0 / 110, 1e-9);
    EXPECT_DOUBLE_EQ(map.cellOf(&keyS)->value, 150);
    EXPECT_DOUBLE_EQ(map.cellOf(&keyD)->value, 300);
    EXPECT_DOUBLE_EQ(map.low, 150);
    EXPECT_DOUBLE_EQ(map.high, 300);
    EXPECT_EQ(map.cellOf(&keyS)->colour, QColor(46, 160, 67));
    EXPECT_EQ(map.cellOf(&keyD)->colour, QColor(200, 40, 40));
    EXPECT_EQ(map.cellOf(&keyF), nullptr);
}

TEST_F(HeatmapModelTest, NoFiguresGiveNoCellsAndAnEmptyScale)
{
    for (const HeatMeasure measure : {HeatMeasure::ErrorRate, HeatMeasure::MeanTime}) {
        const Heatmap map = buildHeatmap({}, measure, keyOf);
        EXPECT_TRUE(map.cells.isEmpty());
        EXPECT_DOUBLE_EQ(map.low, 0);
        EXPECT_DOUBLE_EQ(map.high, 0);
    }
    // One key alone: an empty range shows it at the good end.
    const Heatmap one = buildHeatmap({key("s", 40, 40, 4, 150.0)}, HeatMeasure::MeanTime, keyOf);
    ASSERT_EQ(one.cells.size(), 1);
    EXPECT_EQ(one.cells[0].colour, heatColour(0));
}

} // namespace
