#pragma once
// The groups, words and lines of the older keyboard drills (NEWKEYS, WORD,
// KEYBPARAGRAPH), without the widgets: how the drill text is cut, how far
// the drill is, and what a drill line's repetition fields may ask for.
#include "drill_run/key_groups.h"

#include <QString>

namespace drill_run {

// The most repetitions of one group or word a drill line may ask for.
constexpr int kMostRepeats = 1000;

// Parameter 6 of NEWKEYS and WORD: the most repetitions, 0..1000; anything
// that is not a whole number counts 0.
int repeatLimitParameter(const QString& param);

// A NEWKEYS group from charIndex (1-based): up to four characters, line
// feeds, carriage returns and spaces passed over, followed by the row finish
// key. A group of blanks only is none (empty): the text is done.
KeyGroupRead readLetterGroup(const QString& text, int charIndex, QChar rowFinishChar);

// The next word of a WORD drill from pos (0-based, moved on); lone line
// breaks are passed over. Empty when no word is left.
QString nextDrillWord(const QString& text, int& pos);

// Percent done when `charsLeft` of the text are still to come: 100 less the
// rest's share, rounded; an empty text counts 0.
int completedFromRest(int charsLeft, int textLength);

// The next line of a KEYBPARAGRAPH drill from pos (0-based): lines whose
// trimmed text is empty are passed over.
struct BlockLine {
    bool found = false;     // false: the text has no more lines to type
    QString line;
    int start = 0;          // where the line starts
    int next = 0;           // where the line after it starts
};
BlockLine readBlockLine(const QString& text, int pos);

// The result sub-type an older keyboard drill writes: "KB" for the four
// text kinds, "NK" for NEWKEYS; empty for WORD, which keeps the text drills'.
QString olderKeyboardSubType(const QString& kind);

} // namespace drill_run
