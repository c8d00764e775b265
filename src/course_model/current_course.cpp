/*
 * Reads a course as the learner's current one: a learner view is built from the learner and the
 * policy, the problems callback is added to it, the file is read with it, and the course's learner
 * values are then applied to the learner's user, key data and texts.
 */
#include "course_model/current_course.h"

#include "course_model/learner_values.h"
#include "typing_data/user_current.h"

namespace course_model {

std::unique_ptr<TContents> readCurrentCourse(const QString& file, int time, int& Status,
                                             typing_data::CurrentUser& learner, settings::TDynamicSettings* policy,
                                             settings::TLocalize* texts,
                                             const std::function<void(const QString&)>& problems)
{
    LearnerView view = learnerViewOf(learner, policy);
    view.problems = problems;
    auto course = TContents::CreateFromFile(file, 0, time, Status, view);
    applyToLearner(course->learnerValues, learner.user.get(), learner.keyData.get(), texts);
    return course;
}

} // namespace course_model
