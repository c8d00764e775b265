// The course tree's node texts, images and states, and the renumbering after changes.
#include "editor/course_tree_model.h"
#include "editor_fixture.h"

#include "course_model/contents.h"
#include "course_model/drill_kinds.h"

#include <QBrush>
#include <gtest/gtest.h>

namespace {

using course_model::KeyboardContext;
using course_model::TChapter;
using course_model::TContents;
using course_model::TEventLoader;
using course_model::TExercise;
using editor::CourseTreeModel;

// Language text 124 is "Lesson " in the sample installation's texts.
class CourseTree : public ::testing::Test {
protected:
    // The constructor body runs after every member is built, so scoped already refers to texts
    // here; loading them now fills the labels before any test body asks the tree for node texts.
    CourseTree()
    {
        texts.setFolder(editortest::sampleInstallation());
        texts.LoadAuto();
    }

    // A course in memory: lessons of exercises of drills, each drill a
    // (kind, seconds) pair, in the dynamic duration system.
    struct DrillShape {
        QString kind;
        int seconds;
        // Defaults to the active layout key; a drill given "EVENT_NONE" instead comes out
        // inactive, as the last drill of DrillNodesOfEveryKind shows.
        QString layoutKey = "EVENT";
    };
    // Appends a lesson owned by course.Chapters and numbers it by its position, counting from 1.
    // The returned reference stays valid when the vector grows, because only the unique_ptr moves,
    // not the chapter.
    TChapter& addLesson(const QString& title, int minutes)
    {
        auto lesson = std::make_unique<TChapter>();
        lesson->Title = title;
        lesson->VDuration = minutes;
        lesson->Parent = &course;
        lesson->ChapterNumber = int(course.Chapters.size()) + 1;
        course.Chapters.push_back(std::move(lesson));
        return *course.Chapters.back();
    }
    // Builds each drill from a line of the form "<layoutKey>=<kind>;1;abc" with the fixture's
    // keyboard. VID counts exercises from 1 by their position in the lesson, and the exercise's
    // own minutes are set after its drills.
    TExercise& addExercise(TChapter& lesson, const QString& title, int minutes, const QList<DrillShape>& drills)
    {
        auto exercise = std::make_unique<TExercise>();
        exercise->ExerciseType = title;
        exercise->Parent = &lesson;
        exercise->VID = int(lesson.Exercises.size()) + 1;
        for (const DrillShape& d : drills) {
            TEventLoader& drill = exercise->addDrill(d.layoutKey + '=' + d.kind + ";1;abc", keyboard);
            drill.VDuration = d.seconds;
            // Integer division gives whole minutes: 150 s gives 2, which is the "(2 min.)" in the
            // node texts, and 59 s gives 0.
            drill.VDurationRatio = d.seconds / 60;
        }
        exercise->VDuration = minutes;
        lesson.Exercises.push_back(std::move(exercise));
        return *lesson.Exercises.back();
    }

    editortest::Environment env;   // message boxes (an exercise of 29 drills warns) are scripted
    settings::TLocalize texts;
    settings::ScopedLocalize scoped{&texts};
    // Passed to every addDrill call, so all drills are parsed against the same layout.
    KeyboardContext keyboard{"qwerty", "00000409", ""};
    TContents course;
    CourseTreeModel tree;
};

TEST_F(CourseTree, DrillNodesOfEveryKind)
{
    // Image by the kind's position in the "Type of Drill" list.
    const int imageOfIndex[26] = {5, 4, 4, 4, 4, 5, 8, 8, 14, 14, 14, 14, 10, 10, 12, 12, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    // The image table has one entry per offered kind, so the count is checked before the table is
    // indexed.
    const auto kinds = course_model::editorDrillKinds();
    ASSERT_EQ(kinds.size(), 26u);
    course.Name = "Kinds";
    // An earlier lesson and an earlier exercise put the tested exercise at lesson 2, exercise 2,
    // which gives every drill text its "2.2." prefix.
    addLesson("First", 10);
    TChapter& lesson = addLesson("Second", 30);
    addExercise(lesson, "Warm-up", 5, {{"MESSAGE", 60}});
    QList<DrillShape> drills;
    for (const auto& kind : kinds)
        drills << DrillShape{QString::fromLatin1(kind.kind), 150};
    // These three drills cover a kind below one minute, a kind the editor does not offer, and a
    // drill made inactive by its layout key.
    drills << DrillShape{"PIPEGAME", 59} << DrillShape{"MadeUp", 600} << DrillShape{"KEY2", 120, "EVENT_NONE"};
    addExercise(lesson, "All kinds", 25, drills);

    QStandardItem* courseNode = tree.addCourse(course);
    // The course node's child 1 is the second lesson, and that lesson's child 1 is the "All kinds"
    // exercise.
    QStandardItem* exerciseNode = courseNode->child(1)->child(1);
    // There are 26 offered kinds plus the three extra drills.
    ASSERT_EQ(exerciseNode->rowCount(), 29);
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].kind);
        QStandardItem* node = exerciseNode->child(int(i));
        EXPECT_EQ(node->text(), QString("2.2.%1 %2 (2 min.)").arg(i + 1).arg(QString::fromLatin1(kinds[i].label)));
        EXPECT_EQ(node->data(CourseTreeModel::ImageRole).toInt(), imageOfIndex[i]);
        EXPECT_EQ(node->data(CourseTreeModel::SelectedImageRole).toInt(), imageOfIndex[i]);
        EXPECT_EQ(node->data(CourseTreeModel::StateImageRole).toInt(), editor::tiNone);
        // Active drills set no foreground brush and so keep the view's default colour.
        EXPECT_FALSE(node->data(Qt::ForegroundRole).isValid());
    }
    // Kinds the editor does not offer: "Drill " + the kind word, the default image.
    EXPECT_EQ(exerciseNode->child(26)->text(), "2.2.27 Drill PIPEGAME (0 min.)");
    EXPECT_EQ(exerciseNode->child(26)->data(CourseTreeModel::ImageRole).toInt(), 3);
    // The unknown kind word is shown in capitals, and 600 s gives 10 minutes.
    EXPECT_EQ(exerciseNode->child(27)->text(), "2.2.28 Drill MADEUP (10 min.)");
    // An inactive drill carries state image 5 and is drawn grey.
    QStandardItem* inactive = exerciseNode->child(28);
    EXPECT_EQ(inactive->data(CourseTreeModel::StateImageRole).toInt(), 5);
    EXPECT_EQ(inactive->data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    // Building the tree counts the one drill with "EVENT_NONE" in the exercise's nonactiveevents.
    EXPECT_EQ(lesson.Exercises[1]->nonactiveevents, 1);
    EXPECT_EQ(lesson.Exercises[1]->EventLoaders[0]->Parent, lesson.Exercises[1].get());
}

