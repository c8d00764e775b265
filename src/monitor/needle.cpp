/*
 * Maps a dial value to a needle angle through a table of linear pieces, then turns that angle into
 * a tip point around the dial centre using sine and cosine.
 */
#include "monitor/needle.h"

#include "monitor/monitor_view.h"
#include "typing_data/rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace monitor {

namespace {

int rounded(double value) { return int(typing_data::roundHalfEven(value)); }

} // namespace

int needleAngle(int v)
{
    int angle = 0;
    // Example: 10 gives 34 + 224 = 258, and 40 gives 136 + 224 = 360, straight up. Above 125 each
    // band adds a smaller offset, and from 600 on the cap holds.
    if (v < 41)
        angle = rounded(v * 3.4) + 224;
    else if (v < 126)
        angle = rounded(v * 1.5) + 305;
    else if (v <= 130)
        angle = v + 15;
    else if (v <= 140)
        angle = v + 13;
    else if (v <= 150)
        angle = v + 11;
    else if (v <= 160)
        angle = v + 9;
    else if (v <= 170)
        angle = v + 7;
    else if (v <= 180)
        angle = v + 5;
    else if (v <= 190)
        angle = v + 3;
    else
        angle = v;
    return std::min(angle, kNeedleMaxAngle);
}

QPoint needleTip(int dialValue)
{
    const double radians = needleAngle(dialValue) * std::numbers::pi / 180.0;
    // Screen y grows downward, so the cosine is subtracted. At 360 degrees the tip is
    // kNeedleLength above the centre, and at 450 it is the same distance to the right.
    return {kNeedleCentre.x() + rounded(kNeedleLength * std::sin(radians)),
            kNeedleCentre.y() - rounded(kNeedleLength * std::cos(radians))};
}

} // namespace monitor
