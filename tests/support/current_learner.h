#pragma once
// Courses read for a workspace's current user and layout, as the programs
// read them. readAsCurrentCourse also makes the course the user's current
// one (key levels, keyboard role, semicolon replacement), as a learner's
// Preview or lesson run does; readForLook leaves the user as it is.
#include "course_model/contents.h"
#include "course_model/current_course.h"
#include "course_model/learner_values.h"
#include "workspace/workspace.h"

#include <memory>

namespace testsupport {

inline std::unique_ptr<course_model::TContents> readForLook(workspace::Workspace& ws, const QString& file, int& status,
                                                            int time = 35)
{
    return course_model::TContents::CreateFromFile(file, 0, time, status, ws.learnerView());
}

inline std::unique_ptr<course_model::TContents> readAsCurrentCourse(workspace::Workspace& ws, const QString& file,
                                                                    int& status, int time = 35)
{
    return course_model::readCurrentCourse(file, time, status, ws.learner, ws.settings.PolicySettings.get(),
                                           &ws.texts, ws.courseProblems());
}

} // namespace testsupport