// The "%1" and "%2" in the titles check that names are inserted as they stand and not read as
// placeholders for arg().
TEST_F(CourseTree, CourseLessonAndExerciseNodes)
{
    course.Name = "My %1 course";
    TChapter& lesson = addLesson("Home row %2", 45);
    addExercise(lesson, "Keys %1 f and j", 12, {{"KEY2", 120}});

    QStandardItem* courseNode = tree.addCourse(course);
    // The course node shows only the name, with no number and no minutes.
    EXPECT_EQ(courseNode->text(), "My %1 course");
    EXPECT_EQ(courseNode->data(CourseTreeModel::ImageRole).toInt(), 13);
    EXPECT_EQ(courseNode->data(CourseTreeModel::SelectedImageRole).toInt(), 0);
    EXPECT_EQ(CourseTreeModel::kindOf(courseNode), editor::nkCourse);
    EXPECT_EQ(CourseTreeModel::courseOf(courseNode), &course);

    QStandardItem* lessonNode = courseNode->child(0);
    // Text 124, then the lesson's ChapterNumber, its title and its minutes in brackets.
    EXPECT_EQ(lessonNode->text(), "Lesson 1 Home row %2 (45 min.)");
    EXPECT_EQ(lessonNode->data(CourseTreeModel::ImageRole).toInt(), 1);
    EXPECT_EQ(CourseTreeModel::lessonOf(lessonNode), &lesson);
    // exerciseOf gives null on a node above exercise level.
    EXPECT_EQ(CourseTreeModel::exerciseOf(lessonNode), nullptr);

    QStandardItem* exerciseNode = lessonNode->child(0);
    EXPECT_EQ(exerciseNode->text(), "1.1 Keys %1 f and j (12 min.)");
    EXPECT_EQ(exerciseNode->data(CourseTreeModel::ImageRole).toInt(), 2);
    // Walks up from a drill node, two levels below the exercise's lesson, back to the course node.
    EXPECT_EQ(CourseTreeModel::courseNodeOf(exerciseNode->child(0)), courseNode);
}

