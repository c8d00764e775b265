// The course tree's node texts, images and states, the renumbering after
// changes and the structure edits, and what views hear of each.
#include "editor_session/course_tree_model.h"
#include "editor_session/editor_fixture.h"

#include "course_model/contents.h"
#include "course_model/drill_kinds.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using course_model::KeyboardContext;
using course_model::TChapter;
using course_model::TContents;
using course_model::TEventLoader;
using course_model::TExercise;
using editor_session::CourseTreeModel;

// Language text 124 is "Lesson " in the sample installation's texts.
class CourseTree : public ::testing::Test {
protected:
    // Texts come from the sample installation, so lesson nodes get its "Lesson " prefix.
    CourseTree()
    {
        texts.setFolder(editortest::sampleInstallation());
        texts.LoadAuto();
    }

    // A course in memory: lessons of exercises of drills, each drill a
    // (kind, seconds) pair, in the dynamic duration system.
    struct DrillShape {
        // The kind word that follows "=" in the drill's event line, for example "KEY2".
        QString kind;
        // Drill length in seconds; addExercise derives the whole-minute ratio from it.
        int seconds;
        // The key before "=". "EVENT_NONE" makes an inactive drill, which the tree shows with
        // state image 5.
        QString layoutKey = "EVENT";
    };
    // Appends a lesson with its Parent set and a 1-based ChapterNumber equal to its position, as a
    // loaded course would have; the third lesson added gets 3.
    TChapter& addLesson(const QString& title, int minutes)
    {
        auto lesson = std::make_unique<TChapter>();
        lesson->Title = title;
        lesson->VDuration = minutes;
        lesson->Parent = &course;
        lesson->ChapterNumber = int(course.Chapters.size()) + 1;
        course.Chapters.push_back(std::move(lesson));
        // The reference stays valid when more lessons are added, because the list holds
        // unique_ptrs and moving them does not move the lesson.
        return *course.Chapters.back();
    }
    // Appends an exercise with VID equal to its 1-based position and one drill per shape, then
    // sets the exercise's minutes.
    TExercise& addExercise(TChapter& lesson, const QString& title, int minutes, const QList<DrillShape>& drills)
    {
        auto exercise = std::make_unique<TExercise>();
        exercise->ExerciseType = title;
        exercise->Parent = &lesson;
        exercise->VID = int(lesson.Exercises.size()) + 1;
        for (const DrillShape& d : drills) {
            // Each event line reads "<key>=<kind>;1;abc", for example "EVENT=KEY2;1;abc", and is
            // parsed with the fixture's keyboard.
            TEventLoader& drill = exercise->addDrill(d.layoutKey + '=' + d.kind + ";1;abc", keyboard);
            drill.VDuration = d.seconds;
            // Integer division: 150 seconds gives a ratio of 2, and 59 seconds gives 0.
            drill.VDurationRatio = d.seconds / 60;
        }
        exercise->VDuration = minutes;
        lesson.Exercises.push_back(std::move(exercise));
        return *lesson.Exercises.back();
    }

    editortest::Environment env;   // message boxes (an exercise of 29 drills warns) are scripted
    settings::TLocalize texts;
    KeyboardContext keyboard{"qwerty", "00000409", ""};
    // The node's child in the given row; invalid when there is none.
    QModelIndex child(const QModelIndex& node, int row) const { return tree.index(row, 0, node); }
    // A node's display text, the default role.
    static QString text(const QModelIndex& node) { return node.data().toString(); }
    // Reads a role as an int, for the image, state image and kind roles.
    static int role(const QModelIndex& node, int role) { return node.data(role).toInt(); }

    // course is declared after texts and before tree. The model, which is handed texts and keeps
    // pointers to the course's objects, is therefore built after both and destroyed before them.
    TContents course;
    CourseTreeModel tree{texts};
};

