/*
 * Keeps the figures of each weekday in the user's settings, under keys numbered by weekday, with
 * dates stored as whole days since 30 December 1899. DailyLoad fills the analyzer from today's
 * stored figures, or clears the weekdays skipped since "Lastdate". DailySave writes the analyzer's
 * figures under currentDate_, the day they belong to. On a day change it also clears the skipped
 * days and restarts the analyzer for the new day.
 */
#include "monitor/day_statistics.h"

#include "analyzer/typing_analyzer.h"
#include "platform/clock.h"
#include "settings/dynamic_settings.h"

#include <cmath>

namespace monitor {

namespace {

const QDate kDayZero(1899, 12, 30);

QString dayKey(const char* name, int d) { return QLatin1String(name) + QString::number(d); }

QDate storedDate(settings::TDynamicSettings& user, const QString& key)
{
    // The floor drops any time-of-day fraction; a missing or non-positive value gives an invalid
    // date.
    const double day = std::floor(double(user.GetSettingSi(key)));
    // Invalid for a day beyond the calendar, as for none.
    return day > 0 ? platform::fromDayNumber(day).date() : QDate();
}

void setDate(settings::TDynamicSettings& user, const QString& key, const QDate& date)
{
    user.SetSetting(key, double(dayNumberOf(date)));
}

// Stores `value` under `key` with `date` beside it when it beats the record.
void updateRecord(settings::TDynamicSettings& user, const char* key, int value, const QDate& date)
{
    const QString name = QLatin1String(key);
    // Only a strictly higher value replaces the record, so a tie keeps the earlier date.
    if (value <= user.GetSettingIn(name))
        return;
    user.SetSetting(name, value);
    setDate(user, name + QStringLiteral(".Date"), date);
}

} // namespace

// Qt numbers Monday 1 to Sunday 7; the modulo turns Sunday into 0, so Monday gives 2 and Sunday
// gives 1.
int weekdayNumber(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

int dayNumberOf(const QDate& date) { return int(kDayZero.daysTo(date)); }

// Weeks run Monday to Sunday. With 1 January on a Monday, g is 7: 1 January gives 0 + 1 = week 1.
// Sunday 7 January stays in week 1 (7 / 7, with no Monday-to-Saturday step). Monday 8 January
// gives 1 + 1 = week 2.
int weekOfYear(const QDate& date)
{
    const int n = date.dayOfYear();
    const int firstWeekday = weekdayNumber(QDate(date.year(), 1, 1));
    const int g = firstWeekday == 1 ? 1 : 9 - firstWeekday;
    int week = n / 7;
    if (n % 7 >= g)
        ++week;
    if (weekdayNumber(date) >= 2)   // Monday to Saturday
        ++week;
    return week;
}

void DayStatistics::ClearDaily(settings::TDynamicSettings& user, int d)
{
    user.SetSetting(dayKey("TotalHits.day", d), 0);
    user.SetSetting(dayKey("TypedWords.day", d), 0);
    user.SetSetting(dayKey("TypingSeconds.day", d), 0);
    user.SetSetting(dayKey("ProblemIndex.day", d), 0);
}

void DayStatistics::clearDaysBetween(settings::TDynamicSettings& user, const QDate& from, const QDate& to)
{
    // An invalid `from` counts as a week or more. From Monday to Thursday gives back 3 and clears
    // Wednesday and Tuesday. A back of 1 or less, including a `from` after `to`, clears nothing.
    const qint64 back = from.isValid() ? from.daysTo(to) : 7;
    if (back >= 7) {
        for (int d = 1; d <= 7; ++d)
            ClearDaily(user, d);
        return;
    }
    for (qint64 k = 1; k < back; ++k)
        ClearDaily(user, weekdayNumber(to.addDays(-k)));
}

void DayStatistics::DailyLoad(settings::TDynamicSettings& user, analyzer::TypingAnalyzer& analyzer,
                              const QDate& today)
{
    currentDate_ = today;
    const QDate last = storedDate(user, QStringLiteral("Lastdate"));
    const int d = weekdayNumber(today);
    // The analyzer may still hold the figures of the user logged on before.
    int hits = 0, words = 0, seconds = 0;
    // Only a stored day equal to today brings its figures back. A stored day after today clears
    // nothing, and in every case other than today the analyzer starts at 0.
    if (last == today) {
        hits = user.GetSettingIn(dayKey("TotalHits.day", d));
        words = user.GetSettingIn(dayKey("TypedWords.day", d));
        seconds = user.GetSettingIn(dayKey("TypingSeconds.day", d));
    } else if (!last.isValid() || last < today) {
        clearDaysBetween(user, last, today);
    }
    analyzer.EfficiencyInfo.TotalHits = hits;
    analyzer.EfficiencyInfo.TypedWords = words;
    analyzer.TypingTimer.SetSeconds(seconds);
}

bool DayStatistics::DailySave(settings::TDynamicSettings& user, analyzer::TypingAnalyzer& analyzer, int mode,
                              const QDate& today)
{
    // Covers a save before any DailyLoad: the figures are then taken as today's.
    if (!currentDate_.isValid())
        currentDate_ = today;
    const bool dayChanged = currentDate_ != today;
    if (mode == 1 && !dayChanged)
        return false;

    const int d = weekdayNumber(currentDate_);
    const int hits = analyzer.EfficiencyInfo.TotalHits;
    const int words = analyzer.EfficiencyInfo.TypedWords;
    const int seconds = analyzer.TypingTimer.Seconds();
    const int index = analyzer.OverallIndex();
    user.SetSetting(dayKey("TotalHits.day", d), hits);
    user.SetSetting(dayKey("TypedWords.day", d), words);
    user.SetSetting(dayKey("TypingSeconds.day", d), seconds);
    user.SetSetting(dayKey("ProblemIndex.day", d), index);

    // Hits per minute, rounded: 1000 hits in 300 seconds give 200.
    const int speed = seconds > 0 ? int(std::nearbyint(hits * 60.0 / seconds)) : 0;
    updateRecord(user, "Speed.TopTen", speed, currentDate_);
    updateRecord(user, "TypingSeconds.TopTen", seconds, currentDate_);
    updateRecord(user, "TypedWords.TopTen", words, currentDate_);
    updateRecord(user, "ProblemIndex.TopTen", index, currentDate_);

    const int week = weekOfYear(currentDate_);
    const int dayOfMonth = currentDate_.day();
    user.SetSetting(dayKey("SaSp", week), hits);
    user.SetSetting(dayKey("SaTi", week), seconds);
    user.SetSetting(dayKey("SaWSp", dayOfMonth), hits);
    user.SetSetting(dayKey("SaWTi", dayOfMonth), seconds);

    // "Lastdate" is the day whose figures were stored last, so a session
    // that runs past midnight counts both of its days.
    if (storedDate(user, QStringLiteral("Lastdate")) != currentDate_)
        user.SetSetting(QStringLiteral("OrbitonDays.counter"), user.GetSettingIn(QStringLiteral("OrbitonDays.counter")) + 1);
    // The check above must read "Lastdate" before this write, so the counter rises once per stored
    // day however often that day is saved.
    setDate(user, QStringLiteral("Lastdate"), currentDate_);

    if (dayChanged) {
        // Days that passed without typing hold nothing.
        clearDaysBetween(user, currentDate_, today);
        currentDate_ = today;
        // The new day's problem index starts from the index just saved, while its hits, words and
        // seconds restart at 0 below.
        user.SetSetting(dayKey("ProblemIndex.day", weekdayNumber(today)), index);
        analyzer.EfficiencyInfo.TotalHits = 0;
        analyzer.EfficiencyInfo.TypedWords = 0;
        analyzer.TypingTimer.Reset();
    }
    user.SetSetting(QStringLiteral("CurrentDay"), weekdayNumber(currentDate_));
    return true;
}

} // namespace monitor
