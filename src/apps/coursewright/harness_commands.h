#pragma once
// "coursewright --select PATH --command NAME ...": the editor's commands
// pressed on the selected node, in order, as the author would press them.
// Questions go to the message boxes (answered by --answer), dialogs are
// accepted. Each command prints what it did:
//   command NAME: done | not available here
//   selected: PATH      the node selected afterwards ("none" without one)
//   caption: TITLE      the window's caption ("*" marks unsaved courses)
//   status: TEXT        the status bar
// Preview ends every page it shows at once and prints "preview page ...".
#include <QString>
#include <QStringList>

namespace editor_session {
class EditorSession;
}

namespace editor {
class TAppForm;
}

namespace coursewright {

// The names --command takes.
const QStringList& editorCommandNames();

// Runs the commands; 0, or 2 for a name that is not a command.
int runEditorCommands(editor::TAppForm& form, editor_session::EditorSession& session, const QStringList& commands);

} // namespace coursewright
