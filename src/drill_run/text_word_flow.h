#pragma once
// What a text drill does with a finished word, without the widgets: decides
// which model word the learner meant (so that a skipped or repeated word does
// not throw the rest of the text off), feeds the analyzer, keeps the
// typed-text record and the error streak, and says how far the model moves.
//
// The scores come from the error finder's Analyze, which reports nothing:
// only the word finally chosen goes through the analyzer's EndWord, so the
// difficult-key statistics never see keys compared against a word the
// learner did not mean.
#include <QString>

namespace analyzer {
class TypingAnalyzer;
}
namespace typing_data {
class TResultItem;
class TTypedText;
}

namespace drill_run {

// The model words around the active one; empty where the page has none.
struct ModelWords {
    QString current;        // w0
    QString next;           // w1
    QString afterNext;      // w2
    QString previous;       // w-1
    bool lineBreakAfterCurrent = false;
};

enum class WordMatch { Nothing, Expected, SkippedOne, SkippedTwo, Repeated };

// a, b, c, e: error percentages of the typed word against w0, w1, w2 and
// w-1; reportLimit: the error finder's limit for a "different word".
WordMatch matchTypedWord(int a, int b, int c, int e, int reportLimit);

// What the drill does after a word.
struct WordOutcome {
    WordMatch match = WordMatch::Nothing;
    int modelMoves = 0;     // MoveNext calls on the model area
    bool marked = false;    // underline the typed word (the chosen word had errors)
    QString typed;          // the word as judged (with "¶" for a missing Enter)
};

class TextWordFlow {
public:
    // The analyzer is the drill's; the record too, null for drills that keep none.
    explicit TextWordFlow(analyzer::TypingAnalyzer& analyzer, typing_data::TTypedText* record = nullptr)
        : analyzer_(&analyzer), record_(record)
    {
    }

    // typed: the analyzer's current word; spaceKey: Space ended it;
    // forceEnter: line breaks must be typed with Enter.
    WordOutcome accept(const QString& typed, const ModelWords& model, bool spaceKey, bool forceEnter);

    int SuccessiveErrors = 0;
    bool ErrorsMade = false;
    bool nextEnter = false;   // a line break is owed to the record

private:
    analyzer::TypingAnalyzer* analyzer_;
    typing_data::TTypedText* record_;
};

// The mark of a missing Enter appended to a word typed with Space at a line end.
inline const QString kMissingEnterMark = QStringLiteral("\u00B6");

} // namespace drill_run
