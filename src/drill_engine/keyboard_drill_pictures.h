#pragma once
// The pictures of the keyboard drills, drawn in code: the two hands (normal,
// dark and low-colour), the repetition lamps and the small OK and fail marks
// after a key group. Nothing is read from files, so a drill looks the same
// in every installation.
#include <QImage>
#include <QPainterPath>
#include <QPoint>

namespace drill_engine {

enum class HandStyle { Normal, Dark, LowColor };

// Both hands, palms down, little fingers outside.
QImage handPicture(HandStyle style);
// The centre of a finger tip on the hand picture; fingers 1..10 (left little
// to right little, then the thumbs), a null point for any other number.
QPoint fingerTip(int finger);
// The part of a finger (1..10) that shows above the palm, on the hand
// picture; empty for any other number.
QPainterPath fingerShape(int finger);
constexpr int kFingerTipWidth = 18;
constexpr int kFingerTipHeight = 22;

// One repetition lamp: lit (a right repetition) or unlit.
QImage lampPicture(bool lit);
// The mark after a key group: a tick when typed right, a cross otherwise.
QImage groupMarkPicture(bool ok);
// The circle a drill shows for a moment after a repetition (a tick) or a
// wrong key (a cross), 40 pixels wide.
QImage indicatorPicture(bool ok);

} // namespace drill_engine
