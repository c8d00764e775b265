// What the pair, word and result tables show, row by row.
#include "typing_stats/gui/statistics_tables.h"
#include "typing_stats/gui/trend_series.h"
#include "typing_data/gui/graph.h"
#include "settings/localize.h"
#include "toolbox/format.h"

#include <gtest/gtest.h>

namespace {

using namespace typing_stats;
using namespace typing_stats::gui;

// Every table and trend test in this fixture gets its headers and captions from the translations
// loaded here, so the fixture must load them before any table is built.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        // A non-zero result from LoadAuto stops the test at once, before any table is built with
        // missing texts.
        ASSERT_EQ(texts.LoadAuto(QStringLiteral("language"), settings::TLocalize::Full), 0);
    }
    settings::TLocalize texts;
};

// Builds pair figures the way the tables expect them. The mean counts only the occurrences that
// are not errors: th gives 6498 / (40 - 4) = 180.5 ms. When every occurrence is an error, meanMs
// keeps its default and the table shows "-". A zero count gives an error share of 0 rather than a
// division by zero.
PairFigures pair(const QString& text, qint64 count, qint64 errors, qint64 timeSumMs)
{
    PairFigures p;
    p.pair = text;
    p.count = count;
    p.errors = errors;
    p.timeSumMs = timeSumMs;
    if (count > errors)
        p.meanMs = double(timeSumMs) / double(count - errors);
    p.errorShare = count > 0 ? double(errors) / double(count) : 0;
    return p;
}

TEST_F(TablesTest, PairRowsShowMeanCountAndShareOfErrors)
{
    // th: 36 timed of 40, 6498 ms: 180.5 ms; 4 of 40 errors: 10 %.
    // qu: every occurrence an error mark: no time. er: 2 of 3, 1/3 errors.
    const FigureTable table =
        pairsTable({pair("th", 40, 4, 6498), pair("qu", 3, 3, 0), pair("er", 3, 1, 501)}, texts);
    EXPECT_EQ(table.headers, (QStringList{"Pair", "Mean (ms)", "Count", "Share of errors"}));
    ASSERT_EQ(table.rows.size(), 3);
    EXPECT_EQ(table.rows[0], (QStringList{"th", "181", "40", "10.0%"}));   // 180.5 rounds up
    EXPECT_EQ(table.rows[1], (QStringList{"qu", "-", "3", "100.0%"}));
    // The mean is 501 / (3 - 1) = 250.5, which rounds up to 251, and the share is 1 / 3, shown
    // with one decimal.
    EXPECT_EQ(table.rows[2], (QStringList{"er", "251", "3", "33.3%"}));     // 250.5, 33.33 %
    EXPECT_EQ(table.numeric, (QList<bool>{false, true, true, true}));
}

TEST_F(TablesTest, WordRowsAreTheFirstOnesGiven)
{
    QList<WordFigures> words;
    for (int i = 0; i < 5; ++i)
        words.append(WordFigures{QStringLiteral("word%1").arg(i), 10 - i, 90 - 10 * i, 9 - i});
    const FigureTable table = wordsTable(words, 3, texts);
    ASSERT_EQ(table.rows.size(), 3);
    EXPECT_EQ(table.rows[0], (QStringList{"word0", "10", "90%", "9 / 10"}));
    EXPECT_EQ(table.rows[2], (QStringList{"word2", "8", "70%", "7 / 10"}));
    // A limit of zero gives no rows at all.
    EXPECT_EQ(wordsTable(words, 0, texts).rows.size(), 0);
    // A word without trouble ends the list, however often it came.
    words[3].problemPercentage = 0;
    // With word3's problem share at zero, the list stops after word0 to word2 even though five
    // rows are allowed.
    EXPECT_EQ(wordsTable(words, 5, texts).rows.size(), 3);
}

TEST_F(TablesTest, ResultRowsNewestFirstWithWhatEachResultHolds)
{
    ResultFigures drill;
    drill.when = QDateTime(QDate(2026, 12, 1), QTime(9, 5));
    drill.course = QStringLiteral("english");
    drill.lesson = 2;
    drill.exercise = 3;
    drill.grossSpeed = 150;
    ResultFigures test;
    test.when = QDateTime(QDate(2026, 12, 3), QTime(17, 40));
    test.name = QStringLiteral("Harbour");
    test.grossSpeed = 210;
    test.netSpeed = 190;
    test.accuracy = 96;
    // The results are passed oldest first, and the table reverses them.
    const FigureTable table = resultsTable({drill, test}, texts);
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows[0], (QStringList{"2026-12-03 17:40", "Harbour", "190", "96%"}));
    // A drill has no name, so it shows course lesson.exercise. Without a net speed the gross speed
    // of 150 is shown, and without an accuracy the cell shows "-".
    EXPECT_EQ(table.rows[1], (QStringList{"2026-12-01 09:05", "english 2.3", "150", "-"}));
}

