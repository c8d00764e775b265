#include "typing_stats/monitor_days.h"

#include "monitor/day_statistics.h"
#include "platform/clock.h"
#include "settings/dynamic_settings.h"

#include <QSet>
#include <cmath>

namespace typing_stats {

namespace {

QString key(const char* name, int n) { return QLatin1String(name) + QString::number(n); }

bool present(settings::TDynamicSettings& user, const QString& name) { return !user.GetSettingSS(name).isEmpty(); }

// A date stored as a day number (a real); invalid for none or nonsense.
QDate storedDate(settings::TDynamicSettings& user, const QString& name)
{
    const double day = std::floor(double(user.GetSettingSi(name)));
    return day > 0 ? platform::fromDayNumber(day).date() : QDate();
}

std::optional<double> speedOf(qint64 chars, qint64 seconds)
{
    if (seconds <= 0)
        return std::nullopt;
    return double(chars) * 60.0 / double(seconds);
}

// The copies may have been written in an earlier month, but a value below
// 0 was never written by the monitor: it is read as nothing typed.
qint64 count(settings::TDynamicSettings& user, const QString& name)
{
    return qMax<qint64>(0, user.GetSettingI64(name));
}

Record record(settings::TDynamicSettings& user, const char* name)
{
    const QString value = QLatin1String(name);
    return {count(user, value), storedDate(user, value + QStringLiteral(".Date"))};
}

} // namespace

QDate lastStoredDay(settings::TDynamicSettings& user) { return storedDate(user, QStringLiteral("Lastdate")); }

QList<DayFigures> storedDays(settings::TDynamicSettings& user, const QDate& lastDay)
{
    QList<DayFigures> days;
    if (!lastDay.isValid())
        return days;
    // Each weekday slot holds the latest day of its weekday up to the last
    // stored day: the monitor clears the slots of the days it skips.
    QSet<int> monthDaysMet;
    for (int back = 0; back < 7; ++back) {
        const QDate day = lastDay.addDays(-back);
        monthDaysMet.insert(day.day());
        const int d = monitor::weekdayNumber(day);
        if (!present(user, key("TotalHits.day", d)))
            continue;
        DayFigures f;
        f.day = day;
        f.source = DaySource::Weekday;
        f.typedChars = count(user, key("TotalHits.day", d));
        f.typedWords = count(user, key("TypedWords.day", d));
        f.typingSeconds = count(user, key("TypingSeconds.day", d));
        f.speed = speedOf(f.typedChars, f.typingSeconds);
        f.problemIndex = count(user, key("ProblemIndex.day", d));
        days.prepend(f);
    }
    // Before them, the day-of-month copies, back to the first day of the
    // month met a second time: further back a copy would belong to a later day.
    for (int back = 7;; ++back) {
        const QDate day = lastDay.addDays(-back);
        if (monthDaysMet.contains(day.day()))
            break;
        monthDaysMet.insert(day.day());
        if (!present(user, key("SaWSp", day.day())))
            continue;
        DayFigures f;
        f.day = day;
        f.source = DaySource::MonthCopy;
        f.typedChars = count(user, key("SaWSp", day.day()));
        f.typingSeconds = count(user, key("SaWTi", day.day()));
        f.speed = speedOf(f.typedChars, f.typingSeconds);
        days.prepend(f);
    }
    return days;
}

QList<WeekCopy> storedWeeks(settings::TDynamicSettings& user)
{
    QList<WeekCopy> weeks;
    // The week count of a year ends at 54 (a leap year that begins on a Saturday).
    for (int week = 1; week <= 54; ++week)
        if (present(user, key("SaSp", week)))
            weeks.append({week, count(user, key("SaSp", week)), count(user, key("SaTi", week))});
    return weeks;
}

MonitorRecords storedRecords(settings::TDynamicSettings& user)
{
    return {record(user, "Speed.TopTen"), record(user, "TypingSeconds.TopTen"), record(user, "TypedWords.TopTen"),
            record(user, "ProblemIndex.TopTen")};
}

} // namespace typing_stats
