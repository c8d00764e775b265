// A program that uses the analyzer and nothing else. The build checks that it
// needs no Qt GUI or Widgets library: the typing monitor links the analyzer
// and must stay free of them.
#include "analyzer/analyzer.h"
#include "analyzer/typing_analyzer.h"

int main()
{
    analyzer::Analyzer_Reset();
    analyzer::Analyzer_CharPressed(QChar('a'), 200);
    const int percentage = analyzer::Analyzer_EndWord(QStringLiteral("a"), QStringLiteral("a"));
    const QString tip = analyzer::typingAnalyzer().StudyingTip.GetTipText(5);
    return percentage + analyzer::Analyzer_OverallIndex() + int(tip.size() < 0);
}
