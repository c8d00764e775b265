#pragma once
// The on-screen keyboard's colours. Each finger pair has its own hue group;
// a key's state (plain, marked, hinted, disabled) picks the colours within
// its group. Values are $BBGGRR, as the look module stores colours.
#include <QtGlobal>

namespace typing_data::gui {

struct TKeyColors {
    quint32 KeyClr, KeyHiClr, KeyLoClr, KeyFontColor, KeyBorderClr, KeyRefClr;
    quint32 MarkClr, MarkHiClr, MarkLoClr, MarkFontColor, MarkBorderClr, MarkRefClr;
    quint32 HintFontColor, HintClr, HintHiClr, HintLoClr, HintBorderClr, HintRefClr;
    quint32 DisabledClr, DisabledFontClr, DisabledBorderClr;
};

// The colour group of a finger: 1/8 → 0, 2/7 → 1, 3/6 → 2, 4/5 → 3,
// thumbs 9/10 → 4, anything else → 5.
int fingerColorGroup(int finger);

// The colours of a key pressed by `finger`. With `oneColor` (the policy that
// turns finger colours off) every finger takes the little fingers' group.
TKeyColors keyColors(int finger, bool dark, bool oneColor);

} // namespace typing_data::gui
