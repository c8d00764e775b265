/*
 * Translates between tree nodes and path strings. `walk` finds the course whose file name matches
 * without regard to letter case, then steps down one level for each 1-based number. `nodeForPath`
 * keeps only walks that reach every number, while `nearestNodeForPath` also accepts the deepest
 * node found before a number runs past the children. `pathOfNode` goes the other way, climbing
 * parents up to the course node.
 */
#include "editor_session/node_path.h"

#include "course_model/contents.h"
#include "editor_session/course_tree_model.h"

#include <QStringList>

namespace editor_session {

namespace {

// Walks the path down as far as its nodes exist. `complete` tells whether
// every number named a node; the result is invalid when the course is not
// there or the path is malformed.
QModelIndex walk(const CourseTreeModel& tree, const QString& path, bool& complete)
{
    complete = false;
    const qsizetype colon = path.indexOf(u':');
    const QString file = colon < 0 ? path : path.left(colon);
    QModelIndex node;
    // The first course whose name matches wins, so two loaded files differing only in case resolve
    // to the earlier row.
    for (int row = 0; row < tree.courseCount(); ++row) {
        const QModelIndex course = tree.courseNode(row);
        const course_model::TContents* contents = CourseTreeModel::courseOf(course);
        if (contents && contents->PureFileName.compare(file, Qt::CaseInsensitive) == 0) {
            node = course;
            break;
        }
    }
    // A path without a colon names the course itself and counts as complete.
    if (!node.isValid() || colon < 0) {
        complete = node.isValid();
        return node;
    }
    const QStringList numbers = path.mid(colon + 1).split(u'.');
    // At most lesson.exercise.drill can be named, so a fourth number makes the path malformed.
    if (numbers.size() > 3)
        return {};
    for (const QString& number : numbers) {
        bool ok = false;
        const int row = number.toInt(&ok) - 1;
        // A number that is not an integer, is 0 or negative, or is empty (as in "a.cnt:" or
        // "a.cnt:1..2") makes the whole path invalid, not just partly found.
        if (!ok || row < 0)
            return {};
        // With "english.cnt:1.9.2" and only 2 exercises in lesson 1, the walk stops and returns
        // the lesson 1 node with complete still false.
        if (row >= tree.rowCount(node))
            return node;
        node = tree.index(row, 0, node);
    }
    complete = true;
    return node;
}

} // namespace

QModelIndex nodeForPath(const CourseTreeModel& tree, const QString& path)
{
    bool complete = false;
    const QModelIndex node = walk(tree, path, complete);
    return complete ? node : QModelIndex();
}

QModelIndex nearestNodeForPath(const CourseTreeModel& tree, const QString& path)
{
    bool complete = false;
    return walk(tree, path, complete);
}

QString pathOfNode(const QModelIndex& node)
{
    if (!node.isValid())
        return {};
    const course_model::TContents* course = CourseTreeModel::courseOf(CourseTreeModel::courseNodeOf(node));
    if (!course)
        return {};
    QStringList numbers;
    // The loop stops at the course node, whose parent is invalid, so a course alone yields no
    // numbers and its path is the bare file name.
    for (QModelIndex above = node; above.parent().isValid(); above = above.parent())
        numbers.prepend(QString::number(above.row() + 1));
    return numbers.isEmpty() ? course->PureFileName : course->PureFileName + u':' + numbers.join(u'.');
}

} // namespace editor_session
