/*
 * Gives the typing analyzer a set of free functions: each call is passed, with its arguments
 * unchanged, to the object typingAnalyzer() returns at that moment, and its result comes back as
 * it is. The functions keep no state of their own, so any order of calls the analyzer needs is the
 * analyzer's own.
 */
#include "analyzer/analyzer.h"

#include "analyzer/typing_analyzer.h"

namespace analyzer {

bool Analyzer_CharPressed(QChar c, int interval, int mode) { return typingAnalyzer().CharPressed(c, interval, mode); }
int Analyzer_EndWord(const QString& model, const QString& typed) { return typingAnalyzer().EndWord(model, typed); }
void Analyzer_Reset() { typingAnalyzer().Reset(); }
void Analyzer_Pause() { typingAnalyzer().Pause(); }
void Analyzer_Cancel() { typingAnalyzer().Cancel(); }
void Analyzer_SetSource(int source) { typingAnalyzer().SetSource(source); }
void Analyzer_WordProblem(const QString& AWord, int AIndex) { typingAnalyzer().WordProblem(AWord, AIndex); }
int Analyzer_DiffIndex() { return typingAnalyzer().DiffIndex(); }
int Analyzer_LowerKeysIndex() { return typingAnalyzer().LowerKeysIndex(); }
int Analyzer_UpperKeysIndex() { return typingAnalyzer().UpperKeysIndex(); }
int Analyzer_WordIndex() { return typingAnalyzer().WordIndex(); }
int Analyzer_OverallIndex() { return typingAnalyzer().OverallIndex(); }
quint32 Analyzer_IndexColor(int AIndex) { return typingAnalyzer().IndexColor(AIndex); }

} // namespace analyzer
