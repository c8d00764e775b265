#pragma once
// Stored colours are Windows colour values written $BBGGRR (blue byte
// first). This is the one place where such a value becomes a QColor.
#include <QColor>
#include <QtGlobal>

namespace toolbox {

// System colours (high bit set, the low byte the Windows colour index) take
// the colour of the matching role of the application palette. For every
// other value the high byte is dropped: $02BBGGRR is a palette-relative
// colour, which on a true-colour screen is the plain colour.
QColor winColor(quint32 value);
// The $BBGGRR value of a colour (its alpha is dropped).
quint32 toWinColor(const QColor& color);

// The Windows system colours the pages name.
enum : quint32 {
    clWindowText = 0x80000008,
    clWindow = 0x80000005,
    clBtnFace = 0x8000000F,
    clBtnText = 0x80000012,
    clGrayText = 0x80000011,
    clHighlight = 0x8000000D,
    clHighlightText = 0x8000000E,
};

} // namespace toolbox