// Every node reported by dataChanged signals, as "row/row/..." paths from the top.
QStringList changedNodes(const QSignalSpy& spy)
{
    QStringList nodes;
    for (const QList<QVariant>& signal : spy) {
        // Each dataChanged signal carries a top-left and a bottom-right index. The test requires
        // both to share a parent, so the span can be expanded row by row.
        const QModelIndex first = signal[0].toModelIndex();
        const QModelIndex last = signal[1].toModelIndex();
        EXPECT_EQ(first.parent(), last.parent());
        // Rows 0 to 2 under exercise 0/0/0, for example, give the paths 0/0/0/0, 0/0/0/1 and
        // 0/0/0/2.
        for (int row = first.row(); row <= last.row(); ++row) {
            QString path = QString::number(row);
            // Climbs the parents, putting each one's row in front of the path. The loop ends at
            // the invisible root, whose index is invalid.
            for (QModelIndex up = first.parent(); up.isValid(); up = up.parent())
                path.prepend(QString::number(up.row()) + u'/');
            nodes << path;
        }
    }
    // Sorting and removing duplicates make the result independent of signal order and of a node
    // being reported twice.
    nodes.sort();
    nodes.removeDuplicates();
    return nodes;
}

TEST_F(CourseTree, DrillNodesOfEveryKind)
{
    // Image by the kind's position in the "Type of Drill" list.
    const int imageOfIndex[26] = {5, 4, 4, 4, 4, 5, 8, 8, 14, 14, 14, 14, 10, 10, 12, 12, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    const auto kinds = course_model::editorDrillKinds();
    // The image table and the loop below both rely on exactly 26 kinds being offered.
    ASSERT_EQ(kinds.size(), 26u);
    course.Name = "Kinds";
    // The first lesson stays empty, so the drills sit in the second lesson's second exercise and
    // are numbered 2.2.n.
    addLesson("First", 10);
    TChapter& lesson = addLesson("Second", 30);
    addExercise(lesson, "Warm-up", 5, {{"MESSAGE", 60}});
    QList<DrillShape> drills;
    for (const auto& kind : kinds)
        drills << DrillShape{QString::fromLatin1(kind.kind), 150};
    // Three extra drills follow: a kind the editor does not offer at 59 seconds, shown as 0
    // minutes; a made-up kind at 600 seconds, shown as 10; and an inactive KEY2.
    drills << DrillShape{"PIPEGAME", 59} << DrillShape{"MadeUp", 600} << DrillShape{"KEY2", 120, "EVENT_NONE"};
    addExercise(lesson, "All kinds", 25, drills);

    const QModelIndex courseNode = tree.addCourse(course);
    // Row 1 under the course is the second lesson, and row 1 under that is "All kinds".
    const QModelIndex exerciseNode = child(child(courseNode, 1), 1);
    // 26 offered kinds plus the 3 extra drills.
    ASSERT_EQ(tree.rowCount(exerciseNode), 29);
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].kind);
        const QModelIndex node = child(exerciseNode, int(i));
        // The text format is "<lesson>.<exercise>.<drill> <label> (<minutes> min.)", with the
        // drill number 1-based.
        EXPECT_EQ(text(node), QString("2.2.%1 %2 (2 min.)").arg(i + 1).arg(QString::fromLatin1(kinds[i].label)));
        EXPECT_EQ(role(node, CourseTreeModel::ImageRole), imageOfIndex[i]);
        EXPECT_EQ(role(node, CourseTreeModel::SelectedImageRole), imageOfIndex[i]);
        EXPECT_EQ(role(node, CourseTreeModel::StateImageRole), editor_session::tiNone);
        EXPECT_EQ(tree.rowCount(node), 0);
        // Drills are leaves and tell views so through the flags, so no expand arrow is drawn.
        EXPECT_TRUE(tree.flags(node) & Qt::ItemNeverHasChildren);
    }
    // Kinds the editor does not offer: "Drill " + the kind word, the default image.
    EXPECT_EQ(text(child(exerciseNode, 26)), "2.2.27 Drill PIPEGAME (0 min.)");
    EXPECT_EQ(role(child(exerciseNode, 26), CourseTreeModel::ImageRole), 3);
    // The made-up kind word appears in capitals in the node text.
    EXPECT_EQ(text(child(exerciseNode, 27)), "2.2.28 Drill MADEUP (10 min.)");
    // An inactive drill carries state image 5, which the window draws grey.
    EXPECT_EQ(role(child(exerciseNode, 28), CourseTreeModel::StateImageRole), 5);
    // Row 29 lies past the last drill and gives an invalid index.
    EXPECT_FALSE(child(exerciseNode, 29).isValid());
    // Adding the course to the tree counted the one inactive drill into its exercise.
    EXPECT_EQ(lesson.Exercises[1]->nonactiveevents, 1);
    EXPECT_EQ(lesson.Exercises[1]->EventLoaders[0]->Parent, lesson.Exercises[1].get());
}

