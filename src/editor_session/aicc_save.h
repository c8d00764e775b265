#pragma once
// The editor's AICC export of one course (course_model/aicc_export.h), with
// what the editor supplies: its version and build for the export's header and
// its program folder, from which the relative names "..\..\aicc\" + course id
// and "..\..\appdata\courses\" + course id are taken.
#include "editor_session/edit_hooks.h"

#include <QString>

namespace course_model {
class TContents;
}

namespace editor_session {

class EditorSession;

// 0 when the set was written, else the negative status of the first file
// that could not be (see course_model::SaveAICCFile).
int SaveAICCFile(const EditorSession& session, const course_model::TContents& course, const QString& FileName,
                 bool nexlanMode);

// The edit commands' export hook over SaveAICCFile: Save All hands it the
// base names, and the policy's "nexlanmode", read at each save, decides
// whether the Nexlan companion files are made too.
CourseExportHooks courseExportHooks(const EditorSession& session);

} // namespace editor_session
