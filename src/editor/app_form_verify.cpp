// The main window's verification commands and the review-database build:
// the report window is shown and filled while the courses are checked or the
// database is built, and the selected course's keys come back afterwards.
#include "editor/app_form.h"
#include "course_model/contents.h"
#include "editor/review_generator.h"
#include "editor_session/node_path.h"
#include "editor_session/review_data_hooks.h"

namespace editor {

void TAppForm::VerifyMaterial1Click() { verify(false); }

void TAppForm::VerifyAllCourses1Click() { verify(true); }

void TAppForm::verify(bool allCourses)
{
    const editor_session::VerificationRun run = session_.prepareVerification(allCourses);
    if (run.courses.isEmpty() && !allCourses)
        return;
    if (!generator_)
        generator_ = new TReviewGenerator(this);
    generator_->drillChosen = [this](const QString& path) {
        const QModelIndex node = editor_session::nodeForPath(session_.tree(), path);
        if (!node.isValid())
            return false;
        selectNode(node);
        return true;
    };
    generator_->beginVerification();
    editor_session::verifyMaterial(run, generator_->hooks());
    updateCommandStates();
}

void TAppForm::GenerateWizardDatabase1Click()
{
    course_model::TContents* course = session_.currentCourse;
    if (!course)
        return;
    if (!generator_)
        generator_ = new TReviewGenerator(this);
    generator_->beginReviewBuild(course->Name);
    editor_session::buildCourseReviewDatabase(session_, *course, generator_->buildObserver());
    generator_->endReviewBuild();
    updateCommandStates();
}

} // namespace editor
