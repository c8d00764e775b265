// Moving an exercise within its lesson or a drill within its exercise.
#include "editor_session/edit_commands.h"

#include "course_model/contents.h"
#include "editor_session/editor_session.h"
#include "editor_session/page_changes.h"

#include <QPersistentModelIndex>

namespace editor_session {

// Moves the selected exercise or drill one row down or up within its parent. The node is looked up
// again by object afterwards because its row has changed. At either end, such as up from row 0,
// `to` is out of range and the node is returned unmoved.
QModelIndex EditCommands::ArrowUpDown(bool down)
{
    const QModelIndex node = session_.selectedNode;
    const NodeKind kind = CourseTreeModel::kindOf(node);
    if (!node.isValid() || (kind != nkExercise && kind != nkDrill))
        return {};
    // Marked even when nothing moves: the author pressed the arrow.
    markCourseChanged(session_);
    CourseTreeModel& tree = session_.tree();
    const QPersistentModelIndex owner(node.parent());
    const int from = node.row();
    const int to = down ? from + 1 : from - 1;
    if (to < 0 || to >= tree.rowCount(owner))
        return node;
    if (kind == nkExercise) {
        course_model::TExercise* exercise = CourseTreeModel::exerciseOf(node);
        tree.moveExercise(*CourseTreeModel::lessonOf(owner), from, to);
        tree.UpdateTreeLesson(owner);
        return shown(tree.indexOf(exercise));
    }
    course_model::TEventLoader* drill = CourseTreeModel::drillOf(node);
    tree.moveDrill(*CourseTreeModel::exerciseOf(owner), from, to);
    tree.UpdateTreeExercise(owner);
    return shown(tree.indexOf(drill));
}

} // namespace editor_session
