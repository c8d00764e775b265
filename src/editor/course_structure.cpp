/*
 * Opens a course file with the desktop's associated program and, on failure, shows a warning box
 * naming the file and the reason.
 */
#include "editor/course_structure.h"

#include "platform/dialogs.h"
#include "settings/localize.h"
#include "toolbox/gui/shell_open.h"

#include <QDir>

namespace editor {

bool openCourseStructure(const QString& courseFile, const settings::TLocalize& texts, platform::Dialogs& dialogs)
{
    const int result = toolbox::ShellOpen(courseFile);
    // Results of 32 or more count as opened; lower ones are failure codes.
    if (result >= 32)
        return true;
    // Only the file-not-found and path-not-found codes get the missing-file reason; every other
    // code is reported as no program for ".cnt" files.
    const QString reason = result == toolbox::kShellFileNotFound || result == toolbox::kShellPathNotFound
                               ? QStringLiteral("The file does not exist.")
                               : QStringLiteral("No program on this computer is set up to open \".cnt\" files.");
    dialogs.messageBox(QStringLiteral("The course file could not be opened:\r") + QDir::toNativeSeparators(courseFile)
                           + u'\r' + reason,
                       texts.T(1), platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return false;
}

} // namespace editor
