/*
 * Turns statistics lists into FigureTable rows of display strings, with localized headers and a
 * per-column flag for right alignment. Each function formats its own columns, and a missing figure
 * becomes "-". resultsTable reorders its input newest first; pairsTable and wordsTable keep the
 * given order.
 */
#include "typing_stats/gui/statistics_tables.h"

#include "typing_stats/gui/statistics_texts.h"
#include "settings/localize.h"

#include <algorithm>
#include <cmath>

namespace typing_stats::gui {

namespace {

const QString kNone = QStringLiteral("-");

// Rounds to nearest, halves away from zero: 12.5 gives "13".
QString whole(double value) { return QString::number(std::llround(value)); }

// Takes a fraction, not a percent: 0.125 gives "12.5%".
QString percent(double share) { return QString::number(share * 100.0, 'f', 1) + u'%'; }

} // namespace

FigureTable pairsTable(const QList<PairFigures>& pairs, const settings::TLocalize& texts)
{
    // Headers, empty rows and the alignment flags in the aggregate's field order.
    FigureTable table{{texts.T(kTextPair), texts.T(kTextMeanMs), texts.T(kTextCount), texts.T(kTextErrorShare)},
                      {},
                      {false, true, true, true}};
    for (const PairFigures& pair : pairs)
        table.rows.append({pair.pair, pair.meanMs ? whole(*pair.meanMs) : kNone, QString::number(pair.count),
                           percent(pair.errorShare)});
    return table;
}

FigureTable wordsTable(const QList<WordFigures>& words, int top, const settings::TLocalize& texts)
{
    FigureTable table{{texts.T(kTextWord), texts.T(kTextTimesMet), texts.T(kTextDifficulty), texts.T(kTextLastScore)},
                      {},
                      {false, true, true, true}};
    for (const WordFigures& word : words) {
        // Words that gave no trouble are not difficult, however often they came.
        if (table.rows.size() >= top || word.problemPercentage <= 0)
            break;
        table.rows.append({word.word, QString::number(word.usage), QString::number(word.problemPercentage) + u'%',
                           QString::number(word.lastDifficulty) + QStringLiteral(" / 10")});
    }
    return table;
}

FigureTable resultsTable(const QList<ResultFigures>& results, const settings::TLocalize& texts)
{
    FigureTable table{{texts.T(kTextDate), texts.T(kTextExercise), texts.T(kTextSpeed), texts.T(kTextAccuracy)},
                      {},
                      {false, false, true, true}};
    QList<ResultFigures> newestFirst = results;
    // A stable sort keeps results with the same time in their given order.
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const ResultFigures& a, const ResultFigures& b) { return a.when > b.when; });
    for (const ResultFigures& result : newestFirst) {
        const QString when = result.when.isValid() ? result.when.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : kNone;
        // Without a name the exercise is built from its parts: course "Basics", lesson 3, exercise
        // 2 give "Basics 3.2".
        const QString exercise = !result.name.isEmpty()
                                     ? result.name
                                     : result.course + u' ' + QString::number(result.lesson) + u'.'
                                           + QString::number(result.exercise);
        // Net speed is shown when present; gross speed only when net is missing.
        const std::optional<int> speed = result.netSpeed ? result.netSpeed : result.grossSpeed;
        table.rows.append({when, exercise, speed ? QString::number(*speed) : kNone,
                           result.accuracy ? QString::number(*result.accuracy) + u'%' : kNone});
    }
    return table;
}

} // namespace typing_stats::gui
