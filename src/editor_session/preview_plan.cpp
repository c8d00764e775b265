/*
 * Decides what Preview shows and prepares it. `planPreview` picks a drill or lesson preview from
 * the selection kind and the session's current objects, and `previewKeyboardFile` chooses the
 * layout. `askToSaveBeforePreview` offers to save the open drill text, and `loadPreviewKeyboard`
 * then swaps in the learner's keyboard layout. The plan holds raw pointers into the session's
 * course objects, so it stays usable only while those objects do.
 */
#include "editor_session/preview_plan.h"

#include "editor_session/editor_session.h"

#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "course_model/event_loader.h"
#include "course_model/exercise.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/paths.h"
#include "program_settings/program_settings.h"
#include "settings/error_log.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user_current.h"

#include <QFileInfo>

namespace editor_session {

namespace {

constexpr int kLayoutMissing = -1;

// Gives the exercise's 1-based position in the lesson, so the third exercise gives 3. When the
// exercise is not found it falls back to 1, the same as the plan's default.
int indexOf(const course_model::TChapter& lesson, const course_model::TExercise* exercise)
{
    for (size_t i = 0; i < lesson.Exercises.size(); ++i)
        if (lesson.Exercises[i].get() == exercise)
            return int(i) + 1;
    return 1;
}

} // namespace

QString previewKeyboardFile(const QString& courseLayout, const QString& userLayout)
{
    // Upper-casing makes the test case-blind: "Policy" or "all" fall through to the user's layout,
    // and "dvorak.kbd" is kept. When both layouts are empty the result is "qwerty.kbd".
    const QString upper = courseLayout.toUpper();
    if (!courseLayout.isEmpty() && upper != QLatin1String("ALL") && upper != QLatin1String("POLICY"))
        return courseLayout;
    return userLayout.isEmpty() ? QStringLiteral("qwerty.kbd") : userLayout;
}

PreviewPlan planPreview(EditorSession& session)
{
    PreviewPlan plan;
    // Only the objects of the selected node are current; others may be left
    // over from an earlier selection.
    switch (session.selectionKind) {
    case nkDrill:
        if (!session.currentDrill || !session.currentCourse)
            return plan;
        session.currentDrill->UpdateString();
        plan.kind = PreviewPlan::Drill;
        plan.drill = session.currentDrill;
        break;
    case nkLesson:
    case nkExercise:
        if (!session.currentLesson || !session.currentCourse)
            return plan;
        plan.kind = PreviewPlan::Lesson;
        // A selected lesson leaves the preselected exercise at its default of 1.
        if (session.selectionKind == nkExercise)
            plan.exercise = indexOf(*session.currentLesson, session.currentExercise);
        break;
    default:
        return plan;
    }
    plan.course = session.currentCourse;
    plan.lesson = session.currentLesson;
    // Each case that reaches here has already checked currentCourse, so plan.course is not null.
    plan.keyboardFile = previewKeyboardFile(plan.course->vKeyboardLayout, course_model::userKeyboardFile(session.learnerView().layout));
    return plan;
}

void askToSaveBeforePreview(EditorSession& session)
{
    // Asks only when the drill text changed and a file is open. A "Yes" does nothing when no
    // save-all callback is installed.
    if (session.g_Changed && !session.g_EditorFileName.isEmpty()) {
        const int answer = platform::dialogs().messageBox(
            QStringLiteral("Do you want to save the changes?"),
            QStringLiteral("File: ") + QFileInfo(session.g_EditorFileName).fileName(), platform::MsgButtons::YesNo,
            platform::MsgIcon::Question);
        if (answer == platform::mrYes && session.saveAllChanges)
            session.saveAllChanges();
    }
}

bool loadPreviewKeyboard(EditorSession& session, const QString& keyboardFile)
{
    program_settings::TProgramSettings* program = session.programSettings();
    auto layout = std::make_unique<typing_data::TKeyDataExt>();
    // The folder and file are joined without adding a separator: kbdPath "kbd/" plus "qwerty.kbd"
    // gives "kbd/qwerty.kbd".
    const QString path = program ? program->kbdPath + keyboardFile : keyboardFile;
    // Only a return of 1 from LoadFromFile counts as loaded. Without program settings nothing is
    // loaded and the same error is reported.
    if (!program || layout->LoadFromFile(platform::paths::resolve(path), &session.workspace().texts) != 1) {
        // The editor goes on with the layout it has; only this preview is off.
        settings::ShowError(kLayoutMissing, keyboardFile + QStringLiteral(" not found!"));
        return false;
    }
    layout->activateWindowsLayout(false);
    typing_data::CurrentUser& current = session.workspace().learner;
    // Replacing keyData frees the old layout, so the user's raw KeyData pointer is moved to the
    // new one to keep it from pointing at freed memory.
    current.keyData = std::move(layout);
    if (current.user)
        current.user->KeyData = current.keyData.get();
    return true;
}

} // namespace editor_session