TEST(TrendTest, NiceCeilings)
{
    // The ceilings climb in steps of 1, 2 and 5 times a power of ten, for example 180 to 200 and
    // 250 to 500. A value already on a step stays there, and zero or a negative value gives 1.
    const std::pair<double, double> cases[] = {{0, 1},   {1, 1},     {1.5, 2},   {3, 5},       {7, 10},
                                               {10, 10}, {11, 20},   {180, 200}, {250, 500},   {501, 1000},
                                               {-4, 1},  {4321, 5000}};
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(niceCeiling(value), expected) << value;
}

TEST(TrendTest, MonitorDaysPlacedOnTheirDaysAndGapsLeftEmpty)
{
    // Only the date, the characters (3000), the speed (150.0) and the problem index (12) are
    // checked. Monday's accuracy still comes out empty.
    DayFigures monday{QDate(2026, 12, 7), DaySource::Weekday, 3000, 500, 1200, 150.0, 12};
    DayFigures wednesday{QDate(2026, 12, 9), DaySource::MonthCopy, 600, std::nullopt, 240, 150.0, std::nullopt};
    DayFigures outside{QDate(2026, 11, 1), DaySource::MonthCopy, 99, std::nullopt, 60, 99.0, std::nullopt};
    // The November day lies outside the range and is dropped. The range of three days gives
    // exactly one point for each day.
    const QList<TrendPoint> points =
        monitorTrend({outside, monday, wednesday}, DateRange{QDate(2026, 12, 7), QDate(2026, 12, 9)});
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[0].day, QDate(2026, 12, 7));
    EXPECT_EQ(points[0].characters, 3000.0);
    EXPECT_EQ(points[0].speed, 150.0);
    EXPECT_EQ(points[0].problemIndex, 12.0);
    EXPECT_FALSE(points[0].accuracy);
    EXPECT_FALSE(points[1].characters);   // Tuesday: nothing stored
    EXPECT_FALSE(points[1].speed);
    EXPECT_EQ(points[2].characters, 600.0);
    EXPECT_FALSE(points[2].problemIndex);
}

TEST(TrendTest, TutorResultsOfADayTogether)
{
    const auto result = [](QDateTime when, std::optional<int> net, std::optional<int> gross, std::optional<int> accuracy,
                           std::optional<int> hits) {
        ResultFigures r;
        r.when = when;
        r.netSpeed = net;
        r.grossSpeed = gross;
        r.accuracy = accuracy;
        r.grossHits = hits;
        return r;
    };
    const QDate day(2026, 12, 9);
    // The range covers two days, so there are two points. Day one holds a single result with no
    // figures; day nine holds two results that are combined.
    const QList<TrendPoint> points = tutorTrend(
        {result(QDateTime(day, QTime(9, 0)), 180, 200, 95, 900), result(QDateTime(day, QTime(10, 0)), std::nullopt, 120, 85, 300),
         result(QDateTime(day.addDays(-1), QTime(10, 0)), std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
        DateRange{day.addDays(-1), day});
    ASSERT_EQ(points.size(), 2);
    EXPECT_FALSE(points[0].speed);   // a result without figures
    EXPECT_EQ(points[1].speed, 150.0);      // net 180 and gross 120 (no net): (180 + 120) / 2
    EXPECT_EQ(points[1].accuracy, 90.0);    // (95 + 85) / 2
    // The gross hits of the day are added together: 900 + 300 = 1200.
    EXPECT_EQ(points[1].characters, 1200.0);
}

TEST(TrendTest, ChartCaptionsEveryOtherDayBackFromTheNewestAndMondaysBold)
{
    QList<TrendPoint> points;
    // 30 days up to Wednesday 2026-12-09.
    for (QDate day(2026, 11, 10); day <= QDate(2026, 12, 9); day = day.addDays(1))
        points.append(TrendPoint{day, std::nullopt, std::nullopt, std::nullopt,
                                 day.day() == 9 ? std::optional<double>(4321) : std::nullopt});
    typing_data::gui::TGraph chart;
    chartTrend(chart, points, &TrendPoint::characters);
    ASSERT_EQ(chart.TextList.size(), 30);
    // Captions count back from the newest point. Index 29 (the 9th) is labelled, index 28 is blank
    // and index 27 (the 7th) is labelled again.
    EXPECT_EQ(chart.TextList.last(), QStringLiteral("9"));
    EXPECT_EQ(chart.TextList[28], QString());
    EXPECT_EQ(chart.TextList[27], QStringLiteral("7"));
    EXPECT_EQ(chart.StyleList[27], QStringLiteral("Bold"));   // Monday 7 December
    EXPECT_EQ(chart.StyleList[28], QString());
    // The maximum is niceCeiling(4321) = 5000, with grid lines every 1000.
    EXPECT_FLOAT_EQ(chart.VMaxValue, 5000);
    EXPECT_FLOAT_EQ(chart.VValueInterval, 1000);
    // A day without figures lies below the chart's minimum: nothing is drawn for it.
    EXPECT_LT(toolbox::ParseFixedReal(chart.ValueList[0]), chart.VMinValue);
    EXPECT_EQ(chart.yOfValue(toolbox::ParseFixedReal(chart.ValueList[0])), -1);
}

} // namespace
