#pragma once
// The trend tab's figures per calendar day of a period, without a window:
// speed, accuracy (or, for the monitor, which keeps no accuracy per day, its
// problem index) and typed characters; a day without stored figures has
// none, and the chart leaves it out instead of drawing a zero.
#include "typing_stats/user_statistics.h"

#include <QDate>
#include <QList>
#include <optional>

namespace typing_data::gui {
class TGraph;
}

namespace typing_stats::gui {

struct TrendPoint {
    QDate day;
    std::optional<double> speed;          // characters per minute (the monitor), the drills' unit (the tutor)
    std::optional<double> accuracy;       // percent, the tutor's results only
    std::optional<double> problemIndex;   // the monitor's weekday slots only
    std::optional<double> characters;
};

// One point per day of `period` (both ends valid), oldest first.
QList<TrendPoint> monitorTrend(const QList<DayFigures>& days, const DateRange& period);
// The day's results together: mean speed (net, else gross), mean accuracy,
// the sum of the typed characters the results hold.
QList<TrendPoint> tutorTrend(const QList<ResultFigures>& results, const DateRange& period);

// The smallest of 1, 2, 5 times a power of ten at or above `value`; 1 for
// anything below 1. The charts' top, with five steps below it.
double niceCeiling(double value);

// Fills a chart: one section per point, captioned with its day of the month
// (every other day when there are more than 14, Mondays bold), the value of
// `pick` or none, the y range 0 to the nice ceiling of the largest value.
void chartTrend(typing_data::gui::TGraph& graph, const QList<TrendPoint>& points,
                std::optional<double> TrendPoint::*pick);

// The width of the chart's widest y label in its font, as the chart lays
// its labels out (0 without labels).
int widestYLabel(const typing_data::gui::TGraph& graph);

} // namespace typing_stats::gui
