/*
 * Reads the arguments from left to right into MonitorOptions, taking a value from the next
 * argument where an option needs one. The first unknown parameter or missing value stops the loop
 * with that error. The combinations are checked only after the loop, so an error there replaces no
 * earlier one but may replace nothing set by a later check.
 */
#include "monitor/monitor_options.h"

namespace monitor {

namespace {

bool isSwitch(const QString& arg, const char* slashForm, const char* dashForm)
{
    // Only the slash form ignores case: "/inst" matches, "--INST" does not.
    return arg.compare(QLatin1String(slashForm), Qt::CaseInsensitive) == 0 || arg == QLatin1String(dashForm);
}

} // namespace

MonitorOptions parseMonitorOptions(const QStringList& arguments)
{
    MonitorOptions o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Consumes the next argument by advancing i; a missing or empty one leaves i as it is and
        // sets the error, e.g. "--user" as the last argument gives "--user needs a value.".
        auto value = [&](QString& into) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                o.error = arg + QStringLiteral(" needs a value.");
                return;
            }
            into = arguments[++i];
        };
        if (isSwitch(arg, "/INST", "--inst")) {
            o.installStart = true;
        } else if (isSwitch(arg, "/AUTOLOGON", "--autologon")) {
            o.autoLogon = true;
        } else if (arg == u"--user") {
            value(o.user);
        } else if (arg == u"--script") {
            value(o.scriptFile);
        } else if (arg == u"--root") {
            value(o.root);
        } else if (arg == u"--status") {
            o.status = true;
        } else if (arg == u"--send") {
            // For "--send DISABLE --root D", the name is DISABLE and "--root" is not taken as its
            // argument.
            value(o.sendName);
            // One optional argument follows, unless it is the next option.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QStringLiteral("--")))
                o.sendArgs << arguments[++i];
        } else {
            o.error = QStringLiteral("Unknown parameter: ") + arg;
        }
        if (!o.error.isEmpty())
            return o;
    }
    if (o.status && !o.sendName.isEmpty())
        o.error = QStringLiteral("--status and --send cannot be combined.");
    // An installation start is the only parameter, apart from the choice of
    // the installation.
    const qsizetype rootParameters = o.root.isEmpty() ? 0 : 2;
    // --root with its value counts as two arguments: "/INST --root D" has three and passes, "/INST
    // --user a" also has three but no root and fails.
    if (o.installStart && arguments.size() != 1 + rootParameters)
        o.error = QStringLiteral("/INST must be the only parameter.");
    return o;
}

QString monitorUsage()
{
    return QStringLiteral(
        "usage: tallyhawk [/INST | /AUTOLOGON] [--user NAME] [--script FILE] [--root DIR]\n"
        "       tallyhawk --send NAME [ARG] [--root DIR]\n"
        "       tallyhawk --status\n"
        "       tallyhawk [--user NAME] [--root DIR] [--dark] [--pause] --window-shot settings|applications|logon|exit|tray-menu|statistics[:TAB] FILE\n"
        "       tallyhawk [--user NAME] [--script FILE] [--root DIR] --open-settings\n");
}

} // namespace monitor
