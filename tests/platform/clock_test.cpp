#include "platform/clock.h"

#include <gtest/gtest.h>
#include <limits>

using platform::fromDayNumber;
using platform::toDayNumber;

TEST(Clock, DayNumbersCountFromTheThirtiethOfDecember1899)
{
    struct Case {
        QDateTime time;
        double dayNumber;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), 0.75},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(1900, 3, 1), QTime(0, 0)), 61.0},
        {QDateTime(QDate(2000, 1, 1), QTime(6, 0)), 36526.25},
        {QDateTime(QDate(2024, 2, 29), QTime(0, 0)), 45351.0},
        {QDateTime(QDate(2026, 12, 12), QTime(12, 0)), 46368.5},
        // Before day zero the fraction still counts forward from midnight.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(toDayNumber(c.time), c.dayNumber) << c.time.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(fromDayNumber(c.dayNumber), c.time) << c.dayNumber;
    }
}

// A day number read from a file can be anything; only the years 1 to 9999
// become dates (4.6e59 once went into a 64-bit integer).
TEST(Clock, DayNumbersBeyondTheCalendarGiveNoDate)
{
    const double invalid[] = {4.6e59, -4.6e59, 1e300, 9.3e18, -9.3e18, 2958466.0, -693594.0,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double d : invalid)
        EXPECT_FALSE(fromDayNumber(d).isValid()) << d;
    EXPECT_EQ(fromDayNumber(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    EXPECT_EQ(fromDayNumber(-693593.0), QDateTime(QDate(1, 1, 1), QTime(0, 0)));
}

TEST(Clock, RoundTripKeepsMilliseconds)
{
    const QDateTime t(QDate(2025, 7, 3), QTime(23, 59, 59, 999));
    EXPECT_EQ(fromDayNumber(toDayNumber(t)), t);
}

TEST(Clock, FakeClockMovesOnlyWhenAdvanced)
{
    platform::FakeClock clock;
    clock.setNow(46368.0);
    clock.setTickCount(0xFFFFFFF0u);
    EXPECT_EQ(clock.tickCount(), 0xFFFFFFF0u);
    EXPECT_EQ(clock.tickCount(), 0xFFFFFFF0u);

    clock.advance(6 * 3600 * 1000);  // six hours
    EXPECT_DOUBLE_EQ(clock.now(), 46368.25);
    // The tick count wraps at 2^32 like the Windows one.
    EXPECT_EQ(clock.tickCount(), static_cast<quint32>(0xFFFFFFF0u + 6u * 3600u * 1000u));
    EXPECT_EQ(fromDayNumber(clock.now()), QDateTime(QDate(2026, 12, 12), QTime(6, 0)));
}

TEST(Clock, SystemClockNowIsToday)
{
    platform::SystemClock clock;
    const QDate today = QDate::currentDate();
    const QDate seen = fromDayNumber(clock.now()).date();
    // Around midnight the day may have turned between the two reads.
    EXPECT_TRUE(seen == today || seen == today.addDays(1)) << seen.toString().toStdString();
}

// The zone's offset is asked once per minute of UTC, and local time is UTC
// plus that offset.
TEST(Clock, SystemClockAsksTheTimeZoneOncePerMinute)
{
    qint64 utc = 0;
    QList<qint64> asked;
    // A zone two hours ahead of UTC until 01:00 UTC on 15 June 2026, three
    // hours ahead from then on (a made-up change, on a day
    // when no real zone changes, so that the local dates below exist everywhere).
    const qint64 change = QDateTime(QDate(2026, 6, 15), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
    platform::SystemClock clock([&] { return utc; },
                                [&](qint64 at) {
                                    asked.append(at);
                                    return at < change ? 7200 : 10800;
                                });
    struct Step {
        qint64 utcMs;
        QDateTime local;
        int askedSoFar;
    };
    const Step steps[] = {
        {change - 120000, QDateTime(QDate(2026, 6, 15), QTime(2, 58)), 1},
        {change - 119000, QDateTime(QDate(2026, 6, 15), QTime(2, 58, 1)), 1},   // same minute
        {change - 60001, QDateTime(QDate(2026, 6, 15), QTime(2, 58, 59, 999)), 1},
        {change - 60000, QDateTime(QDate(2026, 6, 15), QTime(2, 59)), 2},        // next minute
        {change - 1, QDateTime(QDate(2026, 6, 15), QTime(2, 59, 59, 999)), 2},
        {change, QDateTime(QDate(2026, 6, 15), QTime(4, 0)), 3},                 // the change shows at once
        {change + 30000, QDateTime(QDate(2026, 6, 15), QTime(4, 0, 30)), 3},
        {change - 90000, QDateTime(QDate(2026, 6, 15), QTime(2, 58, 30)), 4},    // clock set back
    };
    for (const Step& s : steps) {
        utc = s.utcMs;
        const double dayNumber = clock.now();
        EXPECT_EQ(platform::fromDayNumber(dayNumber), QDateTime(s.local.date(), s.local.time()))
            << QDateTime::fromMSecsSinceEpoch(s.utcMs, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(asked.size(), s.askedSoFar) << s.utcMs;
    }
}

TEST(Clock, SystemClockAgreesWithTheSystemsLocalTime)
{
    platform::SystemClock clock;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime seen = platform::fromDayNumber(clock.now());
    const QDateTime after = QDateTime::currentDateTime();
    // Compared as wall-clock readings.
    const QDateTime low(before.date(), before.time());
    const QDateTime high(after.date(), after.time());
    EXPECT_TRUE(seen >= low.addMSecs(-1) && seen <= high.addMSecs(1))
        << seen.toString(Qt::ISODateWithMs).toStdString() << " " << low.toString(Qt::ISODateWithMs).toStdString();
}
