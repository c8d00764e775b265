/*
 * Computes the typing-time calculator's figures from a fixed table of daily minutes and target
 * speeds, and builds its localized text lines. typingTimeFigures picks a table column by list item
 * and scales the minutes by net speed over target speed. The two text functions then format those
 * figures.
 */
#include "drill_run/typing_time_calc.h"

#include "drill_run/result_texts.h"
#include "settings/localize.h"

#include <cmath>

namespace drill_run {

namespace {

struct Column {
    int minutes;
    int target;
};
// One column more than the list has items: the table reaches six hours a day.
constexpr Column kTable[] = {{30, 250}, {60, 275}, {120, 300}, {180, 300}, {240, 325}, {300, 325}, {360, 350}};
constexpr int kColumns = int(std::size(kTable));

// std::nearbyint rounds halves to even in the default rounding mode.
int roundEven(double value) { return int(std::nearbyint(value)); }

} // namespace

QStringList typingTimeItems()
{
    return {QStringLiteral("30 min. per weekday"), QStringLiteral("1 hour per weekday"),
            QStringLiteral("2 hours per weekday"), QStringLiteral("3 hours per weekday"),
            QStringLiteral("4 hours per weekday"), QStringLiteral("5 hours per weekday")};
}

std::optional<TypingTimeFigures> typingTimeFigures(int item, int netSpeed)
{
    // Item 6, the six-hour column, is accepted even though the list has only six items.
    if (item < 0 || item >= kColumns)
        return std::nullopt;
    TypingTimeFigures f;
    f.minutes = kTable[item].minutes;
    f.target = kTable[item].target;
    // Example: item 2 (120 min, target 300) at net speed 150 gives atTarget 60, saved round(42) =
    // 42 and 42/120 = 0.35, which is worth showing. It gives hoursPerYear round(3.5) = 4 and
    // daysPerYear round(20.125) = 20. A speed below 1 gives atTarget 0.
    f.atTarget = netSpeed >= 1 ? roundEven(double(f.minutes) * netSpeed / f.target) : 0;
    // A net speed above the target makes saved negative, so worthShowing is false.
    f.saved = roundEven((f.minutes - f.atTarget) * 0.7);
    f.worthShowing = double(f.saved) / f.minutes >= 0.15;
    f.hoursPerYear = roundEven(double(f.saved) / 60 * 5);
    f.daysPerYear = roundEven(double(f.saved) / 60 / 8 * 230);
    return f;
}

QStringList savedTimesLines(const TypingTimeFigures& f, const settings::TLocalize& texts)
{
    // U+2022: the replacement character U+FFFD would show as a question-mark box.
    const QString bullet = QStringLiteral("\u2022 ");
    return {bullet + QString::number(f.saved) + texts.T(kTextCalcMinutesPerWeek),
            bullet + QString::number(f.hoursPerYear) + texts.T(kTextCalcHoursPerYear),
            bullet + QString::number(f.daysPerYear) + texts.T(kTextCalcDaysPerYear)};
}

QString typingCalcText(int targetInUnit, const QString& unitName, const settings::TLocalize& texts)
{
    return texts.T(kTextCalcAtSpeed) + QString::number(targetInUnit) + QLatin1Char(' ') + unitName
           + texts.T(kTextCalcYouWouldSave);
}

} // namespace drill_run
