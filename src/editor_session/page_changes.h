#pragma once
// What every detail page does after an author's edit: the course is marked
// changed (the caption gets its "*"), and the edited node is redrawn.
#include <QModelIndex>
#include <QString>

namespace editor_session {

class EditorSession;

// Marks the current course changed and lets the tree redraw `node` (when valid).
void markCourseChanged(EditorSession& session, const QModelIndex& node = {});

// The integer the text holds (spaces around it allowed); *ok tells whether it holds one.
int parseWholeNumber(const QString& text, bool* ok);

} // namespace editor_session
