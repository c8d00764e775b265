/*
 * Builds the lesson page values from the session's current lesson and course, and writes the
 * author's name and duration edits back to the lesson. Both handlers do nothing without a current
 * lesson, and each accepted edit marks the course as changed.
 */
#include "editor_session/lesson_page.h"

#include "course_model/contents.h"
#include "editor_session/editor_session.h"
#include "editor_session/new_key_lines.h"
#include "editor_session/page_changes.h"
#include "platform/dialogs.h"
#include "platform/services.h"

namespace editor_session {

QString LessonPage::conversionError(const QString& text)
{
    return QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value");
}

LessonPageValues LessonPage::values() const
{
    LessonPageValues v;
    const course_model::TChapter* lesson = session_.currentLesson;
    if (!lesson)
        return v;
    v.newKeys = newKeyItems(lesson->KeyLevelDataList, session_.keyboardContext().materialBase);
    // When no key line gives an item, two explanatory lines take their place, so the list is never
    // empty.
    if (v.newKeys.isEmpty())
        v.newKeys = QStringList{QStringLiteral("This lesson does have any introduced keys yet."),
                                QStringLiteral("Please add an exercise in order to define the keys.")};
    v.name = lesson->Title;
    v.duration = QString::number(lesson->VDuration);
    const course_model::TContents* course = session_.currentCourse;
    const bool isStatic = course && course->staticDurationsystem;
    v.durationEnabled = !isStatic;
    // For example, a practise time of 120 gives "minutes of 120 min."; without a course, 0 is
    // shown.
    v.durationLabel = isStatic ? QStringLiteral("minutes")
                               : QStringLiteral("minutes of ") + QString::number(course ? course->PractiseTime : 0)
                                     + QStringLiteral(" min.");
    v.exerciseCount = QStringLiteral("Amount of Exercises: ") + QString::number(lesson->ExerciseItems());
    return v;
}

void LessonPage::LessonNameChange(const QString& text)
{
    if (!session_.currentLesson)
        return;
    session_.currentLesson->Title = text;
    // The tree index lets the lesson's node show the new title.
    markCourseChanged(session_, session_.tree().indexOf(session_.currentLesson));
}

bool LessonPage::LessonDurationChange(const QString& text)
{
    course_model::TChapter* lesson = session_.currentLesson;
    if (!lesson)
        return false;
    bool ok = false;
    // The text is parsed before anything changes, so refused text leaves VDuration as it was.
    const int minutes = parseWholeNumber(text, &ok);
    if (!ok) {
        platform::dialogs().messageBox(conversionError(text), QStringLiteral("Error"), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Error);
        return false;
    }
    lesson->VDuration = minutes;
    // No tree index is passed here; the refresh below updates the lesson's nodes instead.
    markCourseChanged(session_);
    // The lesson's exercises share its minutes; their nodes show them.
    session_.tree().UpdateTreeLesson(session_.tree().indexOf(lesson));
    return true;
}

} // namespace editor_session
