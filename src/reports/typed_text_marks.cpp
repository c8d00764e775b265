/*
 * Judges one typed word against its model word and turns it into styled runs of text for the
 * detailed results. markOf tries an exact match, then a match that ignores case, then compares
 * what LanguageLetters gives for the two words. markedRuns calls markOf again and builds the runs
 * for the mark it gets, turning each Enter mark into the raised arrow run. Nothing is drawn here:
 * each run carries only its text, its style and whether it is the arrow.
 */
#include "reports/typed_text_marks.h"

#include "toolbox/text.h"

#include <algorithm>

namespace reports {

namespace {

using typing_data::TTypedText;

// One character of a typed word, an Enter mark as the arrow.
MarkedRun characterRun(QChar c, RunStyle style)
{
    // The arrow run has returnArrow set, and the writer draws it 4 units higher.
    if (c == kEnterMark)
        return {kReturnArrow, style, true};
    return {QString(c), style, false};
}

} // namespace

WordMark markOf(const typing_data::TypedWordPair& pair, const QString& letters)
{
    const QString& model = pair.model;
    const QString& typed = pair.typed;
    // Records keep a right word as #11; a word stored spelled out is just as right.
    if (typed == TTypedText::kEqualWord || typed == model)
        return WordMark::Right;
    // Only the case differs, as "Cat" typed for "cat".
    if (typed.compare(model, Qt::CaseInsensitive) == 0)
        return WordMark::CaseOnly;
    // If LanguageLetters gives different results for the two words, their letters differ;
    // otherwise only other characters differ.
    if (toolbox::LanguageLetters(typed, letters) != toolbox::LanguageLetters(model, letters))
        return WordMark::DifferentLetters;
    return WordMark::SameLetters;
}

QList<MarkedRun> markedRuns(const typing_data::TypedWordPair& pair, const QString& letters)
{
    const QString& model = pair.model;
    const QString& typed = pair.typed;
    QList<MarkedRun> runs;
    switch (markOf(pair, letters)) {
    case WordMark::Right:
        runs.append({model + QLatin1Char(' '), RunStyle::Regular, false});
        break;
    case WordMark::DifferentLetters:
        // An empty model means an extra typed word: it is struck out, with no bracket after it.
        if (model.isEmpty()) {
            runs.append({typed, RunStyle::BoldStrikeOut, false});
            runs.append({QStringLiteral(" "), RunStyle::Regular, false});
            break;
        }
        {
            // Only the text before the first Enter mark is shown, then the arrow: "ab«cd" typed
            // for "abc" gives "ab", the arrow, then " [abc] ".
            const qsizetype enter = typed.indexOf(kEnterMark);
            const QString shown = enter < 0 ? typed : typed.left(enter);
            if (!shown.isEmpty())
                runs.append({shown, RunStyle::BoldUnderline, false});
            if (enter >= 0)
                runs.append({kReturnArrow, RunStyle::BoldUnderline, true});
            // A skipped word (empty typed text) gets "_ [model] " so the gap can be seen.
            const QString lead = typed.isEmpty() ? QStringLiteral("_ ") : QStringLiteral(" ");
            runs.append({lead + QLatin1Char('[') + model + QStringLiteral("] "), RunStyle::Bold, false});
        }
        break;
    case WordMark::SameLetters:
    case WordMark::CaseOnly: {
        // For "ca" typed against "ca." marked SameLetters: "c" and "a" in bold, then "[.]" in
        // bold, then a regular space.
        const qsizetype common = std::min(typed.size(), model.size());
        for (qsizetype i = 0; i < common; ++i)
            runs.append(characterRun(typed[i], typed[i] == model[i] ? RunStyle::Bold : RunStyle::BoldUnderline));
        for (qsizetype i = typed.size(); i < model.size(); ++i)
            runs.append({QLatin1Char('[') + model[i] + QLatin1Char(']'), RunStyle::Bold, false});
        runs.append({QStringLiteral(" "), RunStyle::Regular, false});
        break;
    }
    }
    return runs;
}

} // namespace reports
