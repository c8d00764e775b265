#include "platform/gui/display_choice.h"

#include <QtGlobal>

namespace platform {

bool platformOrDisplayNamed(const QStringList& arguments)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || arguments.contains(QStringLiteral("-platform")))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void useOffscreenWithoutDisplay(const QStringList& arguments)
{
    if (!platformOrDisplayNamed(arguments))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QStringList programArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace platform
