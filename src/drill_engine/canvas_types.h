#pragma once
// The small types of the typing areas: how a typed word ended, how a word is
// marked, what the model area points at, and one laid-out word.
#include <QString>
#include <QtGlobal>

namespace drill_engine {

// What ended a typed word.
enum TSeparator : quint8 { sprSpace = 0, sprEnter = 1, sprTab = 2, sprNone = 3 };

// The marks under a word (a corrected or doubtful word).
enum TWordMark : quint8 { wmNone = 0, wmUnderLineSolid = 1, wmUnderLineDot = 2 };

// What the model area marks: the next character, the next word, the next
// word only when asked, or nothing.
enum TWordBar : quint8 { brCharBar = 0, brWordBar = 1, brTipBar = 2, brNoBar = 3 };

// A colour value ($BBGGRR) that makes a word invisible: finished words in
// character mode take it and vanish from the page.
constexpr quint32 kVanishedWordColor = 0xFFFFFF;

// One laid-out word. Colours are $BBGGRR values.
struct TWordInfo {
    QString Text;
    bool EnterFollows = false;   // a line break follows the word
    int X = 0;                   // left edge in pixels
    int Row = 1;                 // 1 = first row; 0 = scrolled out
    quint32 Color = 0;
    quint32 DefaultClr = 0;
    TWordMark Mark = wmNone;
    int CharPos = 0;             // model words: text characters consumed up to the end of the word

    // Copies what a redraw needs; the model position stays.
    void Assign(const TWordInfo& word)
    {
        Text = word.Text;
        X = word.X;
        Row = word.Row;
        Color = word.Color;
        Mark = word.Mark;
        EnterFollows = word.EnterFollows;
    }
};

} // namespace drill_engine
