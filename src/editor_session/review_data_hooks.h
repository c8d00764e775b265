#pragma once
// The review data the edit commands and the drill page ask for, served by the
// course model's database builder and reader.
#include "editor_session/edit_hooks.h"

namespace editor {

class EditorSession;

// Building updates the editor's copy of the course (and the preview course
// of the same id) when the build gives it a new database name.
ReviewDataHooks courseReviewDataHooks(EditorSession& session);

} // namespace editor
