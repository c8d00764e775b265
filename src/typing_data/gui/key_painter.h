#pragma once
// Draws one key of the on-screen keyboard into its own picture: a picture key
// from its two pictures, any other key painted (body with bevel and gloss,
// home-row bump, captions, error slash and the was-error / was-OK frames).
#include "typing_data/keydata_keyinfo.h"

#include <QImage>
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
    QImage picture;              // a picture key's normal picture
    QImage markedPicture;        // and its marked one
};

// The key's picture, key.Width × key.Height.
QImage drawKey(const TKeyInfoExt& key, const KeyLook& look);

} // namespace typing_data::gui
