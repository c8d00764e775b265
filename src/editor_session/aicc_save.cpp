/*
 * Fills the course model's AICC export options from the editing session and runs the export. It
 * also wraps that export in the hook that the edit commands call on Save All.
 */
#include "editor_session/aicc_save.h"

#include "course_model/aicc_export.h"
#include "editor_session/editor_session.h"
#include "editor_session/policy_modes.h"
#include "program_settings/program_settings.h"

namespace editor_session {

int SaveAICCFile(const EditorSession& session, const course_model::TContents& course, const QString& FileName,
                 bool nexlanMode)
{
    course_model::AiccExportOptions options;
    options.nexlanMode = nexlanMode;
    const program_settings::TProgramSettings* program = session.programSettings();
    // Without loaded program settings, the editor's own version and build are written instead.
    options.version = program ? program->vKVVersion : EditorVersion::version();
    options.build = program ? program->vKVBuild : EditorVersion::build();
    options.programFolder = session.programFolder();
    options.policy = session.workspace().settings.PolicySettings.get();
    return course_model::SaveAICCFile(course, FileName, options);
}

CourseExportHooks courseExportHooks(const EditorSession& session)
{
    CourseExportHooks hooks;
    // The session is captured by reference, so the returned hooks must not be called after the
    // session is gone.
    hooks.SaveAICCFile = [&session](course_model::TContents& course, const QString& base) {
        return SaveAICCFile(session, course, base, nexlanMode(session.workspace().settings));
    };
    return hooks;
}

} // namespace editor_session
