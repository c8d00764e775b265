#pragma once
// TKeyInfoExt: one key of a keyboard layout — its captions per control index,
// the finger that presses it, its place on the on-screen keyboard, its drawing
// flags and the display state the on-screen keyboard keeps on it.
#include <QString>
#include <QStringList>
#include <array>

namespace settings {
class TLocalize;
}

namespace typing_data {

// A key has one caption per control index: 0 plain, 1 Shift, 2..20 the control
// key registered under that index (4 AltGr, 20 Shift+AltGr by convention).
constexpr int kCaptionCount = 21;

// Finger numbers: 0 none, 1..4 left little..left index, 5..8 right index..right
// little, 9 and 10 thumbs.
constexpr int kNoFinger = 0;
constexpr int kFirstRightFinger = 5;

class TKeyInfoExt {
public:
    // Row neighbours (see the loader's row linking); not owned.
    TKeyInfoExt* prevkey = nullptr;
    TKeyInfoExt* nextkey = nullptr;
    // The language texts that name tab, return, backspace and space; those
    // captions show empty without them. Given by the layout that holds the key.
    const settings::TLocalize* texts = nullptr;

    std::array<QString, kCaptionCount> Captions;
    int Finger = kNoFinger;   // -1 when the layout file's field is not a number
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int ScanCode = 0;         // PC set-1 scan code from a "vkey"/"xkey" line; 0 when none
    int CtrlIndex = -1;       // control keys: the control index they give; -1 for ordinary keys

    // Drawing flags from the layout file.
    bool Hidden = false;         // "h"
    bool Nipple = false;         // "n": home-row bump
    bool Dark = false;           // "d"
    bool AlwaysActive = false;   // "a"
    bool smallFont = false;      // "s"
    bool HighlightError = false; // "z": picture key shows its marked picture when in error
    bool BowlKey = false;        // made by a "bowlkey" line

    // Display state, owned by the on-screen keyboard.
    bool Red = false;
    bool WasOK = false;
    bool WasError = false;
    bool Active = false;
    bool HighLight = false;
    bool Error = false;
    bool Down = false;
    bool Hint = false;

    // Picture keys. This library has no image types, so the key keeps the
    // resolved picture files; the on-screen keyboard loads and owns the images.
    bool PictureKey = false;
    QString KeyPic;      // normal picture file, empty when missing
    QString MarkedPic;   // marked picture file, empty when missing

    bool isControlKey() const { return CtrlIndex >= 0; }

    // The caption to show or speak for a control index: the language texts for
    // tab, carriage return, backspace and space; for a list of alternatives
    // ("a|b") only the first one; anything else unchanged. Empty outside 0..20.
    QString getCaption(int pControlIndex) const;

    // The alternatives a caption 0 stands for: "a|b|c" is a, b and c (the
    // first separator is looked for from the second character on, so "|" alone
    // and "||x" keep "|" as their first alternative; empty pieces are dropped);
    // any other caption is itself.
    static QStringList alternatives(const QString& caption);
};

} // namespace typing_data
