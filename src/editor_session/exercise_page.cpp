/*
 * Builds the exercise page's display values from the session's current exercise and writes the
 * author's edits back to it. values() reads the exercise, its parent lesson and the current course
 * through the session and turns them into ready-made strings. Each change handler writes one field
 * and then calls markCourseChanged; the name and duration handlers also pass the exercise's tree
 * index. Every entry point returns early when the session has no current exercise.
 */
#include "editor_session/exercise_page.h"

#include "course_model/contents.h"
#include "editor_session/editor_session.h"
#include "editor_session/new_key_lines.h"
#include "editor_session/page_changes.h"
#include "platform/dialogs.h"
#include "platform/services.h"

namespace editor_session {

QString ExercisePage::tooFewExercises()
{
    // The \r separates the two sentences of the message.
    return QStringLiteral("Please add more exercises into this lesson before adjusting the exercise durations.\r"
                          "The sum of exercise durations need to match the actual duration of this lesson.");
}

ExercisePageValues ExercisePage::values() const
{
    ExercisePageValues v;
    const course_model::TExercise* exercise = session_.currentExercise;
    if (!exercise)
        return v;
    const course_model::TChapter* lesson = exercise->Parent;
    const QString base = session_.keyboardContext().materialBase;

    // previous stays null for the first exercise, or when the exercise is not in its lesson's
    // list. The loop starts at 1 because index 0 has no predecessor.
    const course_model::TExercise* previous = nullptr;
    if (lesson)
        for (size_t i = 1; i < lesson->Exercises.size(); ++i)
            if (lesson->Exercises[i].get() == exercise)
                previous = lesson->Exercises[i - 1].get();
    for (const QString& line : exercise->KeyLevelList) {
        // newKeyItems is called with one line at a time so that each item pairs with its own
        // inherited flag. Lines that give no item are skipped, which keeps newKeys and inherited
        // the same length.
        const QStringList items = newKeyItems({line}, base);
        if (items.isEmpty())
            continue;
        // A line counts as inherited only when the previous exercise holds exactly the same line.
        // For example, with lines A and B where the previous exercise has A, inherited becomes
        // {true, false} and only A's item gets the suffix.
        const bool inherited = previous && previous->KeyLevelList.contains(line);
        v.newKeys << items.first() + (inherited ? QStringLiteral(" [Inherited]") : QString());
        v.inherited.push_back(inherited);
    }
    v.newKeysCaption = session_.G_newkeys;
    v.name = exercise->ExerciseType;
    v.notes = exercise->Notes;
    v.duration = QString::number(exercise->VDuration);
    // Without a current course the duration counts as not static and stays editable.
    const bool isStatic = session_.currentCourse && session_.currentCourse->staticDurationsystem;
    v.durationEnabled = !isStatic;
    // For example, a 30-minute lesson gives "minutes of lesson duration 30 min."; an exercise
    // without a parent lesson shows 0.
    v.durationLabel = isStatic ? QStringLiteral("minutes")
                               : QStringLiteral("minutes of lesson duration ")
                                     + QString::number(lesson ? lesson->VDuration : 0) + QStringLiteral(" min.");
    const int count = exercise->NumberOfEvents();
    v.drillCount = QStringLiteral("Amount of drills in this exercise: ") + QString::number(count);
    const QString layout = base.toUpper();
    // For example, 2 inactive drills out of 10 with base "us" give "Note: 2 of 10 drills are not
    // active for current US layout".
    v.activity = exercise->nonactiveevents > 0
                     ? QStringLiteral("Note: ") + QString::number(exercise->nonactiveevents) + QStringLiteral(" of ")
                           + QString::number(count) + QStringLiteral(" drills are not active for current ") + layout
                           + QStringLiteral(" layout")
                     : QStringLiteral("All drills are supported by the current ") + layout
                           + QStringLiteral(" keyboard layout");
    return v;
}

bool ExercisePage::itemEditable(const ExercisePageValues& values, int row)
{
    // Negative rows and rows past the list are not editable, so a row that does not exist never
    // allows Edit or Remove.
    return row >= 0 && size_t(row) < values.inherited.size() && !values.inherited[size_t(row)];
}

void ExercisePage::ExerciseNameChange(const QString& text)
{
    if (!session_.currentExercise)
        return;
    session_.currentExercise->ExerciseType = text;
    // The tree index lets the exercise's node show the new name.
    markCourseChanged(session_, session_.tree().indexOf(session_.currentExercise));
}

void ExercisePage::ExerciseNotesChange(const QString& text)
{
    if (!session_.currentExercise || session_.currentExercise->Notes == text)
        return;
    session_.currentExercise->Notes = text;
    markCourseChanged(session_);
}

bool ExercisePage::ExerciseDurationChange(const QString& text)
{
    course_model::TExercise* exercise = session_.currentExercise;
    if (!exercise)
        return false;
    bool ok = false;
    // The text is parsed before anything is touched, so bad text leaves the exercise unchanged.
    const int minutes = parseWholeNumber(text, &ok);
    if (!ok)
        return false;
    exercise->SetDuration(minutes);
    markCourseChanged(session_, session_.tree().indexOf(exercise));
    // The parent lesson's nodes are refreshed after the exercise is marked, so the tree shows the
    // new durations.
    if (exercise->Parent)
        session_.tree().UpdateTreeLesson(session_.tree().indexOf(exercise->Parent));
    // The warning comes after the value is stored, so the call still returns true.
    if (!exercise->Parent || exercise->Parent->ExerciseItems() < 2)
        platform::dialogs().messageBox(tooFewExercises(), QStringLiteral("Error"), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Error);
    return true;
}

} // namespace editor_session
