/*
 * Chooses the offscreen Qt platform when neither the environment nor the arguments name a platform
 * or a display. It also filters the offscreen platform's feature warnings out of Qt's message
 * stream, passing every other message to the handler that was installed before.
 */
#include "platform/gui/display_choice.h"

#include <QString>
#include <QtGlobal>

namespace platform {

bool platformOrDisplayNamed(const QStringList& arguments)
{
    // A platform named explicitly counts even when no display is set.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || arguments.contains(QStringLiteral("-platform")))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void useOffscreenWithoutDisplay(const QStringList& arguments)
{
    if (!platformOrDisplayNamed(arguments))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

namespace {

QtMessageHandler passOn = nullptr;

void dropFeatureNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (passOn)
        passOn(type, context, message);
}

} // namespace

void quietOffscreenNotices()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    QtMessageHandler previous = qInstallMessageHandler(dropFeatureNotices);
    // Without this check, a second call would store the filter as its own successor, and every
    // message passed on would loop back into it.
    if (previous != dropFeatureNotices)
        passOn = previous;
}

QStringList programArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace platform
