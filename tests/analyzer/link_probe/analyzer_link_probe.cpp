// A program that uses the analyzer and nothing else. The build checks that it
// needs no Qt GUI or Widgets library: the typing monitor links the analyzer
// and must stay free of them.
#include "analyzer/typing_analyzer.h"

int main()
{
    analyzer::TypingAnalyzer an;
    an.Reset();
    an.CharPressed(QChar('a'), 200);
    const int percentage = an.EndWord(QStringLiteral("a"), QStringLiteral("a"));
    const QString tip = an.StudyingTip.GetTipText(5);
    return percentage + an.OverallIndex() + int(tip.size() < 0);
}
