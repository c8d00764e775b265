#include "editor_session/review_data_hooks.h"

#include "course_model/contents.h"
#include "course_model/review_build.h"
#include "course_model/revision_builder.h"
#include "editor_session/editor_session.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QDir>

namespace editor {

namespace {

void renameDatabase(course_model::TContents* course, const QString& id, const QString& wizard)
{
    if (course && course->VCourseID == id)
        course->vWizardName = wizard;
}

} // namespace

ReviewDataHooks courseReviewDataHooks(EditorSession& session)
{
    ReviewDataHooks hooks;
    hooks.BuildReviewData = [&session](course_model::TContents& course) {
        const QString file = platform::paths::resolve(
            QDir(course.courseFolder()).filePath(course_model::TContents::IDToFileName(course.VCourseID)));
        const course_model::ReviewBuildResult result = course_model::GenerateWizardDatabase(file);
        if (!result.ok) {
            platform::dialogs().messageBox(QStringLiteral("The review database could not be built: ") + result.message,
                                           QStringLiteral("Review Wizard"), platform::MsgButtons::Ok,
                                           platform::MsgIcon::Error);
            return false;
        }
        if (result.wizardAssigned) {
            renameDatabase(&course, course.VCourseID, result.wizardName);
            for (const auto& loaded : session.ContList)
                renameDatabase(loaded.get(), course.VCourseID, result.wizardName);
            renameDatabase(session.previewCourse.get(), course.VCourseID, result.wizardName);
            platform::dialogs().messageBox(result.message, QStringLiteral("Review Wizard"), platform::MsgButtons::Ok,
                                           platform::MsgIcon::Information);
        }
        return true;
    };
    hooks.GetKeySequence = [](course_model::TContents& course, const QString& keys, int keyLevel, int amount,
                              bool percentEscaping) {
        course_model::TRevisionBuilder builder(course_model::reviewContextFor(course));
        builder.GetKeySequence(keys, keyLevel, amount, percentEscaping);
        // The commands set the groups apart themselves.
        return builder.DataLines.value(0).remove(u' ');
    };
    hooks.GetWords = [](course_model::TContents& course, const QString& keys, int keyLevel, int linesPerKey) {
        course_model::TRevisionBuilder builder(course_model::reviewContextFor(course));
        builder.GetWords(keys, keyLevel, linesPerKey);
        return builder.DataLines.join(QStringLiteral("\r\n"));
    };
    return hooks;
}

} // namespace editor
