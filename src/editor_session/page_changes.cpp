/*
 * Shared steps for detail pages: flagging the current course and the session as edited, redrawing
 * one tree node, and reading a whole number from trimmed text.
 */
#include "editor_session/page_changes.h"

#include "course_model/contents.h"
#include "editor_session/editor_session.h"

namespace editor_session {

void markCourseChanged(EditorSession& session, const QModelIndex& node)
{
    if (session.currentCourse)
        session.currentCourse->EditorChanges = true;
    session.G_CRSChanged = true;
    if (node.isValid())
        session.tree().nodeChanged(node);
}

int parseWholeNumber(const QString& text, bool* ok)
{
    return text.trimmed().toInt(ok);
}

} // namespace editor_session
