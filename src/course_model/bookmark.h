#pragma once
// TBookMark: the current user's progress within one course, kept in the
// user's settings file under "Crs." + course id + "." + value name.
#include <QString>

namespace typing_data {
class TUser;
}

namespace course_model {

class TBookMark {
public:
    int VCompletedPercent = 0;
    int VTimeLeft = 0;
    QString CourseID;
    int Chapter = 0;
    int Exercise = 0;
    int Event = 0;
    int CompletedExercises = 0;
    int TotalExercises = 0;
    int ContentsTotalTime = 0;   // seconds
    int TimeStudied = 0;         // seconds
    int LessonDuration = 0;      // minutes; -2 = the course default (static system)
    bool DurationSet = false;
    int RevisionMode = 0;        // 2 = a review run: progress is neither loaded nor saved
    int ResultShowMode = 0;
    bool SaveResults = true;
    int WordCorrectLoops = 0;
    int WordMaxLoops = 0;
    QString CourseName;
    QString LessonName;
    QString LessonInfo;
    int textpointer = 0;

    static constexpr int kNoCourseIdError = -4000;

    void load(typing_data::TUser& user);
    // Also records the user's current key level as reached.
    void save(typing_data::TUser& user);

    int GetCompletedPercent() const;
    int GetTimeLeft() const;

private:
    QString settingName(const char* name) const;
};

} // namespace course_model
