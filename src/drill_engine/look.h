#pragma once
// The drill engine's look: its fonts and colours in one place. Fonts name
// families that Debian ships (DejaVu, found through fontconfig), so that
// offscreen pictures are the same on every machine. Sizes are pixel sizes:
// Qt's own high-DPI scaling is the only scaling, nothing is multiplied by
// ppi/96 on top of it.
#include <QColor>
#include <QFont>
#include <QtGlobal>

namespace drill_engine::look {

// Point sizes of the original design at 96 pixels per inch, in pixels.
constexpr int pixelsOfPoints(int points) { return (points * 96 + 36) / 72; }

QFont interfaceFont();                  // labels and texts of the pages
QFont buttonFont();                     // OK, Next, Cancel of the book
QFont titleFont(int pointSize = 20);    // the book title
QFont menuFont();                       // the menu items
QFont textFont(int pixelSize = 19);     // drill text
QFont canvasFont();                     // the typing areas: 13 points, bold
// The games' words: a serif face, or Noto Sans Devanagari (Debian's
// fonts-noto-core) for a word with Devanagari letters.
QFont gameWordFont(bool devanagari, int pixelSize, bool bold = true);

// Colours as $BBGGRR values (see winColor).
constexpr quint32 kTextColor = 0x202020;
constexpr quint32 kDrillBackColor = 0xFAFAFA;
constexpr quint32 kCardColor = 0xE1FFFF;       // pale yellow instruction and goal cards
constexpr quint32 kMenuItemColor = 0x3B3D40;
constexpr quint32 kMenuHoverColor = 0xFF0000;
constexpr quint32 kDisabledColor = 0x808080;
constexpr quint32 kTurnedOffColor = 0x02252525;

QColor textColor();
QColor drillBackColor();
QColor cardColor();

} // namespace drill_engine::look
