#include "course_model/course_messages.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/localize.h"

namespace course_model {

void showCourseProblem(const QString& text)
{
    platform::dialogs().messageBox(text, settings::localize().xS(1), platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

} // namespace course_model
