#pragma once
// Where the parts of a keyboard drill page go. The page column (left of the
// console's divider) has the page's own material at the top (key groups, a
// model text, an introduction), the on-screen keyboard under it and the hand
// picture at the bottom, all inside the page's shading frame; the keyboard
// takes the height left between material and hand and scales its keys to
// fit, never above their own size. The console column on the right has the
// time panel at the top, the repetition lamps with their title under it,
// then the drill's instructions, above the Cancel and Next buttons.
// Coordinates are the page's (the book adds its frame when a control is put
// into it). Nothing overlaps.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace drill_engine {

struct KeyboardPageLayout {
    QRect keyboard;
    QPoint hand;
};

// top: the first free line below the page's own material; hand: the hand
// picture's size; keys: the keyboard's own (unscaled) size.
KeyboardPageLayout layOutKeyboardPage(int top, QSize hand, QSize keys);
// A page without a hand (the paragraph drills, which show the keys pressed):
// the keyboard alone below `top`, at the foot of the page.
QRect layOutKeyboardBelow(int top, QSize keys);

struct KeyboardConsoleLayout {
    QPoint lampsTitle;       // "Correct"
    QPoint lamps;
    QRect instructions;      // the instructions' room: its width, its top and the most height they may take
};

// lamps: whether the lamps are shown (a drill that wants two or more right
// repetitions); without them the instructions move up into their place.
KeyboardConsoleLayout layOutKeyboardConsole(bool lamps, QSize lampsSize);

} // namespace drill_engine
