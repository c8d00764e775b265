// Undo Drill Text Changes: the open text file read back into the editing area.
#include "editor_session/edit_commands.h"

#include "course_model/drill_text.h"
#include "editor_session/drill_text_writer.h"
#include "editor_session/editor_session.h"
#include "fileio/text_file.h"
#include "platform/paths.h"
#include "settings/error_log.h"

#include <QDir>
#include <QFileInfo>

namespace editor_session {

bool EditCommands::UndoChanges1Click()
{
    const QString name = session_.g_EditorFileName;
    // With no drill text file open there is nothing to read back, so the editing area is left as
    // it is and false is returned.
    if (name.isEmpty())
        return false;
    const QString path = platform::paths::resolve(QDir(courseFolder()).filePath(name));
    // A missing file, or a folder under that name, is reported before any read, and the area keeps
    // its current text.
    if (!QFileInfo(path).isFile()) {
        settings::ShowError(course_model::kDrillTextError, QStringLiteral("File ") + name + QStringLiteral(" is missing!"));
        return false;
    }
    fileio::TTextFile file;
    QString text;
    if (file.Open(path, fileio::TTextFile::Read) != fileio::FileStatus::Ok || file.ReadAll(text) < 0) {
        settings::ShowError(course_model::kDrillTextError, QStringLiteral("File ") + name + QStringLiteral(" read error"));
        return false;
    }
    // An HTML page goes into the area exactly as read; other text passes through drillTextForArea,
    // as saving does after writing. Because g_Changed is cleared only here, a failed read leaves
    // the text marked changed.
    session_.drillText.text = isHtmlPageName(name) ? text : drillTextForArea(text);
    session_.g_Changed = false;
    return true;
}

} // namespace editor_session