// Exercises take their share of the lesson's minutes; drills theirs of the
// exercise's minutes; halves round to the even neighbour.
TEST_F(CourseTree, RenumberingScalesWithHalvesToEven)
{
    struct Case {
        const char* name;
        int lessonMinutes;
        QList<int> exerciseMinutes;
        QList<int> expectedMinutes;
    };
    // Lesson case one, worked through: 10 minutes split 1:1:2 out of 4 gives 2.5, 2.5 and 5. The
    // halves go to the even 2, so the total is 9 and not 10. The {0, 0} case has no share to scale
    // by, and both exercises stay at 0.
    const Case lessons[] = {
        {"2.5 and 2.5 go down, 5 stays", 10, {1, 1, 2}, {2, 2, 5}},
        {"1.5 goes up, 4.5 goes down", 6, {1, 3}, {2, 4}},
        {"3.5 goes up", 7, {1, 1}, {4, 4}},
        {"no minutes at all", 10, {0, 0}, {0, 0}},
        {"thirds", 10, {1, 1, 1}, {3, 3, 3}},
    };
    for (const Case& c : lessons) {
        SCOPED_TRACE(c.name);
        course.Chapters.clear();
        tree.clear();
        TChapter& lesson = addLesson("L", c.lessonMinutes);
        for (int minutes : c.exerciseMinutes)
            addExercise(lesson, "E", minutes, {{"KEY2", 60}});
        // Shuffled numbers, as after an insertion.
        lesson.Exercises.front()->VID = 7;
        QStandardItem* lessonNode = tree.addCourse(course)->child(0);
        tree.UpdateTreeLesson(lessonNode);
        QList<int> minutes;
        for (size_t i = 0; i < lesson.Exercises.size(); ++i) {
            minutes << lesson.Exercises[i]->VDuration;
            EXPECT_EQ(lesson.Exercises[i]->VID, int(i) + 1);
            EXPECT_EQ(lessonNode->child(int(i))->text(),
                      QString("1.%1 E (%2 min.)").arg(i + 1).arg(lesson.Exercises[i]->VDuration));
        }
        EXPECT_EQ(minutes, c.expectedMinutes);
    }

    // Here lessonMinutes is the exercise's minutes and exerciseMinutes holds its drills' minutes.
    // For example, 5 minutes split 1:3 gives 1.25 and 3.75, which round to 1 and 4.
    const Case exercises[] = {
        {"2.5 and 2.5 go down", 5, {2, 2}, {2, 2}},
        {"1.5 goes up", 3, {1, 1}, {2, 2}},
        {"1.25 and 3.75", 5, {1, 3}, {1, 4}},
        {"a drill without minutes keeps them", 4, {0, 2}, {0, 4}},
    };
    for (const Case& c : exercises) {
        SCOPED_TRACE(c.name);
        course.Chapters.clear();
        tree.clear();
        TChapter& lesson = addLesson("L", 30);
        QList<DrillShape> drills;
        for (int minutes : c.exerciseMinutes)
            drills << DrillShape{"WORD2", minutes * 60};
        TExercise& exercise = addExercise(lesson, "E", c.lessonMinutes, drills);
        // A wrong number on the last drill shows that UpdateTreeExercise renumbers the drills as
        // well.
        exercise.EventLoaders.back()->EventNumber = 9;
        QStandardItem* exerciseNode = tree.addCourse(course)->child(0)->child(0);
        tree.UpdateTreeExercise(exerciseNode);
        QList<int> minutes;
        for (size_t i = 0; i < exercise.EventLoaders.size(); ++i) {
            const TEventLoader& drill = *exercise.EventLoaders[i];
            minutes << drill.VDuration / 60;
            // Scaled durations come back as whole minutes held in seconds.
            EXPECT_EQ(drill.VDuration % 60, 0);
            // A drill left at zero minutes is skipped here, because its ratio is not checked.
            if (drill.VDuration > 0) {
                EXPECT_EQ(drill.VDurationRatio, drill.VDuration / 60);
            }
            EXPECT_EQ(drill.EventNumber, int(i) + 1);
            EXPECT_EQ(exerciseNode->child(int(i))->text(),
                      QString("1.1.%1 Word Drill (%2 min.)").arg(i + 1).arg(drill.VDuration / 60));
        }
        EXPECT_EQ(minutes, c.expectedMinutes);
    }
}

TEST_F(CourseTree, LessonNumbersReachEveryNodeBelow)
{
    TChapter& first = addLesson("A", 10);
    addExercise(first, "E", 10, {{"KEY2", 600}});
    TChapter& second = addLesson("B", 10);
    addExercise(second, "F", 10, {{"KEY2", 600}});
    QStandardItem* courseNode = tree.addCourse(course);
    // The lessons changed places in the course, as a move or insertion would leave them.
    std::swap(course.Chapters[0], course.Chapters[1]);
    QList<QStandardItem*> row = courseNode->takeRow(1);
    courseNode->insertRow(0, row);
    // Renumbering from the course node rewrites ChapterNumber and the prefix of every lesson,
    // exercise and drill text below it.
    tree.UpdateTreeContents(courseNode);
    EXPECT_EQ(second.ChapterNumber, 1);
    EXPECT_EQ(first.ChapterNumber, 2);
    EXPECT_EQ(courseNode->child(0)->text(), "Lesson 1 B (10 min.)");
    EXPECT_EQ(courseNode->child(0)->child(0)->text(), "1.1 F (10 min.)");
    // The "Key Drill " label ends in a space, which gives the double space before the minutes.
    EXPECT_EQ(courseNode->child(0)->child(0)->child(0)->text(), "1.1.1 Key Drill  (10 min.)");
    EXPECT_EQ(courseNode->child(1)->child(0)->child(0)->text(), "2.1.1 Key Drill  (10 min.)");
}

} // namespace