TEST_F(CourseTree, CourseLessonAndExerciseNodes)
{
    // "%1" and "%2" in the titles are shown as they stand, so a title is never used as a format
    // string.
    course.Name = "My %1 course";
    TChapter& lesson = addLesson("Home row %2", 45);
    addExercise(lesson, "Keys %1 f and j", 12, {{"KEY2", 120}});

    const QModelIndex courseNode = tree.addCourse(course);
    EXPECT_EQ(text(courseNode), "My %1 course");
    EXPECT_EQ(role(courseNode, CourseTreeModel::ImageRole), 13);
    // The course node's selected image differs from its plain image.
    EXPECT_EQ(role(courseNode, CourseTreeModel::SelectedImageRole), 0);
    EXPECT_EQ(role(courseNode, CourseTreeModel::KindRole), editor_session::nkCourse);
    EXPECT_EQ(CourseTreeModel::kindOf(courseNode), editor_session::nkCourse);
    EXPECT_EQ(CourseTreeModel::courseOf(courseNode), &course);
    // ObjectRole carries the object's address as a quintptr.
    EXPECT_EQ(courseNode.data(CourseTreeModel::ObjectRole).value<quintptr>(), reinterpret_cast<quintptr>(&course));
    EXPECT_FALSE(courseNode.parent().isValid());

    const QModelIndex lessonNode = child(courseNode, 0);
    EXPECT_EQ(text(lessonNode), "Lesson 1 Home row %2 (45 min.)");
    EXPECT_EQ(role(lessonNode, CourseTreeModel::ImageRole), 1);
    EXPECT_EQ(CourseTreeModel::kindOf(lessonNode), editor_session::nkLesson);
    EXPECT_EQ(CourseTreeModel::lessonOf(lessonNode), &lesson);
    // The typed getters give nullptr for a node of another kind.
    EXPECT_EQ(CourseTreeModel::exerciseOf(lessonNode), nullptr);
    EXPECT_EQ(CourseTreeModel::courseOf(lessonNode), nullptr);
    EXPECT_EQ(lessonNode.parent(), courseNode);

    const QModelIndex exerciseNode = child(lessonNode, 0);
    EXPECT_EQ(text(exerciseNode), "1.1 Keys %1 f and j (12 min.)");
    EXPECT_EQ(role(exerciseNode, CourseTreeModel::ImageRole), 2);
    EXPECT_EQ(exerciseNode.parent(), lessonNode);
    const QModelIndex drillNode = child(exerciseNode, 0);
    EXPECT_EQ(drillNode.parent(), exerciseNode);
    // courseNodeOf climbs from any node up to its course node.
    EXPECT_EQ(CourseTreeModel::courseNodeOf(drillNode), courseNode);
    EXPECT_EQ(CourseTreeModel::drillOf(drillNode), lesson.Exercises[0]->EventLoaders[0].get());

    // Each object finds its own node.
    EXPECT_EQ(tree.indexOf(&course), courseNode);
    EXPECT_EQ(tree.indexOf(&lesson), lessonNode);
    EXPECT_EQ(tree.indexOf(lesson.Exercises[0].get()), exerciseNode);
    EXPECT_EQ(tree.indexOf(lesson.Exercises[0]->EventLoaders[0].get()), drillNode);
    TContents other;
    // A course that was never added has no node.
    EXPECT_FALSE(tree.indexOf(&other).isValid());
    // Adding the same course again gives its node back rather than a second one.
    EXPECT_EQ(tree.addCourse(course), courseNode);
    // The count confirms that no second course node was made.
    EXPECT_EQ(tree.courseCount(), 1);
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
    // Case one: exercise minutes 1, 1 and 2 out of 4, scaled to 10, give 2.5, 2.5 and 5, which
    // round to 2, 2 and 5. The totals need not add back up to the lesson's minutes. In the thirds
    // case, 10/3 ≈ 3.33 each gives 3.
    const Case lessons[] = {
        {"2.5 and 2.5 go down, 5 stays", 10, {1, 1, 2}, {2, 2, 5}},
        {"1.5 goes up, 4.5 goes down", 6, {1, 3}, {2, 4}},
        {"3.5 goes up", 7, {1, 1}, {4, 4}},
        {"no minutes at all", 10, {0, 0}, {0, 0}},
        {"thirds", 10, {1, 1, 1}, {3, 3, 3}},
    };
    for (const Case& c : lessons) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty course and an empty model.
        course.Chapters.clear();
        tree.clear();
        TChapter& lesson = addLesson("L", c.lessonMinutes);
        for (int minutes : c.exerciseMinutes)
            addExercise(lesson, "E", minutes, {{"KEY2", 60}});
        // Shuffled numbers, as after an insertion.
        lesson.Exercises.front()->VID = 7;
        const QModelIndex lessonNode = child(tree.addCourse(course), 0);
        QSignalSpy changed(&tree, &CourseTreeModel::dataChanged);
        // Scales the exercise minutes, renumbers the exercises and redraws the lesson's subtree.
        tree.UpdateTreeLesson(lessonNode);
        QList<int> minutes;
        for (size_t i = 0; i < lesson.Exercises.size(); ++i) {
            minutes << lesson.Exercises[i]->VDuration;
            EXPECT_EQ(lesson.Exercises[i]->VID, int(i) + 1);
            EXPECT_EQ(text(child(lessonNode, int(i))),
                      QString("1.%1 E (%2 min.)").arg(i + 1).arg(lesson.Exercises[i]->VDuration));
        }
        EXPECT_EQ(minutes, c.expectedMinutes);
        // The lesson, its exercises and their drills are redrawn.
        QStringList expected{"0/0"};
        for (int i = 0; i < c.exerciseMinutes.size(); ++i)
            expected << QString("0/0/%1").arg(i) << QString("0/0/%1/0").arg(i);
        expected.sort();
        EXPECT_EQ(changedNodes(changed), expected);
    }

    // Drill minutes are scaled to the exercise's minutes. For example, 1 and 3 out of 4 scaled to
    // 5 give 1.25 and 3.75, which round to 1 and 4. A drill of 0 minutes stays 0, and the other
    // takes all 4.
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
        // EventNumber 9 on the last drill makes the renumbering visible.
        exercise.EventLoaders.back()->EventNumber = 9;
        const QModelIndex exerciseNode = child(child(tree.addCourse(course), 0), 0);
        QSignalSpy changed(&tree, &CourseTreeModel::dataChanged);
        tree.UpdateTreeExercise(exerciseNode);
        QList<int> minutes;
        for (size_t i = 0; i < exercise.EventLoaders.size(); ++i) {
            const TEventLoader& drill = *exercise.EventLoaders[i];
            minutes << drill.VDuration / 60;
            // Durations stay whole minutes, in seconds.
            EXPECT_EQ(drill.VDuration % 60, 0);
            // The ratio is checked only for drills with time; the zero drill's ratio is not
            // checked.
            if (drill.VDuration > 0) {
                EXPECT_EQ(drill.VDurationRatio, drill.VDuration / 60);
            }
            EXPECT_EQ(drill.EventNumber, int(i) + 1);
            EXPECT_EQ(text(child(exerciseNode, int(i))),
                      QString("1.1.%1 Word Drill (%2 min.)").arg(i + 1).arg(drill.VDuration / 60));
        }
        EXPECT_EQ(minutes, c.expectedMinutes);
        // The lesson, the exercise and its drills are redrawn.
        QStringList expected{"0/0", "0/0/0"};
        for (int i = 0; i < c.exerciseMinutes.size(); ++i)
            expected << QString("0/0/0/%1").arg(i);
        expected.sort();
        EXPECT_EQ(changedNodes(changed), expected);
    }
}

