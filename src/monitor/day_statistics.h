#pragma once
// The day-by-day figures of a monitored user, kept in the user's settings:
// typed characters, typed words, typing seconds and the problem index of each
// weekday, their copies by week of the year and by day of the month, the
// records, and the number of days on which figures were stored.
//
// The figures of the day being typed live in the typing analyzer (typed
// characters, typed words, the day's typing timer); DailyLoad puts the
// stored ones there at log-on and DailySave writes them back.
#include <QDate>

namespace settings {
class TDynamicSettings;
}
namespace analyzer {
class TypingAnalyzer;
}

namespace monitor {

// 1 = Sunday … 7 = Saturday.
int weekdayNumber(const QDate& date);
// The week of the year as the stored copies number it.
int weekOfYear(const QDate& date);
// Whole days since 30 December 1899.
int dayNumberOf(const QDate& date);

class DayStatistics {
public:
    // At log-on. When the last stored day is today, its figures go into the
    // analyzer; otherwise the analyzer's day figures start at 0 and the
    // weekdays between the last stored day and today are cleared (all seven
    // after a week or more).
    void DailyLoad(settings::TDynamicSettings& user, analyzer::TypingAnalyzer& analyzer, const QDate& today);

    // Mode 1 (at every notification check) stores only when the day has
    // changed since the figures began; mode 2 (log-off) always stores. When
    // the day has changed, the analyzer's day figures start again at 0 for
    // the new day. True when something was written.
    bool DailySave(settings::TDynamicSettings& user, analyzer::TypingAnalyzer& analyzer, int mode,
                   const QDate& today);

    // The four per-day values of weekday d := 0.
    static void ClearDaily(settings::TDynamicSettings& user, int d);

    // The day the analyzer's day figures belong to.
    QDate currentDate() const { return currentDate_; }
    int currentDay() const { return currentDate_.isValid() ? weekdayNumber(currentDate_) : 0; }

private:
    // Clears the weekdays strictly between `from` and `to` (all seven when a
    // week or more lies between).
    static void clearDaysBetween(settings::TDynamicSettings& user, const QDate& from, const QDate& to);

    QDate currentDate_;
};

} // namespace monitor
