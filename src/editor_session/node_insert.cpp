// New lessons, exercises, drills and courses.
#include "editor_session/edit_commands.h"

#include "course_model/contents.h"
#include "editor_session/editor_session.h"
#include "editor_session/policy_modes.h"
#include "editor_session/page_changes.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/services.h"
#include "program_settings/program_settings.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QDir>
#include <QFileInfo>

namespace editor_session {

namespace {

// A bubbles game over the home row with every goal position 0.
const QString kNewDrillLine = QStringLiteral("EVENT=BUBBLES;180;asdfjkl;0;0;0;0;0;0;0;0;0;0;0;0");
// Fixed settings for a new drill: 120 goes into VDuration and 2 into VDurationRatio.
constexpr int kNewDrillSeconds = 120;
constexpr int kNewDrillWeight = 2;
constexpr int kNewExerciseMinutes = 5;
// A new lesson's VDuration; a new exercise instead gets its 5 through SetDuration.
constexpr int kNewLessonMinutes = 44;
// Passed as the third argument of CreateFromFile when the new course is read back.
constexpr int kCourseTime = 35;

// Gives the selected node's row, or -1 when the index is invalid; this row becomes the insertion
// row of the new sibling.
int rowOf(const QModelIndex& node) { return node.isValid() ? node.row() : -1; }

} // namespace

// Adds a sibling of the selected node at its row, or a new course when a course is selected, and
// returns the shown node or an invalid index.
QModelIndex EditCommands::FileNew1Execute()
{
    const QModelIndex node = session_.selectedNode;
    if (!node.isValid())
        return {};
    // The course is flagged as edited before creation runs, so a course creation that fails still
    // leaves the flag set.
    markCourseChanged(session_);
    switch (CourseTreeModel::kindOf(node)) {
    case nkCourse:
        return AddNewCourse1Click();
    case nkLesson:
        // A lesson's parent is its course node, and that course is dereferenced without a null
        // check, so a lesson node must belong to a course.
        return newLesson(*CourseTreeModel::courseOf(node.parent()), rowOf(node));
    case nkExercise:
        return newExercise(*CourseTreeModel::lessonOf(node.parent()), rowOf(node));
    case nkDrill:
        return newDrill(*CourseTreeModel::exerciseOf(node.parent()), rowOf(node));
    }
    return {};
}

// Appends a child at the end of the selected node: a lesson after the course's chapters, an
// exercise after the lesson's items, or a drill after the exercise's events. For example, an
// exercise with 3 drills gets its new drill at row 3.
QModelIndex EditCommands::FileNew2Execute()
{
    const QModelIndex node = session_.selectedNode;
    if (!node.isValid())
        return {};
    markCourseChanged(session_);
    switch (CourseTreeModel::kindOf(node)) {
    case nkCourse: {
        course_model::TContents& course = *CourseTreeModel::courseOf(node);
        return newLesson(course, int(course.Chapters.size()));
    }
    case nkLesson: {
        course_model::TChapter& lesson = *CourseTreeModel::lessonOf(node);
        return newExercise(lesson, lesson.ExerciseItems());
    }
    case nkExercise: {
        course_model::TExercise& exercise = *CourseTreeModel::exerciseOf(node);
        return newDrill(exercise, exercise.NumberOfEvents());
    }
    // A drill has no children, so the new drill is appended to the drill's own exercise instead.
    case nkDrill: {
        course_model::TExercise& exercise = *CourseTreeModel::exerciseOf(node.parent());
        return newDrill(exercise, exercise.NumberOfEvents());
    }
    }
    return {};
}

// Builds a lesson with default title, picture and length, ties it to the course's bookmark,
// inserts it at `row` and refreshes the course node.
QModelIndex EditCommands::newLesson(course_model::TContents& course, int row)
{
    auto lesson = std::make_unique<course_model::TChapter>();
    lesson->Title = QStringLiteral("My New Lesson");
    lesson->PictureFile = QStringLiteral("none");
    lesson->VDuration = kNewLessonMinutes;
    lesson->staticdurationsystem = course.staticDurationsystem;
    lesson->BookMark = &course.vBookMark;
    lesson->Parent = &course;
    // Set from the count before insertion, not from `row`: inserting at row 0 into a course with 3
    // lessons still gives ChapterNumber 3.
    lesson->ChapterNumber = int(course.Chapters.size());
    CourseTreeModel& tree = session_.tree();
    const QModelIndex node = tree.insertLesson(course, row, std::move(lesson));
    tree.UpdateTreeContents(tree.indexOf(&course));
    return shown(node);
}

QModelIndex EditCommands::newExercise(course_model::TChapter& lesson, int row)
{
    auto exercise = std::make_unique<course_model::TExercise>();
    exercise->ExerciseType = QStringLiteral("New Exercise");
    // Takes the duration system from the lesson's course when the lesson has one, else from the
    // lesson itself.
    exercise->staticdurationsystem = lesson.Parent ? lesson.Parent->staticDurationsystem : lesson.staticdurationsystem;
    exercise->SetDuration(kNewExerciseMinutes);
    exercise->BookMark = lesson.BookMark;
    // A lesson without a bookmark adds no exercise to any total.
    if (exercise->BookMark)
        exercise->BookMark->TotalExercises += 1;
    // Set from the lesson's count before insertion, so a lesson with 2 exercises gives the new one
    // a VID of 2.
    exercise->VID = lesson.ExerciseItems();
    exercise->Parent = &lesson;
    CourseTreeModel& tree = session_.tree();
    // The reference is taken before the move because only the owning pointer passes to the tree;
    // the object stays where it is, so `added` remains valid.
    course_model::TExercise& added = *exercise;
    tree.insertExercise(lesson, row, std::move(exercise));
    // The first drill goes in before the lesson shares out its minutes, so
    // that the new exercise is counted with its drill's length.
    newDrill(added, 0);
    tree.UpdateTreeLesson(tree.indexOf(&lesson));
    // The index is looked up again by object, because the drill insert and the lesson refresh both
    // ran after the exercise was placed.
    return shown(tree.indexOf(&added));
}

// Builds a drill from the fixed event line, with the exercise's key level, inserts it at `row` and
// refreshes the exercise node.
QModelIndex EditCommands::newDrill(course_model::TExercise& exercise, int row)
{
    auto drill = std::make_unique<course_model::TEventLoader>(kNewDrillLine);
    drill->VDuration = kNewDrillSeconds;
    drill->VDurationRatio = kNewDrillWeight;
    drill->KeyLevel = exercise.VKeyLevel;
    drill->Parent = &exercise;
    CourseTreeModel& tree = session_.tree();
    const QModelIndex node = tree.insertDrill(exercise, row, std::move(drill));
    tree.UpdateTreeExercise(tree.indexOf(&exercise));
    return shown(node);
}

// Writes a default course to a new random file name in the course folder, reads it back, gives
// ownership to ContList, and adds it to the tree.
QModelIndex EditCommands::AddNewCourse1Click()
{
    program_settings::TProgramSettings* program = session_.programSettings();
    if (!program)
        return {};
    // For example, a random value of 42 gives "zcrs42.cnt".
    const QString name = QStringLiteral("zcrs") + QString::number(platform::random().random(9999))
                         + QStringLiteral(".cnt");
    // The name is taken when any spelling of it is: the tutor on Windows
    // would read the two as one file.
    const QString path = platform::paths::resolve(QDir(program->CrsPath).filePath(name));
    if (QFileInfo::exists(path))
        return {};

    // A local object: it only serves to write the file and is gone when this method returns.
    course_model::TContents course;
    // Only the file is made from this object; the course the author works
    // with is read back from it. This one holds no progress of the user.
    course.vBookMark.SaveResults = false;
    course.Name = QStringLiteral("New course");
    course.Description = QStringLiteral("Enter here the course description");
    QString language;
    if (typing_data::TUser* user = session_.workspace().learner.user.get())
        language = user->GetGSettingSS(QStringLiteral("EditorLang"));
    // With no user, or an empty "EditorLang" setting, the course language is "eng".
    course.lang = language.isEmpty() ? QStringLiteral("eng") : language;
    const bool nexlan = nexlanMode(session_.workspace().settings);
    // previewKeyboardFile treats both "policy" and "all" as "use the user's layout".
    course.vKeyboardLayout = nexlan ? QStringLiteral("policy") : QStringLiteral("all");
    const int saved = course.SaveToFile(path);
    // Only a negative status counts as failure; zero and positive values are taken as written.
    if (saved < 0) {
        // Nothing was written, so nothing may be shown as if it had been.
        platform::dialogs().messageBox(QStringLiteral("The new course ") + QDir::toNativeSeparators(path)
                                           + QStringLiteral(" could not be saved (status ")
                                           + QString::number(saved) + QStringLiteral(")."),
                                       session_.applicationTitle(), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Error);
        return {};
    }

    int status = 0;
    std::unique_ptr<course_model::TContents> loaded =
        course_model::TContents::CreateFromFile(path, 0, kCourseTime, status, session_.learnerView());
    course_model::TContents& added = *loaded;
    // The reference taken before the move stays valid, because the course lives on the heap and
    // only its owning pointer goes into ContList.
    session_.ContList.push_back(std::move(loaded));
    const QModelIndex node = session_.tree().addCourse(added);
    shown(node);
    // Reuses the mode read before saving, so the message matches the layout the course was written
    // with.
    if (nexlan)
        platform::dialogs().messageBox(EditCommandTexts::nexlanNewCourse(), QStringLiteral("Korvala Nexlan"),
                                       platform::MsgButtons::Ok, platform::MsgIcon::Information);
    return node;
}

} // namespace editor_session
