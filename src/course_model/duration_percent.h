#pragma once
// The lesson's share of the course's lesson time, as "durationpercent" stores
// it. Both directions compute in extended precision (long double, the 80-bit
// type on x86-64), so that stored percentages read back to the same minutes.
namespace course_model {

// Minutes of a lesson: trunc(percent × lesson time / 100).
int minutesFromPercent(long double percent, int practiseTime);
// The written percentage: 100 when the lesson time is not positive, else
// trunc((minutes / lesson time + 0.01) × 100). The added point makes the
// percentage read back to the same minutes.
int percentFromMinutes(int minutes, int practiseTime);

} // namespace course_model
