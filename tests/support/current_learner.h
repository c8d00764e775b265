#pragma once
// Courses read for the program's current user and layout, as the programs
// read them. readAsCurrentCourse also makes the course the user's current
// one (key levels, keyboard role, semicolon replacement), as a learner's
// Preview or lesson run does; readForLook leaves the user as it is.
#include "course_model/contents.h"
#include "course_model/current_course.h"
#include "course_model/learner_values.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/user_current.h"

#include <memory>

namespace testsupport {

inline course_model::LearnerView currentLearnerView()
{
    return course_model::learnerViewOf(typing_data::currentUser(), settings::kvSettings().PolicySettings.get());
}

inline std::unique_ptr<course_model::TContents> readForLook(const QString& file, int& status, int time = 35)
{
    return course_model::TContents::CreateFromFile(file, 0, time, status, currentLearnerView());
}

inline std::unique_ptr<course_model::TContents> readAsCurrentCourse(const QString& file, int& status, int time = 35)
{
    return course_model::readCurrentCourse(file, time, status, typing_data::currentUser(),
                                           settings::kvSettings().PolicySettings.get(), &settings::localize());
}

} // namespace testsupport
