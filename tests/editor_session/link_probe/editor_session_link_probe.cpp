// A program that uses the editor session and its tree model and nothing else.
// The build checks that it needs no Qt GUI or Widgets library: the session
// must run where there is no window system.
#include "course_model/contents.h"
#include "editor_session/course_tree_model.h"
#include "editor_session/editor_session.h"
#include "workspace/workspace.h"

int main()
{
    course_model::TContents course;
    course.Name = QStringLiteral("Probe");
    workspace::Workspace ws;
    editor_session::CourseTreeModel tree(ws.texts);
    const QModelIndex node = tree.addCourse(course);
    editor_session::EditorSession session(ws);
    const editor_session::SelectionView view = session.select(node);
    return int(node.data().toString().size()) + int(view.kind) + int(session.hasUnsavedChanges());
}
