/*
 * Sends a problem met while reading a course to the learner view's problems callback when one is
 * set, and otherwise shows it in an error box with one Ok button.
 */
#include "course_model/course_messages.h"

#include "course_model/learner_values.h"
#include "platform/dialogs.h"
#include "platform/services.h"

namespace course_model {

void showCourseProblem(const LearnerView* learner, const QString& text)
{
    if (learner && learner->problems) {
        learner->problems(text);
        return;
    }
    platform::dialogs().messageBox(text, QString(), platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

} // namespace course_model
