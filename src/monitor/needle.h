#pragma once
// The speed dial's needle: the angle for a dial value (words per minute) and
// the point its tip reaches. The scale is not linear: the slow part of the
// dial is spread wide so that a beginner sees movement, and the scale closes
// up towards the fast end, which ends at 600 degrees (one and two thirds of
// a turn) however fast the typing.
#include <QPoint>

namespace monitor {

inline constexpr int kNeedleLength = 42;
inline constexpr int kNeedleMaxAngle = 600;

// Degrees, clockwise from straight up (0 and 360 point up).
int needleAngle(int dialValue);
// The tip of the needle, in the widget's paint area, for the dial centre
// kNeedleCentre (51, 50).
QPoint needleTip(int dialValue);

} // namespace monitor
