#pragma once
// What every keyboard drill does with a keystroke before judging it, without
// the widgets: the interval since the previous key, the rhythm sample, the
// typed word (allw) and its correctly typed part (wordbuffer), and the
// analyzer's word end. Also the small rules the keyboard drills share.
#include <QChar>
#include <QString>
#include <functional>

namespace typing_data {
class TResultItem;
}
namespace analyzer {
class TypingAnalyzer;
}

namespace drill_run {

// The interval between two ticks in the interval measure of the analyzer
// (units of 864 ms). The ticks are monotonic milliseconds that wrap at 2^32;
// a later tick that reads as earlier gives 0, never a negative gap.
double keyIntervalUnits(quint32 earlierTick, quint32 laterTick);

// The correctly typed part of a word: the key goes into it when no key is
// expected, when it is the expected one, or (Enter and Space standing for
// each other) when it is Enter or Space where Enter or Space is expected.
bool keyJoinsWordBuffer(QChar key, QChar drillRightKey, bool forceEnter);

struct KeyboardKeystroke {
    QString allw;               // every character typed in the current word
    QString wordbuffer;         // the correctly typed characters of it
    bool SkipNextSample = false;
    bool keySeen = false;
    quint32 OldKeyPressTime = 0;

    // One keystroke at tick `now`: takes the interval, and unless the drill
    // ended or the key is Tab or Esc, gives it to the rhythm meter (a long
    // gap restarts the meter), keeps the word and tells the analyzer; at a
    // word end the analyzer judges wordbuffer against allw (both trimmed)
    // and both start afresh. Returns the interval in interval units.
    double take(QChar key, QChar drillRightKey, bool forceEnter, quint32 now, bool drillEnded,
                analyzer::TypingAnalyzer& an);
};

// A right key of a text typed key by key: a key that ends a word reports the
// word typed so far to the word analysis (problem index 2 when a wrong key
// was pressed in it, else 0) and starts the next one; any other key joins it.
void followTypedWord(QChar key, QString& word, int& problems, analyzer::TypingAnalyzer& an);

// Gaps longer than this many interval units are pauses, not rhythm.
constexpr double kLongestKeyboardRhythmGap = 5;

// The praise an introduction gives for a right key, from a draw 0..99:
// language text 1720 below 30, 1722 from 60, else 1721.
int praiseTextNumber(int draw);

// The keys an introduction presents: parameter 4 percent-decoded, " " when
// it is missing, and the new keys of the level going when it reads "newkeys".
QString introKeySeries(const QString& param4, bool given, const std::function<QString()>& newKeys);

// Less than two keys could be shown from more than two studied characters:
// the keyboard shows the home row instead.
bool keyboardFallsBackToHomeRow(int keysActivated, int charsStudied);

// The result kind of a keyboard drill: "KR" for WORD2, "KS" for SENTENCE2,
// "NK" for KEY2 and KEYINTRO, "KT" for another keyboard text drill.
QString keyboardSubType(const QString& kind);

// The result a keyboard drill leaves: the text drills' figures under the
// kind's sub-type; an introduction keeps the data format "STD".
void fillKeyboardResult(typing_data::TResultItem& result, analyzer::TypingAnalyzer& an, int wordLength,
                        const QString& kind);

} // namespace drill_run
