/*
 * Loads and saves one course's progress values for a user through the user's settings, each under
 * a key built by settingName. It also derives the completion percentage and the remaining time
 * from them. Load and save both do nothing in a review run (RevisionMode 2), and both report
 * kNoCourseIdError and stop when there is no course id.
 */
#include "course_model/bookmark.h"

#include "settings/error_log.h"
#include "typing_data/user.h"

#include <algorithm>
#include <cmath>

namespace course_model {

QString TBookMark::settingName(const char* name) const
{
    // For example, CourseID "ENG1" and name "Time" give the key "Crs.ENG1.Time".
    return QStringLiteral("Crs.") + CourseID + u'.' + QLatin1String(name);
}

void TBookMark::load(typing_data::TUser& user)
{
    if (RevisionMode == 2)
        return;
    if (CourseID.isEmpty()) {
        settings::ShowError(kNoCourseIdError, QStringLiteral("Course data cannot be loaded without course id."));
        return;
    }
    Chapter = user.GetSettingIn(settingName("Chapter"));
    Exercise = user.GetSettingIn(settingName("Exercise"));
    Event = user.GetSettingIn(settingName("Event"));
    CompletedExercises = user.GetSettingIn(settingName("CompExc"));
    TotalExercises = user.GetSettingIn(settingName("TotalExc"));
    TimeStudied = user.GetSettingIn(settingName("Time"));
    LessonDuration = user.GetSettingIn(settingName("Duration"));
    DurationSet = user.GetSettingBo(settingName("DurationSet"));
}

void TBookMark::save(typing_data::TUser& user)
{
    if (RevisionMode == 2)
        return;
    if (CourseID.isEmpty()) {
        settings::ShowError(kNoCourseIdError, QStringLiteral("Course data cannot be saved without course id."));
        return;
    }
    user.SetSetting(settingName("Chapter"), Chapter);
    user.SetSetting(settingName("Exercise"), Exercise);
    user.SetSetting(settingName("Event"), Event);
    user.SetSetting(settingName("CompExc"), CompletedExercises);
    user.SetSetting(settingName("TotalExc"), TotalExercises);
    // CompPrc is written but never loaded; it is derived from the two exercise counts at save
    // time.
    user.SetSetting(settingName("CompPrc"), GetCompletedPercent());
    user.SetSetting(settingName("Time"), TimeStudied);
    user.SetSetting(settingName("Duration"), LessonDuration);
    user.SetSetting(settingName("DurationSet"), DurationSet);
    const int level = user.KeyLevelGoing();
    user.SetSetting(settingName("KeyLevel"), level);
    user.ReachedKeyLevel = level;
    // After saving, the duration is read back, so LessonDuration holds what the settings store now
    // has.
    LessonDuration = user.GetSettingIn(settingName("Duration"));
}

int TBookMark::GetCompletedPercent() const
{
    // With no exercises the result is 0 percent, and no division by zero happens.
    if (TotalExercises < 1)
        return 0;
    // Rounded to the nearest integer: 2 of 3 exercises gives 66.67, which becomes 67.
    return int(std::nearbyint(double(CompletedExercises) * 100.0 / TotalExercises));
}

int TBookMark::GetTimeLeft() const
{
    const int percent = GetCompletedPercent();
    int left;
    // Up to half done, the estimate is the course's total time minus the time studied. Beyond
    // half, it is extrapolated from the pace so far: at 75 percent after 600 seconds, 25 * 600 /
    // 75 = 200 seconds. Either way the result is never below 0.
    if (percent <= 50)
        left = ContentsTotalTime - TimeStudied;
    else
        left = int(std::nearbyint(double(100 - percent) * TimeStudied / percent));
    return std::max(0, left);
}

} // namespace course_model
