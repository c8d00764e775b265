// The counters of a drill and the speeds, accuracy, efficiency and grades
// computed from them.
#include "analyzer/efficiency_info.h"
#include "analyzer/grade.h"
#include "analyzer/typing_timer.h"

#include <gtest/gtest.h>

using namespace analyzer;

namespace {

// Counters with a main timer that shows a fixed number of seconds.
struct Counters {
    // Both timers read this fixed tick, so the times do not depend on the real clock.
    quint32 tick = 1000;
    TTypingTimer timer{[this] { return tick; }};
    TTypingTimer shortTimer{[this] { return tick; }};
    // The text lookup wraps the text number in brackets, so the grade tests can see which text was
    // chosen.
    TEfficiencyInfo info{timer, shortTimer, [](int n) { return QStringLiteral("[%1]").arg(n); }};

    Counters(int seconds, qint32 gross, qint32 wordErrors = 0)
    {
        // With 0 seconds the timer is never set, which gives the "no second passed" case.
        if (seconds > 0)
            timer.SetSeconds(seconds);
        info.GrossTyping = gross;
        info.WordErrors = wordErrors;
    }
};

struct SpeedCase {
    int seconds;
    qint32 gross;
    qint32 wordErrors;
    int erFact;
    int grossSpeed;
    int netSpeed;
    int accuracy;
};

class SpeedTest : public ::testing::TestWithParam<SpeedCase> {};

void PrintTo(const SpeedCase& c, std::ostream* os)
{
    *os << c.gross << " chars " << c.wordErrors << " errors in " << c.seconds << " s";
}

TEST_P(SpeedTest, SpeedsAndAccuracy)
{
    const SpeedCase& c = GetParam();
    Counters k(c.seconds, c.gross, c.wordErrors);
    EXPECT_EQ(k.info.GetGrossSpeed(), c.grossSpeed);
    EXPECT_EQ(k.info.GetNetSpeed(c.erFact), c.netSpeed);
    EXPECT_EQ(k.info.GetAccuracy(c.erFact), c.accuracy);
}

// Worked example from the first case: 100 characters in 60 s gives a gross speed of 100 per
// minute. The net speed is 100 − 3 × 5 = 85, and the accuracy is 85 of 100, so 85.
INSTANTIATE_TEST_SUITE_P(
    Figures, SpeedTest,
    ::testing::Values(
        SpeedCase{60, 100, 3, 5, 100, 85, 85},
        SpeedCase{18, 30, 0, 5, 100, 100, 100},   // 30 / 0.3 minutes: exactly 100, not 99
        SpeedCase{7, 10, 0, 5, 85, 85, 100},      // 85.7 truncated
        SpeedCase{0, 100, 0, 5, 0, 0, 100},       // no second passed yet
        SpeedCase{60, 10, 5, 5, 10, 0, 0},        // net below zero: speed and accuracy 0
        SpeedCase{60, 0, 0, 5, 0, 0, 0},          // nothing credited: accuracy 0
        SpeedCase{60, 20, 1, 1, 20, 19, 95}));    // keyboard drills charge 1 per error

struct EfficiencyCase {
    int seconds;
    qint32 gross;
    qint32 wordErrors;
    int efficiency;
};

class EfficiencyTest : public ::testing::TestWithParam<EfficiencyCase> {};

void PrintTo(const EfficiencyCase& c, std::ostream* os)
{
    *os << c.gross << " chars " << c.wordErrors << " errors in " << c.seconds << " s";
}

TEST_P(EfficiencyTest, CombinesAccuracyAndSpeedGrades)
{
    const EfficiencyCase& c = GetParam();
    Counters k(c.seconds, c.gross, c.wordErrors);
    EXPECT_EQ(k.info.GetEfficiency(5), c.efficiency);
}

// The comment on each case gives the grades its figures reach. For example, 270 characters a
// minute with no errors reaches grade 4 in both accuracy and speed, and so scores 100.
INSTANTIATE_TEST_SUITE_P(
    Figures, EfficiencyTest,
    ::testing::Values(
        EfficiencyCase{60, 270, 0, 100},   // accuracy grade 4, speed grade 4
        EfficiencyCase{60, 150, 0, 67},    // 1 x 0.5 / 1.5 x 200 = 66.7
        EfficiencyCase{60, 200, 6, 59},    // accuracy 85 (grade 2), speed 200
        EfficiencyCase{100, 100, 14, 12},  // accuracy 30, speed 60: both 0.125, 12.5 to even
        EfficiencyCase{60, 30, 0, 0},      // speed grade 0
        EfficiencyCase{60, 0, 0, 0}));     // both grades 0

struct GradeCase {
    double value;
    double (*grade)(double);
    double expected;
};

TEST(Grades, ValuesFollowTheirScales)
{
    // The lambdas capture nothing, so they convert to the plain function pointer that GradeCase
    // holds. They also adapt the scales that take an int.
    const auto accuracy = [](double v) { return accuracyGradeValue(v); };
    const auto speed = [](double v) { return speedGradeValue(int(v)); };
    const auto efficiency = [](double v) { return efficiencyGradeValue(int(v)); };
    const auto rhythm = [](double v) { return rhythmGradeValue(int(v)); };
    // Values between the marked points fall in between. For example, accuracy 72.5 lies halfway
    // from 60 (grade 1) to 85 (grade 2) and grades 1.5.
    const GradeCase cases[] = {
        {0, accuracy, 0},    {30, accuracy, 0.5}, {60, accuracy, 1},   {72.5, accuracy, 1.5},
        {85, accuracy, 2},   {90, accuracy, 2.5}, {95, accuracy, 3},   {97.5, accuracy, 3.5},
        {100, accuracy, 4},  {20, speed, 0},      {90, speed, 1},      {300, speed, 4},
        {50, efficiency, 2}, {100, efficiency, 4}, {45, rhythm, 0},    {70, rhythm, 2},
        {100, rhythm, 4},    {10, rhythm, 0},
    };
    for (const GradeCase& c : cases)
        EXPECT_NEAR(c.grade(c.value), c.expected, 1e-12) << c.value;
}

TEST(Grades, TextsByGradeBand)
{
    // Grade texts come in bands: 3 to 4 gives text 46, 2 up to 3 gives 47, 1 up to 2 gives 48 and
    // below 1 gives 49.
    const TextLookup texts = [](int n) { return QString::number(n); };
    const std::pair<double, const char*> cases[] = {
        {4, "46"}, {3, "46"}, {2.99, "47"}, {2, "47"}, {1.99, "48"}, {1, "48"}, {0.99, "49"}, {0, "49"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(gradeText(value, texts), QLatin1String(text)) << value;

    Counters k(60, 100, 3);   // accuracy 85: grade 2
    EXPECT_EQ(k.info.GetAccuracyGrade(5), QStringLiteral("[47]"));
    // 100 characters a minute is grade 1.17, which falls in the band of text 48.
    EXPECT_EQ(k.info.GetGrossSpeedGrade(), QStringLiteral("[48]"));   // 100 cpm: grade 1.17
}

TEST(EfficiencyInfo, SkippedAndRepeatedWordsMoveTheCounters)
{
    Counters k(60, 0);
    // Skipping "hello" adds one word error, 6 to TotalTyping and 5 to GrossTyping.
    k.info.WordSkipped(QStringLiteral("hello"));
    EXPECT_EQ(k.info.WordErrors, 1);
    EXPECT_EQ(k.info.TotalTyping, 6);
    EXPECT_EQ(k.info.GrossTyping, 5);
    // Repeating the same word brings TotalTyping and GrossTyping back to 0, adds a second word
    // error and leaves NetTyping at −10.
    k.info.WordRepeated(QStringLiteral("hello"));
    EXPECT_EQ(k.info.WordErrors, 2);
    EXPECT_EQ(k.info.TotalTyping, 0);
    EXPECT_EQ(k.info.GrossTyping, 0);
    EXPECT_EQ(k.info.NetTyping, -10);
    // Reset clears the word errors and the net count.
    k.info.Reset();
    EXPECT_EQ(k.info.WordErrors, 0);
    EXPECT_EQ(k.info.NetTyping, 0);
}

} // namespace
