/*
 * Builds and maintains the course tree as QStandardItems, each holding its kind and a raw pointer
 * to its course object in item roles. addCourse mirrors a course's lessons, exercises and drills
 * into nodes, formatting each one through the FormatTreeNode functions. The UpdateTree methods
 * renumber children by row, redistribute durations and reformat the nodes whose text shows those
 * values. The typed accessors return the pointer only when the stored kind matches, so asking for
 * the wrong kind gives null instead of a miscast object.
 */
#include "editor/course_tree_model.h"

#include "course_model/contents.h"
#include "typing_data/rounding.h"

#include <QBrush>
#include <QFont>

namespace editor {

using course_model::TChapter;
using course_model::TContents;
using course_model::TEventLoader;
using course_model::TExercise;

namespace {

// Casts the stored integer back to T only after the kind check; a null node or a node of another
// kind gives nullptr.
template <typename T>
T* objectAs(const QStandardItem* node, NodeKind kind)
{
    if (!node || CourseTreeModel::kindOf(node) != kind)
        return nullptr;
    return reinterpret_cast<T*>(node->data(CourseTreeModel::ObjectRole).value<quintptr>());
}

// Gives part's proportional share of total, rounded: total 10, part 1, sum 3 gives 3.33, which
// rounds to 3. Callers keep sum at least 1.
int roundedShare(int total, int part, int sum)
{
    return int(typing_data::roundHalfEven(double(total) * part / sum));
}

} // namespace

CourseTreeModel::CourseTreeModel() = default;

void CourseTreeModel::clear() { model_.clear(); }

NodeKind CourseTreeModel::kindOf(const QStandardItem* node)
{
    // A null node counts as a course node; otherwise the kind is read back from KindRole.
    return node ? NodeKind(node->data(KindRole).toInt()) : nkCourse;
}

TContents* CourseTreeModel::courseOf(const QStandardItem* node) { return objectAs<TContents>(node, nkCourse); }
TChapter* CourseTreeModel::lessonOf(const QStandardItem* node) { return objectAs<TChapter>(node, nkLesson); }
TExercise* CourseTreeModel::exerciseOf(const QStandardItem* node) { return objectAs<TExercise>(node, nkExercise); }
TEventLoader* CourseTreeModel::drillOf(const QStandardItem* node) { return objectAs<TEventLoader>(node, nkDrill); }

QStandardItem* CourseTreeModel::courseNodeOf(QStandardItem* node)
{
    // Climbs parents until a top-level item, whose parent() is null; a null node gives null.
    while (node && node->parent())
        node = node->parent();
    return node;
}

QStandardItem* CourseTreeModel::newNode(NodeKind kind, void* object)
{
    auto* node = new QStandardItem;
    node->setEditable(false);
    node->setData(int(kind), KindRole);
    // The pointer is stored as an integer and is not owned, so the object must live at least as
    // long as its node.
    node->setData(QVariant::fromValue(reinterpret_cast<quintptr>(object)), ObjectRole);
    return node;
}

void CourseTreeModel::apply(QStandardItem* node, const NodeFormat& format)
{
    node->setText(format.text);
    node->setData(format.image, ImageRole);
    node->setData(format.selectedImage, SelectedImageRole);
    node->setData(format.stateImage, StateImageRole);
    // An inactive drill is drawn grey, a marked node bold, all others plainly.
    node->setData(format.stateImage == tiInactive ? QVariant::fromValue(QBrush(Qt::gray)) : QVariant(), Qt::ForegroundRole);
    QFont font;
    font.setBold(format.stateImage == tiBold);
    node->setData(format.stateImage == tiBold ? QVariant::fromValue(font) : QVariant(), Qt::FontRole);
}

void CourseTreeModel::reformat(QStandardItem* node)
{
    // Picks the formatter by stored kind; if the object cannot be read back for that kind, the
    // node keeps its current look.
    switch (kindOf(node)) {
    case nkCourse:
        if (TContents* c = courseOf(node))
            apply(node, FormatTreeNodeCourse(*c));
        break;
    case nkLesson:
        if (TChapter* l = lessonOf(node))
            apply(node, FormatTreeNodeLesson(*l));
        break;
    case nkExercise:
        if (TExercise* e = exerciseOf(node))
            apply(node, FormatTreeNodeExercise(*e));
        break;
    case nkDrill:
        if (TEventLoader* d = drillOf(node))
            apply(node, FormatTreeNodeEvent(*d));
        break;
    }
}

void CourseTreeModel::reformatSubtree(QStandardItem* node)
{
    // Reformats the node itself, then every descendant depth-first.
    reformat(node);
    for (int row = 0; row < node->rowCount(); ++row)
        reformatSubtree(node->child(row));
}

QStandardItem* CourseTreeModel::addCourse(TContents& course)
{
    // Each level is appended to its parent only after its own children, and the course node joins
    // the model last, so the whole subtree enters the model in one appendRow.
    QStandardItem* courseNode = newNode(nkCourse, &course);
    apply(courseNode, FormatTreeNodeCourse(course));
    for (const auto& lesson : course.Chapters) {
        QStandardItem* lessonNode = newNode(nkLesson, lesson.get());
        apply(lessonNode, FormatTreeNodeLesson(*lesson));
        for (const auto& exercise : lesson->Exercises) {
            QStandardItem* exerciseNode = newNode(nkExercise, exercise.get());
            apply(exerciseNode, FormatTreeNodeExercise(*exercise));
            int inactive = 0;
            for (const auto& drill : exercise->EventLoaders) {
                // Sets each drill's Parent back-pointer while walking the exercise's owned drill
                // list.
                drill->Parent = exercise.get();
                if (drill->nonactive)
                    ++inactive;
                QStandardItem* drillNode = newNode(nkDrill, drill.get());
                apply(drillNode, FormatTreeNodeEvent(*drill));
                exerciseNode->appendRow(drillNode);
            }
            // The inactive count is recomputed from scratch, replacing the exercise's earlier
            // value.
            exercise->nonactiveevents = inactive;
            lessonNode->appendRow(exerciseNode);
        }
        courseNode->appendRow(lessonNode);
    }
    model_.appendRow(courseNode);
    return courseNode;
}

void CourseTreeModel::UpdateTreeContents(QStandardItem* courseNode)
{
    // Lessons are renumbered from 1 in row order; a node that is not a course is ignored.
    if (!courseOf(courseNode))
        return;
    for (int row = 0; row < courseNode->rowCount(); ++row) {
        QStandardItem* lessonNode = courseNode->child(row);
        if (TChapter* lesson = lessonOf(lessonNode))
            lesson->ChapterNumber = row + 1;
        // The exercise and drill texts begin with the lesson number too.
        reformatSubtree(lessonNode);
    }
}

void CourseTreeModel::UpdateTreeLesson(QStandardItem* lessonNode)
{
    TChapter* lesson = lessonOf(lessonNode);
    if (!lesson)
        return;
    int sum = 0;
    for (int row = 0; row < lessonNode->rowCount(); ++row)
        if (TExercise* exercise = exerciseOf(lessonNode->child(row)))
            sum += exercise->VDuration;
    // With all weights zero the sum becomes 1, so the division stays defined and every exercise
    // gets a share of 0.
    if (sum == 0)
        sum = 1;
    // Each exercise gets its weight's share of the lesson's minutes: for a 30-minute lesson,
    // weights 10 and 20, or 1 and 2, both give 10 and 20 minutes.
    const int lessonMinutes = lesson->VDuration;
    for (int row = 0; row < lessonNode->rowCount(); ++row) {
        QStandardItem* exerciseNode = lessonNode->child(row);
        TExercise* exercise = exerciseOf(exerciseNode);
        if (!exercise)
            continue;
        exercise->VID = row + 1;
        exercise->SetDuration(roundedShare(lessonMinutes, exercise->VDuration, sum));
        // The drills show the exercise number and their new durations.
        reformatSubtree(exerciseNode);
    }
}

void CourseTreeModel::UpdateTreeExercise(QStandardItem* exerciseNode)
{
    TExercise* exercise = exerciseOf(exerciseNode);
    if (!exercise)
        return;
    int sum = 0;
    for (const auto& drill : exercise->EventLoaders)
        if (drill->VDuration / 60 > 0)
            sum += drill->VDuration / 60;
    if (sum == 0)
        sum = 1;
    // The exercise and its lesson are reformatted from the exercise's current values before the
    // drills change.
    reformat(exerciseNode);
    if (exerciseNode->parent())
        reformat(exerciseNode->parent());
    // With staticdurationsystem set, drills are only renumbered and reformatted; their durations
    // stay as they are.
    const bool dynamic = !exercise->staticdurationsystem;
    for (int row = 0; row < exerciseNode->rowCount(); ++row) {
        QStandardItem* drillNode = exerciseNode->child(row);
        TEventLoader* drill = drillOf(drillNode);
        if (!drill)
            continue;
        drill->EventNumber = row + 1;
        // A drill without a positive length keeps it: its value is a marker,
        // not a share of the exercise.
        if (dynamic && drill->VDuration / 60 > 0) {
            // For a 12-minute exercise, drills of 120 and 240 seconds weigh 2 and 4 out of 6 and
            // get 4 and 8 minutes, stored as 240 and 480 seconds with ratios 4 and 8.
            const int minutes = roundedShare(exercise->VDuration, drill->VDuration / 60, sum);
            drill->VDuration = minutes * 60;
            drill->VDurationRatio = minutes;
        }
        reformat(drillNode);
    }
}

} // namespace editor
