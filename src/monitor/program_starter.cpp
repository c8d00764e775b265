/*
 * Checks that the program file exists and is executable before starting it detached. Each outcome
 * maps to a Windows-style result code.
 */
#include "monitor/program_starter.h"

#include <QFileInfo>
#include <QProcess>

namespace monitor {

int DetachedProgramStarter::start(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    const QFileInfo file(program);
    if (!file.isFile())
        return kFileNotFound;
    if (!file.isExecutable())
        return kAccessDenied;
    return QProcess::startDetached(program, arguments, workingFolder) ? kStarted : kStartFailed;
}

} // namespace monitor
