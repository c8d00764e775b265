// The main window's verification commands: the report window is shown and
// filled while the courses are checked, and the selected course's keys come
// back afterwards.
#include "editor/app_form.h"
#include "editor/review_generator.h"

namespace editor {

void TAppForm::VerifyMaterial1Click() { verify(false); }

void TAppForm::VerifyAllCourses1Click() { verify(true); }

void TAppForm::verify(bool allCourses)
{
    const VerificationRun run = session_.prepareVerification(allCourses);
    if (run.courses.isEmpty() && !allCourses)
        return;
    if (!generator_)
        generator_ = new TReviewGenerator(this);
    generator_->beginVerification();
    verifyMaterial(run, generator_->hooks());
    session_.afterVerification();
    updateCommandStates();
}

} // namespace editor