TEST_F(CourseTree, LessonNumbersReachEveryNodeBelow)
{
    TChapter& first = addLesson("A", 10);
    addExercise(first, "E", 10, {{"KEY2", 600}});
    TChapter& second = addLesson("B", 10);
    addExercise(second, "F", 10, {{"KEY2", 600}});
    const QModelIndex courseNode = tree.addCourse(course);
    // The lessons change places, as a move would leave them.
    ASSERT_TRUE(tree.moveLesson(course, 1, 0));
    QSignalSpy changed(&tree, &CourseTreeModel::dataChanged);
    // Renumbers the lessons by position, and the new numbers reach the exercise and drill texts
    // below them.
    tree.UpdateTreeContents(courseNode);
    EXPECT_EQ(second.ChapterNumber, 1);
    EXPECT_EQ(first.ChapterNumber, 2);
    EXPECT_EQ(text(child(courseNode, 0)), "Lesson 1 B (10 min.)");
    EXPECT_EQ(text(child(child(courseNode, 0), 0)), "1.1 F (10 min.)");
    EXPECT_EQ(text(child(child(child(courseNode, 0), 0), 0)), "1.1.1 Key Drill  (10 min.)");
    EXPECT_EQ(text(child(child(child(courseNode, 1), 0), 0)), "2.1.1 Key Drill  (10 min.)");
    // Every node below the course is redrawn, the course itself need not be.
    EXPECT_EQ(changedNodes(changed), QStringList({"0/0", "0/0/0", "0/0/0/0", "0/1", "0/1/0", "0/1/0/0"}));
}

