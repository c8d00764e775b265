#pragma once
// Where the lower part of a keyboard drill page goes: the on-screen keyboard,
// the hand picture under it and the tip lines at the bottom. Each page has
// its own material above (key groups, a model text, an introduction), so
// the keyboard takes whatever height is left between that and the hand; it
// scales its keys to fit. Nothing overlaps.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace drill_engine {

struct KeyboardPageLayout {
    QRect keyboard;
    QPoint hand;
    QList<QPoint> tips;   // the tip pictures' top-left corners, top to bottom
};

// top: the first free line below the page's own material; tipRows: 0..2.
KeyboardPageLayout layOutKeyboardPage(int top, int tipRows, QSize hand);

} // namespace drill_engine
