#pragma once
// Minutes and seconds of lessons, exercises and drills.
//
// The lesson's share of the course's lesson time, as "durationpercent" stores
// it. Both directions compute in extended precision (long double, the 80-bit
// type on x86-64), so that stored percentages read back to the same minutes.
//
// Minutes read from a course file are held to 0..kMaxStoredMinutes, so that
// their seconds always fit: a damaged "35791395" would otherwise turn into a
// negative time limit that ends the drill at once.
#include <QtGlobal>

namespace course_model {

constexpr int kMaxStoredMinutes = 10000;
// An exercise's share ("duration") of its lesson is held to ±this.
constexpr int kMaxExerciseShare = 1000000;

// `minutes` held to 0..kMaxStoredMinutes.
int storedMinutes(qint64 minutes);
// The seconds of `minutes` minutes, computed in 64 bits and held to the int range.
int secondsOfMinutes(qint64 minutes);
// A real truncated toward zero and held to the int range; 0 when it is not a number.
int truncatedToInt(long double value);

// Minutes of a lesson: trunc(percent × lesson time / 100), held to ±kMaxStoredMinutes.
int minutesFromPercent(long double percent, int practiseTime);
// The written percentage: 100 when the lesson time is not positive, else
// trunc((minutes / lesson time + 0.01) × 100). The added point makes the
// percentage read back to the same minutes.
int percentFromMinutes(int minutes, int practiseTime);

} // namespace course_model