// Greying follows the drill's inactive flag: the changed drill is redrawn
// and its exercise counts its inactive drills again.
TEST_F(CourseTree, ChangedDrillIsRedrawnGreyOrPlain)
{
    TChapter& lesson = addLesson("A", 10);
    TExercise& exercise = addExercise(lesson, "E", 10, {{"KEY2", 300}, {"WORD2", 300}});
    const QModelIndex exerciseNode = child(child(tree.addCourse(course), 0), 0);
    const QModelIndex drillNode = child(exerciseNode, 1);
    ASSERT_EQ(role(drillNode, CourseTreeModel::StateImageRole), editor_session::tiNone);
    ASSERT_EQ(exercise.nonactiveevents, 0);

    QSignalSpy changed(&tree, &CourseTreeModel::dataChanged);
    for (const bool inactive : {true, false}) {
        SCOPED_TRACE(inactive);
        changed.clear();
        // The flag is changed on the object directly. nodeChanged is what brings the state image
        // and the exercise's count in line with it.
        exercise.EventLoaders[1]->nonactive = inactive;
        tree.nodeChanged(drillNode);
        // Only the drill's own node is reported, not its exercise.
        EXPECT_EQ(changedNodes(changed), QStringList{"0/0/0/1"});
        EXPECT_EQ(role(drillNode, CourseTreeModel::StateImageRole), inactive ? 5 : editor_session::tiNone);
        EXPECT_EQ(exercise.nonactiveevents, inactive ? 1 : 0);
    }
}

