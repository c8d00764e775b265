/*
 * Builds the trend tab's figures per calendar day and draws them into a chart. monitorTrend and
 * tutorTrend both start from emptyPoints, one point per day of the period, and fill in only the
 * days that have figures, so a gap stays an empty optional rather than a zero. chartTrend then
 * takes one field of every point through a member pointer. It sets the chart's y range from
 * niceCeiling of the largest value and adds one captioned section per day. widestYLabel measures
 * the labels that this range produces.
 */
#include "typing_stats/gui/trend_series.h"

#include "typing_data/gui/graph.h"
#include "toolbox/format.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <map>

namespace typing_stats::gui {

namespace {

// An invalid end gives no points. Otherwise there is one point for each day from `from` to `to`,
// both included, so a seven-day period gives 7 points and a `from` after `to` gives none.
QList<TrendPoint> emptyPoints(const DateRange& period)
{
    QList<TrendPoint> points;
    if (!period.from.isValid() || !period.to.isValid())
        return points;
    for (QDate day = period.from; day <= period.to; day = day.addDays(1))
        points.append(TrendPoint{day});
    return points;
}

} // namespace

QList<TrendPoint> monitorTrend(const QList<DayFigures>& days, const DateRange& period)
{
    QList<TrendPoint> points = emptyPoints(period);
    // Each point scans all the stored days. If two entries share a day, the later one in the list
    // overwrites the speed and characters of the earlier one.
    for (TrendPoint& point : points) {
        for (const DayFigures& figures : days) {
            if (figures.day != point.day)
                continue;
            point.speed = figures.speed;
            point.characters = double(figures.typedChars);
            // The problem index is set only when the day holds one; the day-of-month copies carry
            // none, so their points keep it empty.
            if (figures.problemIndex)
                point.problemIndex = double(*figures.problemIndex);
        }
    }
    return points;
}

QList<TrendPoint> tutorTrend(const QList<ResultFigures>& results, const DateRange& period)
{
    // Each figure has its own count because a result can hold a speed but no accuracy, and each
    // mean divides only by the results that had that figure.
    struct Sums {
        double speed = 0;
        int speeds = 0;
        double accuracy = 0;
        int accuracies = 0;
        double characters = 0;
        int counted = 0;
    };
    std::map<QDate, Sums> byDay;
    for (const ResultFigures& result : results) {
        if (!result.when.isValid())
            continue;
        Sums& sums = byDay[result.when.date()];
        // Net speed is used when present, else gross; a result with neither adds nothing. For
        // example, one result with net 200 and one with only gross 180 on the same day give a mean
        // of 190.
        if (const std::optional<int> speed = result.netSpeed ? result.netSpeed : result.grossSpeed) {
            sums.speed += *speed;
            ++sums.speeds;
        }
        if (result.accuracy) {
            sums.accuracy += *result.accuracy;
            ++sums.accuracies;
        }
        if (result.grossHits) {
            sums.characters += *result.grossHits;
            ++sums.counted;
        }
    }
    // Results on days outside the period stay in byDay but are never looked up.
    QList<TrendPoint> points = emptyPoints(period);
    for (TrendPoint& point : points) {
        const auto at = byDay.find(point.day);
        if (at == byDay.end())
            continue;
        const Sums& sums = at->second;
        if (sums.speeds > 0)
            point.speed = sums.speed / sums.speeds;
        if (sums.accuracies > 0)
            point.accuracy = sums.accuracy / sums.accuracies;
        // Characters are summed rather than averaged: results of 300 and 500 hits on one day give
        // 800.
        if (sums.counted > 0)
            point.characters = sums.characters;
    }
    return points;
}

// For example, 37 gives a power of 10 and tries 10, 20 and 50, returning 50. 100 gives a power of
// 100 and returns 100 exactly. 0, or a NaN, fails `value > 1` and gives 1.
double niceCeiling(double value)
{
    if (!(value > 1))
        return 1;
    double power = std::pow(10.0, std::floor(std::log10(value)));
    // The outer loop runs again only when the value lies above 5 times the power: 700 tries 100,
    // 200 and 500, then moves to 1000.
    for (;;) {
        for (const double step : {1.0, 2.0, 5.0})
            if (step * power >= value)
                return step * power;
        power *= 10;
    }
}

int widestYLabel(const typing_data::gui::TGraph& graph)
{
    // Without a positive interval the loop below could not move forward, so no label is measured.
    if (!(graph.VValueInterval > 0))
        return 0;
    const QFontMetrics metrics(graph.font());
    int widest = 0;
    // Walks from the minimum up by the interval, stopping at the first value at or above the
    // maximum, and measures at most kMaxYLabels + 1 labels. A range of 0 to 50 in steps of 10
    // gives six labels.
    for (int step = 0; step <= typing_data::gui::TGraph::kMaxYLabels; ++step) {
        const double value = graph.VMinValue + double(graph.VValueInterval) * step;
        widest = std::max(widest, metrics.horizontalAdvance(toolbox::FormatFixedReal(value)));
        if (value >= graph.VMaxValue)
            break;
    }
    return widest;
}

void chartTrend(typing_data::gui::TGraph& graph, const QList<TrendPoint>& points,
                std::optional<double> TrendPoint::*pick)
{
    graph.TextList.clear();
    graph.ValueList.clear();
    graph.StyleList.clear();
    // With no values at all, the highest stays 0 and niceCeiling makes the range 0 to 1.
    double highest = 0;
    for (const TrendPoint& point : points)
        if (const std::optional<double>& value = point.*pick)
            highest = std::max(highest, *value);
    const double top = niceCeiling(highest);
    graph.setMinValue(0);
    graph.setMaxValue(float(top));
    // The range has five intervals below the top, so a top of 50 gives labels every 10.
    graph.setValueInterval(float(top / 5));
    // Only periods longer than 14 days, such as 30, skip captions.
    const bool sparse = points.size() > 14;
    for (int i = 0; i < points.size(); ++i) {
        const TrendPoint& point = points[i];
        // Every other caption from the newest day back, so today always has one.
        const bool captioned = !sparse || (points.size() - 1 - i) % 2 == 0;
        const QString caption = captioned ? QString::number(point.day.day()) : QString();
        const std::optional<double>& value = point.*pick;
        // Below the minimum: the chart draws nothing for a day without figures.
        graph.AddValue(caption, point.day.dayOfWeek() == Qt::Monday, value ? *value : -1.0);
    }
    graph.update();
}

} // namespace typing_stats::gui
