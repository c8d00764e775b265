// The studying tip: which measure is weakest and which texts follow.
#include "analyzer/studying_tip.h"

#include <gtest/gtest.h>

using analyzer::TStudyingTip;

namespace {

struct TipCase {
    double accuracy;   // g1
    double keys;       // g3
    double speed;      // g4
    const char* tip;
};

class StudyingTipTest : public ::testing::TestWithParam<TipCase> {};

void PrintTo(const TipCase& c, std::ostream* os)
{
    *os << "accuracy " << c.accuracy << " keys " << c.keys << " speed " << c.speed;
}

TEST_P(StudyingTipTest, ChoosesTheTexts)
{
    const TipCase& c = GetParam();
    const auto texts = [](int n) { return QStringLiteral("[%1]").arg(n); };
    EXPECT_EQ(TStudyingTip::TipFor(c.accuracy, c.keys, c.speed, texts), QLatin1String(c.tip));
}

INSTANTIATE_TEST_SUITE_P(
    Grades, StudyingTipTest,
    ::testing::Values(
        // accuracy weakest, speed very good / good / poor
        TipCase{0.5, 4, 4, "[50][51][53][55][56]"},
        TipCase{0.5, 4, 2.5, "[50][53][55][56]"},
        TipCase{0.5, 4, 1.5, "[54][55][56]"},   // w4 = 0.75 x 2.5 < 2
        // A key drill at 26 % accuracy (grade 26 / 60) and 90 characters a
        // minute (grade 1) after which the difficult keys' mean index is 40:
        // that index, far above the grades, lifts the average to 11.36, so
        // accuracy's weight 0.22 x 11.36 = 2.46 is no longer below 1.3 and
        // the speed tip follows (w4 = 0.5 x 11.36 >= 2, speed grade below 2).
        TipCase{26.0 / 60, 40, 1, "[76][78][79]"},
        // difficult keys weakest, accuracy very good
        TipCase{4, 0.5, 4, "[64][65][67][69]"},
        TipCase{1.5, 0.5, 4, "[68][69]"},        // w1 = 0.75 x 2.5 < 2
        // speed weakest, average 3.125 / 1.725
        TipCase{4, 4, 0.5, "[70][71][72][74][75]"},
        TipCase{1.5, 1.2, 0.2, "[73][74][75]"},
        // nothing clearly weak: speed ranks below accuracy
        TipCase{3.5, 3.5, 3.2, "[80][81][83]"},
        // otherwise the speed sentence
        TipCase{3.2, 3.5, 3.5, "[76][77][79]"},
        TipCase{2.5, 4, 4, "[76][77][79]"},      // accuracy lowest but w1 = 4.5 is not weak
        // equal lowest grades share rank 1: the first row wins
        TipCase{0.5, 0.5, 4, "[50][51][53][55][56]"},
        // everything weak: too little to praise, nothing to say
        TipCase{0, 0, 0, "[54][55][56]"}));

} // namespace
