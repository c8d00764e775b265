/*
 * Connects the editor to the course model's review database. `buildCourseReviewDatabase` finds the
 * course's database file from its id and runs the build. When the build assigns a wizard name, it
 * copies that name into every editor copy of the course. `courseReviewDataHooks` wraps this build
 * and two revision-builder queries as lambdas that capture the session by reference, so the hooks
 * must not outlive the session.
 */
#include "editor_session/review_data_hooks.h"

#include "course_model/contents.h"
#include "course_model/review_build.h"
#include "course_model/revision_builder.h"
#include "editor_session/editor_session.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QDir>

namespace editor_session {

namespace {

// Matches on VCourseID, so only copies of the same course change; a null pointer, such as an empty
// preview course, is passed over.
void renameDatabase(course_model::TContents* course, const QString& id, const QString& wizard)
{
    if (course && course->VCourseID == id)
        course->vWizardName = wizard;
}

} // namespace

course_model::ReviewBuildResult buildCourseReviewDatabase(EditorSession& session, course_model::TContents& course,
                                                          const course_model::ReviewBuildObserver& observer)
{
    // The database file sits in the course's own folder, named by IDToFileName from the course id.
    const QString file = platform::paths::resolve(
        QDir(course.courseFolder()).filePath(course_model::TContents::IDToFileName(course.VCourseID)));
    const course_model::ReviewBuildResult result = course_model::GenerateWizardDatabase(file, session.learnerView(), {}, observer);
    if (!result.ok) {
        platform::dialogs().messageBox(QStringLiteral("The review database could not be built: ") + result.message,
                                       QStringLiteral("Review Wizard"), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Error);
        // On failure no copy is renamed, and the caller sees ok as false after the error box.
        return result;
    }
    if (result.wizardAssigned) {
        // The file now names the database after the course id; the copies
        // the editor holds must say the same, or the next Save All would
        // write the old name back.
        const QString id = course.VCourseID;
        // The course may also be one of the ContList entries; setting the same name twice leaves
        // the same value.
        renameDatabase(&course, id, result.wizardName);
        for (const auto& loaded : session.ContList)
            renameDatabase(loaded.get(), id, result.wizardName);
        renameDatabase(session.previewCourse.get(), id, result.wizardName);
        platform::dialogs().messageBox(result.message, QStringLiteral("Review Wizard"), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Information);
    }
    return result;
}

ReviewDataHooks courseReviewDataHooks(EditorSession& session)
{
    ReviewDataHooks hooks;
    hooks.BuildReviewData = [&session](course_model::TContents& course) {
        // Only the success flag is passed on; any failure has already been shown by the build.
        return buildCourseReviewDatabase(session, course).ok;
    };
    hooks.GetKeySequence = [&session](course_model::TContents& course, const QString& keys, int keyLevel, int amount,
                              bool percentEscaping) {
        // A new builder is made on each call from the current learner, policy and texts, so the
        // data reflects the state at the moment of the command.
        course_model::TRevisionBuilder builder(course_model::reviewContextFor(course, session.workspace().learner,
                                                                                 session.workspace().settings.PolicySettings.get(),
                                                                                 session.workspace().texts));
        builder.GetKeySequence(keys, keyLevel, amount, percentEscaping);
        // The commands set the groups apart themselves.
        return builder.DataLines.value(0).remove(u' ');
    };
    hooks.GetWords = [&session](course_model::TContents& course, const QString& keys, int keyLevel, int linesPerKey) {
        course_model::TRevisionBuilder builder(course_model::reviewContextFor(course, session.workspace().learner,
                                                                                 session.workspace().settings.PolicySettings.get(),
                                                                                 session.workspace().texts));
        builder.GetWords(keys, keyLevel, linesPerKey);
        // Every data line is returned, joined with CR LF.
        return builder.DataLines.join(QStringLiteral("\r\n"));
    };
    return hooks;
}

} // namespace editor_session
