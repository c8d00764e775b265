#include "platform/clock.h"

#include <gtest/gtest.h>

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
