#pragma once
// The dial's marks: placed where the needle points for each value.
namespace monitor::gui {

constexpr int kDialScaleTop = 120;    // the highest mark, in words per minute
constexpr int kDialScaleHigh = 80;    // marks from here on are drawn as the fast range

// TEMPORARY until the controller's angle table is merged.
inline int dialScaleAngle(int v)
{
    if (v < 41) return int(v * 3.4 + 224.5);
    if (v < 126) return int(v * 1.5 + 305.5);
    return v + 15;
}

} // namespace monitor::gui
