// The dial needle. Expected angles and tips worked out by hand from the
// dial's table: tip = (51 + round(42 sin a), 50 - round(42 cos a)).
#include "monitor/needle.h"

#include <gtest/gtest.h>

namespace {

struct NeedleCase {
    int value;
    int angle;
    QPoint tip;
};

TEST(Needle, TableAndTipPoints)
{
    const NeedleCase cases[] = {
        {0, 224, {22, 80}},     // sin 224 = -0.6947, cos 224 = -0.7193
        {40, 360, {51, 8}},     // 136 + 224: straight up
        {60, 395, {75, 16}},    // 90 + 305 = 35 deg: 42 sin = 24.09, 42 cos = 34.40
        {100, 455, {93, 54}},   // 150 + 305 = 95 deg: 41.84, -3.66
        {125, 493, {82, 79}},   // 187.5 rounds to 188 (halves to even): 133 deg: 30.72, -28.64
        {126, 141, {77, 83}},   // 126 + 15: 42 sin 141 = 26.43, 42 cos 141 = -32.64
        {200, 200, {37, 89}},   // 200 deg: -14.36, -39.47
        {600, 600, {15, 71}},   // 240 deg: -36.37, -21
        {601, 600, {15, 71}},
        {5000, 600, {15, 71}},
    };
    for (const NeedleCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(monitor::needleAngle(c.value), c.angle);
        EXPECT_EQ(monitor::needleTip(c.value), c.tip);
    }
}

TEST(Needle, BandBoundaries)
{
    // Each band of the closing-up scale, at both ends.
    const std::pair<int, int> cases[] = {
        {41, 367},  // 61.5 -> 62 (even) + 305
        {43, 369},  // 64.5 -> 64 (even) + 305
        {130, 145}, {131, 144}, {140, 153}, {141, 152}, {150, 161}, {151, 160},
        {160, 169}, {161, 168}, {170, 177}, {171, 176}, {180, 185}, {181, 184},
        {190, 193}, {191, 191},
    };
    for (const auto& [value, angle] : cases)
        EXPECT_EQ(monitor::needleAngle(value), angle) << value;
}

} // namespace
