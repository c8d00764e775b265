#pragma once
// The monitor's day figures placed on the calendar: the weekday slots on the
// seven days up to the last stored day, the day-of-month copies on the days
// before them as far back as a day of the month has not yet been met, the
// week copies by week number, and the records.
#include "typing_stats/user_statistics.h"

namespace settings {
class TDynamicSettings;
}

namespace typing_stats {

// The monitor's "Lastdate"; invalid when it never stored a day.
QDate lastStoredDay(settings::TDynamicSettings& user);
// Oldest first; days whose slot or copy was never written are left out.
QList<DayFigures> storedDays(settings::TDynamicSettings& user, const QDate& lastDay);
QList<WeekCopy> storedWeeks(settings::TDynamicSettings& user);
MonitorRecords storedRecords(settings::TDynamicSettings& user);

} // namespace typing_stats