// Inserting, taking and moving children: the objects' lists and Parent
// pointers change, and views hear of each row change.
TEST_F(CourseTree, StructureEditsReportTheirRows)
{
    TChapter& lesson = addLesson("A", 10);
    TExercise& exercise = addExercise(lesson, "E", 10, {{"KEY2", 60}, {"WORD2", 60}, {"TEXT2", 60}});
    const QModelIndex exerciseNode = child(child(tree.addCourse(course), 0), 0);
    TEventLoader* key = exercise.EventLoaders[0].get();
    TEventLoader* word = exercise.EventLoaders[1].get();
    TEventLoader* text2 = exercise.EventLoaders[2].get();
    QSignalSpy inserted(&tree, &CourseTreeModel::rowsInserted);
    QSignalSpy removed(&tree, &CourseTreeModel::rowsRemoved);
    QSignalSpy moved(&tree, &CourseTreeModel::rowsMoved);
    // A persistent index follows the drill through moves and becomes invalid when its subtree is
    // removed.
    const QPersistentModelIndex keyNode = child(exerciseNode, 0);

    // The first drill goes last: it is reported as moved before row 3.
    ASSERT_TRUE(tree.moveDrill(exercise, 0, 2));
    EXPECT_EQ(exercise.EventLoaders[0].get(), word);
    EXPECT_EQ(exercise.EventLoaders[1].get(), text2);
    EXPECT_EQ(exercise.EventLoaders[2].get(), key);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][1].toInt(), 0);
    EXPECT_EQ(moved[0][2].toInt(), 0);
    // The rowsMoved arguments are parent, start, end, destination and row. A drill moving down is
    // reported before row 3, one past its new row 2.
    EXPECT_EQ(moved[0][4].toInt(), 3);
    EXPECT_EQ(keyNode.row(), 2);
    EXPECT_EQ(CourseTreeModel::drillOf(keyNode), key);
    // Out-of-range rows are refused: source 3 with three drills, and target -1.
    EXPECT_FALSE(tree.moveDrill(exercise, 3, 0));
    EXPECT_FALSE(tree.moveDrill(exercise, 0, -1));

    // An inactive drill inserted at row 1 takes its place and is counted.
    auto drill = std::make_unique<TEventLoader>("EVENT_NONE=KEY2;1;abc");
    drill->nonactive = true;
    TEventLoader* added = drill.get();
    // insertDrill takes ownership, sets Parent, and counts the drill if it is inactive.
    const QModelIndex addedNode = tree.insertDrill(exercise, 1, std::move(drill));
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][0].toModelIndex(), exerciseNode);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(addedNode, child(exerciseNode, 1));
    EXPECT_EQ(CourseTreeModel::drillOf(addedNode), added);
    EXPECT_EQ(added->Parent, &exercise);
    EXPECT_EQ(exercise.nonactiveevents, 1);
    EXPECT_EQ(tree.rowCount(exerciseNode), 4);

    // Taking it gives it back and the count follows.
    std::unique_ptr<TEventLoader> taken = tree.takeDrill(exercise, 1);
    // takeDrill hands ownership back to the caller and removes the row.
    EXPECT_EQ(taken.get(), added);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(exercise.nonactiveevents, 0);
    // A row past the end gives nullptr and changes nothing.
    EXPECT_EQ(tree.takeDrill(exercise, 3), nullptr);

    // A lesson appended past the end, then taken out with its whole subtree.
    auto second = std::make_unique<TChapter>();
    second->Title = "B";
    // Row 99 lies past the end, so the lesson is appended at row 1 with its Parent set.
    const QModelIndex secondNode = tree.insertLesson(course, 99, std::move(second));
    EXPECT_EQ(secondNode.row(), 1);
    EXPECT_EQ(course.Chapters[1]->Parent, &course);
    const QPersistentModelIndex firstLesson = child(tree.indexOf(&course), 0);
    // Taking the first lesson removes its whole subtree, so the persistent indexes below it,
    // keyNode included, become invalid.
    EXPECT_NE(tree.takeLesson(course, 0), nullptr);
    EXPECT_FALSE(firstLesson.isValid());
    EXPECT_FALSE(keyNode.isValid());
    EXPECT_EQ(tree.rowCount(tree.indexOf(&course)), 1);

    // A course removed from the tree stays with its owner.
    EXPECT_TRUE(tree.removeCourse(course));
    EXPECT_EQ(tree.courseCount(), 0);
    EXPECT_FALSE(tree.removeCourse(course));
    // Only lesson B remains, since A was taken out earlier.
    EXPECT_EQ(course.Chapters.size(), 1u);
}

} // namespace
