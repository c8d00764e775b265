#include "platform/desktop/desktop_windows.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

QString programName(qint64 pid)
{
    if (pid <= 0)
        return {};
    const QString process = QStringLiteral("/proc/") + QString::number(pid);
    // The executable's own name; a program started through a link or with a
    // changed argv[0] still gives the file it runs. Another user's process
    // does not let us read the link: its command name then (at most 15
    // characters, as the kernel keeps it).
    const QString exe = QFileInfo(process + QStringLiteral("/exe")).symLinkTarget();
    if (!exe.isEmpty()) {
        QString name = QFileInfo(exe).fileName();
        // A program replaced while it runs shows as "NAME (deleted)".
        if (name.endsWith(QStringLiteral(" (deleted)")))
            name.chop(10);
        return name;
    }
    QFile comm(process + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.read(64)).trimmed();
}

} // namespace platform
