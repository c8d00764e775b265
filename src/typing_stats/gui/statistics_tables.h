#pragma once
// The window's tables as plain text rows, so that what a table shows can be
// checked without a window: the worst letter pairs, the difficult words and
// the tutor's results.
#include "typing_stats/user_statistics.h"

#include <QList>
#include <QStringList>

namespace settings {
class TLocalize;
}

namespace typing_stats::gui {

struct FigureTable {
    QStringList headers;
    QList<QStringList> rows;
    QList<bool> numeric;   // per column: right-aligned
};

// The pairs in the order given: pair, mean ms (whole), count, share of
// errors in percent with one decimal. A pair never timed shows "-".
FigureTable pairsTable(const QList<PairFigures>& pairs, const settings::TLocalize& texts);

// The first `top` words in the order given (most difficult first), up to the
// first without trouble (difficulty 0): word, times met, difficulty in
// percent, last score out of 10.
FigureTable wordsTable(const QList<WordFigures>& words, int top, const settings::TLocalize& texts);

// The results newest first: date and time (ISO 8601, minutes), the exercise
// (course lesson.exercise, or the record's name), speed, accuracy in percent;
// "-" where the result holds no such figure.
FigureTable resultsTable(const QList<ResultFigures>& results, const settings::TLocalize& texts);

// How many pairs and words the tabs list.
inline constexpr int kWorstPairs = 20;
inline constexpr int kDifficultWords = 30;

} // namespace typing_stats::gui
