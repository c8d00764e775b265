/*
 * Builds the text and the images of each kind of course-tree node from the course model, and maps
 * a drill's kind to its label and its image group.
 */
#include "editor_session/course_tree_format.h"

#include "course_model/contents.h"
#include "course_model/drill_kinds.h"
#include "settings/localize.h"

namespace editor_session {

namespace {

// The index of the localized text that starts a lesson's label, ahead of its number.
constexpr int kTextLesson = 124;

} // namespace

int drillImageForKindIndex(int kindIndex)
{
    // Kind indexes come from course_model::editorKindIndex; -1 and any index past 15 fall to
    // tiDrillOther.
    switch (kindIndex) {
    case 0:
    case 5: return tiDrillGroupA;
    case 1:
    case 2:
    case 3:
    case 4: return tiDrillGroupB;
    case 6:
    case 7: return tiDrillGroupC;
    case 8:
    case 9:
    case 10:
    case 11: return tiDrillGroupD;
    case 12:
    case 13: return tiDrillGroupE;
    case 14:
    case 15: return tiDrillGroupF;
    default: return tiDrillOther;
    }
}

QString drillKindLabel(const QString& kind)
{
    const int index = course_model::editorKindIndex(kind);
    if (index < 0)
        return QStringLiteral("Drill ") + kind;
    // The label is read as Latin-1 from the editor's drill-kind table at the kind's index.
    return QString::fromLatin1(course_model::editorDrillKinds()[size_t(index)].label);
}

NodeFormat FormatTreeNodeCourse(const course_model::TContents& course)
{
    // Only courses change their image while selected.
    return {course.Name, tiCourse, tiCourseSelected, tiNone};
}

NodeFormat FormatTreeNodeLesson(course_model::TChapter& lesson, const settings::TLocalize& texts)
{
    // Reading the practice time may recompute the exercises' durations. For example, lesson 3
    // titled "Home row" with 20 minutes shows the lesson text, then "3 Home row (20 min.)".
    const QString text = texts.T(kTextLesson) + QString::number(lesson.ChapterNumber) + u' '
                         + lesson.Title + QStringLiteral(" (") + QString::number(lesson.Getpractisetime())
                         + QStringLiteral(" min.)");
    return {text, tiLesson, tiLesson, tiNone};
}

NodeFormat FormatTreeNodeExercise(const course_model::TExercise& exercise)
{
    // One multi-argument arg(): a title holding "%1" must not be expanded.
    const QString text = QStringLiteral("%1.%2 %3 (%4 min.)")
                             .arg(QString::number(exercise.GetChapterNumber()), QString::number(exercise.VID),
                                  exercise.ExerciseType, QString::number(exercise.VDuration));
    return {text, tiExercise, tiExercise, tiNone};
}

NodeFormat FormatTreeNodeEvent(const course_model::TEventLoader& drill)
{
    // Integer division, as the stored seconds are shown in whole minutes.
    const QString text = QStringLiteral("%1.%2.%3 %4 (%5 min.)")
                             .arg(QString::number(drill.GetChapterNumber()), QString::number(drill.GetExerciseNumber()),
                                  QString::number(drill.EventNumber), drillKindLabel(drill.EventType),
                                  QString::number(drill.VDuration / 60));
    const int image = drillImageForKindIndex(course_model::editorKindIndex(drill.EventType));
    // Only inactive drills get a state image, and the drill image stays the same while the node is
    // selected.
    return {text, image, image, drill.nonactive ? int(tiInactive) : int(tiNone)};
}

} // namespace editor_session
