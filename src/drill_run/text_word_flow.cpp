/*
 * Decides which model word a typed word was meant for by comparing ErrorFinder scores against the
 * previous, current, next and after-next words. It then ends that word in the analyzer, writes it
 * to the record when one is set, and tells the caller how many model words to move. A line break
 * owed by the word before is written before the new word is handled.
 */
#include "drill_run/text_word_flow.h"

#include "analyzer/typing_analyzer.h"
#include "typing_data/typed_text.h"

namespace drill_run {

WordMatch matchTypedWord(int a, int b, int c, int e, int reportLimit)
{
    // Scores are error amounts, lower meaning closer: the next word wins when it scores more than
    // 20 below the current one and no higher than the report limit.
    if (b < a - 20 && b <= reportLimit)
        return WordMatch::SkippedOne;
    // Skipping two words needs a wider margin of 50 and a score of at most 5. For a = 60, b = 45,
    // c = 3, the first test fails because 45 is not below 40, and SkippedTwo is returned.
    if (c < a - 50 && c <= 5)
        return WordMatch::SkippedTwo;
    // Repeated needs the previous word to score more than 20 below the current one and no more
    // than 40; every other case counts as the expected word.
    if (e >= a - 20 || e > 40)
        return WordMatch::Expected;
    return WordMatch::Repeated;
}

WordOutcome TextWordFlow::accept(const QString& typed, const ModelWords& model, bool spaceKey, bool forceEnter)
{
    WordOutcome out;
    out.typed = typed;
    if (typed.isEmpty())
        return out;
    // The break owed by the word before is written here, ahead of this word, so it falls between
    // the two in the record.
    if (nextEnter && record_) {
        record_->AddLineBreak();
        nextEnter = false;
    }
    // nextEnter is set only when there is a record, so no break is owed without one.
    if (model.lineBreakAfterCurrent && record_)
        nextEnter = true;

    analyzer::TypingAnalyzer& an = *analyzer_;
    analyzer::TErrorFinder& finder = an.ErrorFinder;
    const int a = finder.Analyze(model.current, typed);
    const int b = finder.Analyze(model.next, typed);
    const int c = finder.Analyze(model.afterNext, typed);
    const int e = finder.Analyze(model.previous, typed);
    if (a > 0)
        ErrorsMade = true;

    int f = 0;
    out.match = matchTypedWord(a, b, c, e, finder.ReportLimit);
    switch (out.match) {
    case WordMatch::SkippedOne:
        SuccessiveErrors = 0;
        f = an.EndWord(model.next, typed);
        if (record_) {
            record_->AddSkipped(model.current);
            record_->AddWord(model.next, typed);
        }
        an.EfficiencyInfo.WordSkipped(model.current);
        out.modelMoves = 2;
        break;
    case WordMatch::SkippedTwo:
        SuccessiveErrors = 0;
        f = an.EndWord(model.afterNext, typed);
        if (record_) {
            record_->AddSkipped(model.next);
            record_->AddWord(model.afterNext, typed);
        }
        // The efficiency figures count both the current and the next word as skipped.
        an.EfficiencyInfo.WordSkipped(model.current);
        an.EfficiencyInfo.WordSkipped(model.next);
        out.modelMoves = 3;
        break;
    case WordMatch::Expected:
        // Space where the model breaks the line: the missing Enter counts
        // as an error of this word.
        if (spaceKey && forceEnter && model.lineBreakAfterCurrent)
            out.typed += kMissingEnterMark;
        f = an.EndWord(model.current, out.typed);
        if (record_)
            record_->AddWord(model.current, out.typed);
        // Successive errors grow only on words scoring over 40; any other match, skips and repeats
        // included, resets the count.
        SuccessiveErrors = a > 40 ? SuccessiveErrors + 1 : 0;
        out.modelMoves = 1;
        break;
    case WordMatch::Repeated:
        SuccessiveErrors = 0;
        f = an.EndWord(model.previous, typed);
        if (record_)
            record_->AddRepeated(typed);
        an.EfficiencyInfo.WordRepeated(model.previous);
        out.modelMoves = 0;
        break;
    case WordMatch::Nothing:
        break;
    }
    // An empty typed word returned earlier with the outcome's defaults, so marked is false there.
    out.marked = f > 0;
    return out;
}

} // namespace drill_run
