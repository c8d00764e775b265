// The commands' life with the session, and what they share.
#include "editor_session/edit_commands.h"

#include "editor_session/editor_session.h"
#include "program_settings/program_settings.h"

namespace editor_session {

// Installing the hook here lets EditorSession::close() run Save All Changes, and the capture of
// this ties that hook to this object's lifetime.
EditCommands::EditCommands(EditorSession& session) : session_(session)
{
    session_.saveAllChanges = [this] { SaveChanges1Click(); };
}

// Clearing the hook keeps a later close() on a session that outlives the commands from calling
// into a destroyed object.
EditCommands::~EditCommands() { session_.saveAllChanges = nullptr; }

QString EditCommands::courseFolder() const
{
    // Empty before start() has made program settings and after close() has released them.
    return session_.programSettings() ? session_.programSettings()->CrsPath : QString();
}

QModelIndex EditCommands::shown(const QModelIndex& node)
{
    // An invalid node comes back unchanged and leaves the session's selection as it was.
    if (node.isValid())
        session_.select(node);
    return node;
}

} // namespace editor_session
