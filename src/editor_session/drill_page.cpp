/*
 * Reads and writes the drill fields that every kind shares: layout, duration, cursor flag, goals
 * and objective. Each handler acts on the session's current drill and does nothing when there is
 * none. Layout and duration edits go through drillChanged, which marks the course changed and
 * renumbers the drill's exercise so the tree texts follow. Cursor, goal and objective edits only
 * mark the course changed.
 */
#include "editor_session/drill_page.h"

#include "course_model/contents.h"
#include "course_model/drill_kinds.h"
#include "editor_session/editor_session.h"
#include "editor_session/page_changes.h"

namespace editor_session {

DrillPageValues DrillPage::values() const
{
    DrillPageValues v;
    for (const course_model::LayoutKey& key : course_model::editorLayoutKeys())
        v.layouts << QString::fromLatin1(key.label);
    for (const course_model::DrillKind& kind : course_model::editorDrillKinds())
        v.kinds << QString::fromLatin1(kind.label);
    v.objectives = session_.drillObjectives;
    const course_model::TEventLoader* drill = session_.currentDrill;
    // Without a current drill the lists are still filled, but layoutIndex and kindIndex stay -1.
    if (!drill)
        return v;

    const auto keys = course_model::editorLayoutKeys();
    // Layout keys match without regard to case; if several match, the last one wins.
    for (size_t i = 0; i < keys.size(); ++i)
        if (drill->eventKeyboard.compare(QLatin1String(keys[i].key), Qt::CaseInsensitive) == 0)
            v.layoutIndex = int(i);
    v.kindIndex = course_model::editorKindIndex(drill->EventType);
    // VDuration is in seconds and the division truncates: 150 seconds show as 2 minutes.
    v.durationMinutes = drill->VDuration / 60;
    const course_model::TContents* course = session_.currentCourse;
    const course_model::TExercise* exercise = drill->Parent;
    // With static durations the label shows the course's margin; otherwise it shows the parent
    // exercise's duration, or 0 without a parent.
    v.durationLabel = course && course->staticDurationsystem
                          ? QStringLiteral("minutes (+0..") + QString::number(course->EventDurationMargin)
                                + QStringLiteral(" min.)")
                          : QStringLiteral("minutes of exercise duration ")
                                + QString::number(exercise ? exercise->VDuration : 0) + QStringLiteral(" min.");
    v.cursor = drill->field(4).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;

    // The goals at positions 10 to 14 are read only when the line has at least 15 fields; a
    // shorter line shows "0" for each.
    const bool hasGoals = drill->RowList.size() >= kObjective;
    for (int position = kAccuracy; position < kObjective; ++position)
        v.goals << (hasGoals ? drill->field(position) : QStringLiteral("0"));
    // Position 15 comes from the file: anything but a listed index shows "n/a".
    bool ok = false;
    const int objective = drill->field(kObjective).trimmed().toInt(&ok);
    // A number outside the objectives list falls back to 0: "7" with five objectives shows entry
    // 0.
    v.objectiveIndex = ok && objective >= 0 && objective < v.objectives.size() ? objective : 0;
    return v;
}

void DrillPage::DrillLayoutChange(int index)
{
    course_model::TEventLoader* drill = session_.currentDrill;
    const auto keys = course_model::editorLayoutKeys();
    // A negative index or one past the layout list is ignored.
    if (!drill || index < 0 || size_t(index) >= keys.size())
        return;
    const QString key = QString::fromLatin1(keys[size_t(index)].key);
    const bool inactive = !course_model::isDrillActive(key, session_.keyboardContext());
    // An inactive drill keeps its minutes in position 2; without them the
    // line would be written with whatever position 2 held when it was read.
    if (inactive)
        drill->setField(2, QString::number(drill->writtenMinutes()));
    drill->eventKeyboard = key;
    drill->nonactive = inactive;
    drillChanged();
}

bool DrillPage::DrillDurationChange(const QString& text)
{
    course_model::TEventLoader* drill = session_.currentDrill;
    if (!drill)
        return false;
    bool ok = false;
    const int minutes = parseWholeNumber(text, &ok);
    if (!ok || minutes < 0)
        return false;
    // Both fields take the new value: "3" stores 180 seconds and a ratio of 3.
    drill->VDuration = minutes * 60;
    drill->VDurationRatio = minutes;
    // An inactive drill's position 2 keeps the same minutes, as in DrillLayoutChange.
    if (drill->nonactive)
        drill->setField(2, QString::number(minutes));
    // With static durations the parent exercise gets SetDuration(0) before drillChanged renumbers
    // it.
    if (drill->Parent && session_.currentCourse && session_.currentCourse->staticDurationsystem)
        drill->Parent->SetDuration(0);
    drillChanged();
    return true;
}

void DrillPage::DrillCursorClick(bool checked)
{
    if (!session_.currentDrill)
        return;
    session_.currentDrill->setField(4, checked ? QStringLiteral("true") : QStringLiteral("false"));
    // No node is passed, so the course is marked changed but no tree node is reported.
    markCourseChanged(session_);
}

void DrillPage::ensureGoalFields()
{
    course_model::TEventLoader* drill = session_.currentDrill;
    // Pads the field list with "0" up to 16 fields; a list that already has 16 or more is left as
    // it is. The callers check that there is a current drill.
    for (int position = int(drill->RowList.size()); position < kGoalFields; ++position)
        drill->setField(position, QStringLiteral("0"));
}

void DrillPage::GoalsUpdated(int position, const QString& text)
{
    if (!session_.currentDrill || position < kAccuracy || position >= kObjective)
        return;
    ensureGoalFields();
    session_.currentDrill->setField(position, text);
    markCourseChanged(session_);
}

void DrillPage::objectComboClick(int index)
{
    if (!session_.currentDrill || index < 0)
        return;
    ensureGoalFields();
    // The chosen entry's index is stored as text at position 15, which values() reads back.
    session_.currentDrill->setField(kObjective, QString::number(index));
    markCourseChanged(session_);
}

void DrillPage::drillChanged()
{
    CourseTreeModel& tree = session_.tree();
    course_model::TEventLoader* drill = session_.currentDrill;
    // Expects a current drill; both of its callers return earlier without one.
    markCourseChanged(session_, tree.indexOf(drill));
    // Renumbering the exercise reports every node whose text shows the new numbers and durations.
    if (drill->Parent)
        tree.UpdateTreeExercise(tree.indexOf(drill->Parent));
}

} // namespace editor_session
