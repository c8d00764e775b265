// A program that uses the analyzer and nothing else. The build checks that it
// needs no Qt GUI or Widgets library: the typing monitor links the analyzer
// and must stay free of them.
#include "drill_engine/analyzer/analyzer.h"
#include "drill_engine/analyzer/typing_analyzer.h"

int main()
{
    drill_engine::Analyzer_Reset();
    drill_engine::Analyzer_CharPressed(QChar('a'), 200);
    const int percentage = drill_engine::Analyzer_EndWord(QStringLiteral("a"), QStringLiteral("a"));
    const QString tip = drill_engine::typingAnalyzer().StudyingTip.GetTipText(5);
    return percentage + drill_engine::Analyzer_OverallIndex() + int(tip.size() < 0);
}
