#pragma once
// A tree node named from a shell: "<course file>[:<lesson>[.<exercise>[.<drill>]]]",
// numbers counted from 1, e.g. "english.cnt:1.2.2" for the second drill of the
// second exercise of the first lesson. The course file name ignores letter case.
#include <QModelIndex>
#include <QString>

namespace editor_session {

class CourseTreeModel;

// The node; invalid when the path is malformed or names no node.
QModelIndex nodeForPath(const CourseTreeModel& tree, const QString& path);

} // namespace editor_session
