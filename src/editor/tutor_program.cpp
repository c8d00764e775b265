/*
 * Finds the typing tutor in a folder and starts it, and tells the author in a message box when it
 * is missing or fails to start. runTutorProgram calls findTutorProgram first and hands only a
 * found path to the shell.
 */
#include "editor/tutor_program.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "toolbox/gui/shell_open.h"
#include "settings/localize.h"

#include <QDir>
#include <QFileInfo>

namespace editor {

QString findTutorProgram(const QString& folder)
{
    // The ".exe" name is tried before the bare one, so when both exist the ".exe" path is
    // returned.
    for (const QString& name : {QStringLiteral("korvtut.exe"), QStringLiteral("korvtut")}) {
        const QStringList found = platform::paths::listFiles(folder, name);
        for (const QString& file : found) {
            const QString path = QDir(folder).filePath(file);
            // A listed name that is a folder is skipped rather than returned.
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

bool runTutorProgram(const QString& folder, const settings::TLocalize& texts, platform::Dialogs& dialogs)
{
    // Localized text 1 is the title of both message boxes.
    const QString caption = texts.T(1);
    const QString tutor = findTutorProgram(folder);
    if (tutor.isEmpty()) {
        dialogs.messageBox(QStringLiteral("The typing tutor was not found: neither \"korvtut.exe\" nor "
                                                      "\"korvtut\" is in the program folder\r")
                                           + QDir::toNativeSeparators(folder),
                                       caption, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return false;
    }
    // A result below 32 counts as a failure to start.
    if (toolbox::ShellOpenWith(tutor, QString(), folder) < 32) {
        dialogs.messageBox(QStringLiteral("The typing tutor could not be started:\r") + tutor, caption,
                                       platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return false;
    }
    return true;
}

} // namespace editor
