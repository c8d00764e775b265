// What selecting a tree node makes current, and what the window shows then.
#include "editor_session/editor_session.h"

#include "course_model/contents.h"
#include "course_model/current_course.h"
#include "settings/localize.h"
#include "program_settings/program_settings.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"
#include "workspace/workspace.h"

namespace editor_session {

void EditorSession::ensurePreviewCourse(const course_model::TContents& course)
{
    if (previewCourse && g_Contentsfilename == course.PureFileName && keyLevelsFile_ == course.PureFileName)
        return;
    // The old preview course keeps its progress first, so that the new one
    // reads the user's progress as it is now.
    dropPreviewCourse();
    int status = 0;
    // The course becomes the user's current one: its key levels replace the user's.
    previewCourse = course_model::readCurrentCourse(program_->CrsPath + course.PureFileName, 35, status, ws_.learner,
                                                    ws_.settings.PolicySettings.get(), &ws_.texts, ws_.courseProblems());
    g_Contentsfilename = course.PureFileName;
    keyLevelsFile_ = course.PureFileName;
    returnToRootPath();
}

course_model::KeyboardContext EditorSession::keyboardContext() const
{
    const typing_data::CurrentUser& learner = ws_.learner;
    return course_model::keyboardContextOf(learner.keyData.get(),
                                           learner.user ? learner.user->alternativeKeyboard : QString());
}

course_model::LearnerView EditorSession::learnerView() const
{
    return ws_.learnerView();
}

void EditorSession::dropPreviewCourse()
{
    if (previewCourse)
        if (typing_data::TUser* user = ws_.learner.user.get())
            previewCourse->keepProgress(*user);
    previewCourse.reset();
    keyLevelsFile_.clear();
}

SelectionView EditorSession::select(const QModelIndex& node)
{
    SelectionView view;
    if (!node.isValid() || node.model() != &tree_ || !program_)
        return view;

    course_model::TContents* course = CourseTreeModel::courseOf(CourseTreeModel::courseNodeOf(node));
    if (!course)
        return view;

    selectedNode = node;
    view.kind = CourseTreeModel::kindOf(node);
    selectionKind = view.kind;
    currentCourse = course;

    switch (view.kind) {
    case nkCourse:
        view.previewEnabled = false;
        view.popupInsertCaption = QStringLiteral("Create New Course");
        view.popupAppendCaption = QStringLiteral("Add New Lesson");
        view.fileNewCaption1 = QStringLiteral("New Course");
        view.fileNewCaption2 = QStringLiteral("New Lesson");
        break;
    case nkLesson:
        currentLesson = CourseTreeModel::lessonOf(node);
        view.popupInsertCaption = QStringLiteral("Insert New Lesson");
        view.popupAppendCaption = QStringLiteral("Add New Exercise");
        view.fileNewCaption1 = QStringLiteral("New Lesson");
        view.fileNewCaption2 = QStringLiteral("New Exercise");
        break;
    case nkExercise:
        view.moveButtonsVisible = true;
        currentExercise = CourseTreeModel::exerciseOf(node);
        currentLesson = CourseTreeModel::lessonOf(node.parent());
        view.popupInsertCaption = QStringLiteral("Insert New Exercise");
        view.popupAppendCaption = QStringLiteral("Add New Drill");
        view.fileNewCaption1 = QStringLiteral("New Exercise");
        view.fileNewCaption2 = QStringLiteral("New Drill");
        break;
    case nkDrill:
        view.moveButtonsVisible = true;
        currentDrill = CourseTreeModel::drillOf(node);
        currentExercise = CourseTreeModel::exerciseOf(node.parent());
        currentLesson = CourseTreeModel::lessonOf(node.parent().parent());
        view.popupInsertCaption = QStringLiteral("Insert New Drill");
        view.popupAppendCaption = QStringLiteral("Add New Drill");
        view.fileNewCaption1 = QStringLiteral("New Drill");
        view.fileNewCaption2 = QStringLiteral("New Drill to end");
        break;
    }

    // The preview course is brought up first: loading it gives the user the
    // key levels of the selected course, which the keys below are read from.
    // Otherwise the levels of whichever course was read last would be used.
    ensurePreviewCourse(*course);

    if ((view.kind == nkExercise || view.kind == nkDrill) && currentExercise) {
        if (typing_data::TUser* user = ws_.learner.user.get()) {
            const int level = currentExercise->VKeyLevel;
            user->vKeyLevelGoing = level;
            G_thekeys = user->StudiedKeys(level);
            G_newkeys = user->NewKeys(level);
        }
    }

    view.applicationTitle = ws_.texts.T(1) + QStringLiteral(" Course Editor: ") + course->Name;
    view.windowCaption = view.applicationTitle + (course->EditorChanges ? QStringLiteral("*") : QString());
    view.openSettingsDialog = newuser;
    return view;
}

} // namespace editor_session
