#pragma once
// A tree node named from a shell: "<course file>[:<lesson>[.<exercise>[.<drill>]]]",
// numbers counted from 1, e.g. "english.cnt:1.2.2" for the second drill of the
// second exercise of the first lesson. The course file name ignores letter case.
//
// The same names let a selection outlive a reload of the courses: the tree's
// nodes and objects are all new then, but a node's path still finds it.
#include <QModelIndex>
#include <QString>

namespace editor_session {

class CourseTreeModel;

// The node; invalid when the path is malformed or names no node.
QModelIndex nodeForPath(const CourseTreeModel& tree, const QString& path);

// The node, or when it is gone the nearest of its parents that is still
// there (a drill's exercise, then its lesson, then its course). Invalid when
// the course itself is not in the tree or the path is malformed.
QModelIndex nearestNodeForPath(const CourseTreeModel& tree, const QString& path);

// The path of a node of the tree; empty for an invalid node.
QString pathOfNode(const QModelIndex& node);

} // namespace editor_session
