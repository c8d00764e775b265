#pragma once
// The analyzer operations that drills and the monitor call; each acts on the
// program-wide analyzer (typingAnalyzer()).
#include <QChar>
#include <QString>

namespace analyzer {

// One character event. interval: time since the previous keystroke in
// thousandths of the interval measure; mode 0 ends words at every word-end
// character, mode 1 only at tab, line feed, carriage return and space.
// Returns whether the character ends a word.
bool Analyzer_CharPressed(QChar c, int interval, int mode = 0);
// A finished word against its model word (empty without a model); returns
// the error percentage.
int Analyzer_EndWord(const QString& model, const QString& typed);
// Everything back to the start of a drill.
void Analyzer_Reset();
// Both typing timers pause and the live rhythm measure starts afresh.
void Analyzer_Pause();
// Drops the word in progress and the current burst (the monitor's cancel).
void Analyzer_Cancel();
// The word-list source of collected words; 100 stops word collection.
void Analyzer_SetSource(int source);
// Reports AWord to the word analysis with accuracy problem index AIndex.
void Analyzer_WordProblem(const QString& AWord, int AIndex);

int Analyzer_DiffIndex();
int Analyzer_LowerKeysIndex();
int Analyzer_UpperKeysIndex();
int Analyzer_WordIndex();
int Analyzer_OverallIndex();
// $BBGGRR colour of a problem index: high, medium or low band.
quint32 Analyzer_IndexColor(int AIndex);

// Tab, line feed, carriage return, space, @ and ! " ( ) * , - . / : ; ? \ _
bool IsWordEndChar(QChar c);

} // namespace analyzer
