#pragma once
// Draws one key of the on-screen keyboard into its own picture: a picture key
// from its two pictures, any other key painted (body with bevel and gloss,
// home-row bump, captions, error slash and the was-error / was-OK frames).
#include "typing_data/keydata_keyinfo.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace typing_data::gui {

struct KeyLook {
    bool dark = false;
    bool oneColor = false;       // every finger in the little fingers' colours
    bool keyBowl = false;        // key-bowl layouts have no two-level captions
    QString fontFamily;          // caption font
    int normalFontSize = 18;     // pixel sizes
    int smallFontSize = 14;
    int indexFontSize = 14;
    int explicitSize = 0;        // overrides the caption size when not 0
    // The picture's size when the key is shown scaled; empty: the key's own.
    // Drawn at that size, not stretched afterwards, so captions stay sharp.
    QSize size;
    QImage picture;              // a picture key's normal picture
    QImage markedPicture;        // and its marked one
};

// The face of a w × h key: the part inside its bevelled edges.
QRect keyFace(int w, int h);

// A key with a Shift caption and a plain caption: the fonts and baseline
// origins, and where each caption's ink lands, on a w × h key.
struct TwoLevelCaptions {
    QFont upperFont, lowerFont;
    QPoint upperOrigin, lowerOrigin;
    QRect upperInk, lowerInk;
};
TwoLevelCaptions layoutTwoLevelCaptions(const QString& upper, const QString& lower, const KeyLook& look, int w, int h);

// The key's picture, key.Width × key.Height or look.size.
QImage drawKey(const TKeyInfoExt& key, const KeyLook& look);

} // namespace typing_data::gui
