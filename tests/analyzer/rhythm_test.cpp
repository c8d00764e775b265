// The rhythm measures: the too-long interval detector and the rhythm meter
// with its traffic light and drill result.
#include "analyzer/analyzer.h"
#include "analyzer/deviation_calc.h"
#include "analyzer/deviation_meter.h"
#include "analyzer/typing_analyzer.h"

#include "typing_data/difficult_key_sets.h"

#include <gtest/gtest.h>

#include <vector>

using namespace analyzer;

namespace {

struct CalcCase {
    bool sensitive;
    std::vector<float> samples;
    bool lastTooLong;
};

class DeviationCalcTest : public ::testing::TestWithParam<CalcCase> {};

void PrintTo(const CalcCase& c, std::ostream* os)
{
    *os << c.samples.size() << " samples, last " << c.samples.back() << (c.sensitive ? " sensitive" : "");
}

TEST_P(DeviationCalcTest, JudgesTheLastInterval)
{
    const CalcCase& c = GetParam();
    TDeviationCalc calc;
    calc.Sensitive = c.sensitive;
    bool last = false;
    for (float s : c.samples)
        last = calc.AddSample(s);
    EXPECT_EQ(last, c.lastTooLong);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, DeviationCalcTest,
    ::testing::Values(
        CalcCase{false, {0.2f, 0.2f, 0.2f, 5.0f}, false},         // fewer than 5: never too long
        CalcCase{false, {0.2f, 0.2f, 0.2f, 0.2f, 2.0f}, true},    // average 0.56, limit 1.5
        CalcCase{false, {0.2f, 0.2f, 0.2f, 0.2f, 1.1f}, false},   // average 0.38, limit 1.1625
        CalcCase{true, {0.2f, 0.2f, 0.2f, 0.2f, 1.1f}, true},     // sensitive: limit 0.8725
        // the ring holds ten: old long intervals leave the average
        CalcCase{false, {3, 3, 3, 3, 3, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 2.0f}, true},
        CalcCase{false, {3, 3, 3, 3, 3, 0.2f, 0.2f, 0.2f, 0.2f, 2.0f}, false}));

TEST(DeviationMeter, GradeStartsAtTheTenthSample)
{
    TDeviationMeter meter;
    for (int i = 1; i <= 9; ++i) {
        meter.AddSample(0.2f);
        EXPECT_EQ(meter.CurrentGrade(), 0) << i;
    }
    meter.AddSample(0.2f);
    EXPECT_EQ(meter.CurrentGrade(), 1);
    EXPECT_EQ(meter.CurrentDeviation(), 0);
    EXPECT_EQ(meter.AverageDeviation(), 100);   // perfectly even
}

TEST(DeviationMeter, UnevenTypingTurnsTheLightYellowThenRed)
{
    TDeviationMeter meter;
    std::vector<int> grades;
    for (int i = 0; i < 60; ++i) {
        meter.AddSample(i % 2 ? 0.5f : 0.1f);   // about 67 % off the average each time
        grades.push_back(meter.CurrentGrade());
    }
    // From the 14th sample on (the fifth deviation in the short ring) each
    // sample is a problem hit: 6 hits make yellow, 18 make red.
    EXPECT_EQ(grades[12], 1);
    EXPECT_EQ(grades[18], 2);
    EXPECT_EQ(grades[30], 3);
    // At the cap of 22 a further problem takes one hit off, so the count
    // swings between 21 and 22 while the typing stays uneven.
    EXPECT_GE(meter.ProblemHits, 21);
    EXPECT_LE(meter.ProblemHits, 22);
    EXPECT_GT(meter.CurrentDeviation(), 44);
    EXPECT_LT(meter.AverageDeviation(), 50);

    // Even typing brings the light back down one hit per sample.
    for (int i = 0; i < 60; ++i)
        meter.AddSample(0.3f);
    EXPECT_EQ(meter.CurrentGrade(), 1);
}

TEST(DeviationMeter, ResetKeepsTheProblemCount)
{
    TDeviationMeter meter;
    for (int i = 0; i < 30; ++i)
        meter.AddSample(i % 2 ? 0.5f : 0.1f);
    const int hits = meter.ProblemHits;
    ASSERT_GT(hits, 0);
    meter.Reset();
    EXPECT_EQ(meter.ProblemHits, hits);
    EXPECT_EQ(meter.CurrentGrade(), 0);
    EXPECT_EQ(meter.CurrentDeviation(), 0);
    EXPECT_EQ(meter.AverageDeviation(), 100);
}

TEST(DeviationMeter, RhythmResultAndGrade)
{
    TDeviationMeter meter([](int n) { return QString::number(n); });
    meter.DeviationSum = 0.25f;
    meter.Deviations = 1;
    EXPECT_EQ(meter.AverageDeviation(), 75);
    EXPECT_EQ(meter.GetGrade(), QStringLiteral("47"));   // (75 - 45) x 0.08 = 2.4
    meter.DeviationSum = 3;                              // 300 % off: not below 0
    EXPECT_EQ(meter.AverageDeviation(), 0);
    EXPECT_EQ(meter.GetGrade(), QStringLiteral("49"));
    meter.DeviationSum = 0.125f;
    meter.Deviations = 4;                                // 96.875 → 97
    EXPECT_EQ(meter.AverageDeviation(), 97);
}

// A block drill pauses between blocks and at its end, and reads the rhythm
// result afterwards. Pausing must not wipe what was measured.
TEST(DeviationMeter, PausedDrillKeepsItsRhythmResult)
{
    typing_data::DifficultKeySets keys;
    TypingAnalyzer analyzerObject{AnalyzerCollaborators{{}, [&keys] { return &keys.active(); }}};
    TypingAnalyzer* const analyzer = &analyzerObject;
    analyzer->Reset();
    TDeviationMeter& meter = analyzer->DeviationMeter;
    const float block1[] = {0.2f, 0.6f, 0.1f, 0.4f, 0.2f, 0.9f, 0.3f, 0.2f, 0.5f, 0.1f, 0.4f, 0.2f};
    for (float s : block1)
        meter.AddSample(s);
    analyzer->Pause();
    EXPECT_EQ(meter.CurrentGrade(), 0);   // the live light restarts after a pause
    const int afterFirstBlock = meter.AverageDeviation();
    EXPECT_LT(afterFirstBlock, 100);

    const float block2[] = {0.3f, 0.1f, 0.7f, 0.2f, 0.2f};
    for (float s : block2)
        meter.AddSample(s);
    analyzer->Pause();   // the drill ends
    EXPECT_LT(meter.AverageDeviation(), 100);
    EXPECT_GT(meter.Deviations, int(std::size(block1)));

    analyzer->Reset();   // the next drill starts from scratch
    EXPECT_EQ(meter.AverageDeviation(), 100);
}

} // namespace
