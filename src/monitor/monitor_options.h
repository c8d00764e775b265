#pragma once
// The monitor's command line.
//
//   /INST or --inst             installation start (the only parameter besides --root)
//   /AUTOLOGON or --autologon   log the last user on without asking
//   --user NAME                 log this product user on
//   --script FILE               observe keystrokes from a key script instead of the desktop
//   --root DIR                  the installation folder (else KORVALA_ROOT, else the program's folder)
//   --send NAME [ARG]           send a message to the running monitor, as the tutor does, and end
//   --status                    print the running monitor's state and counters and end
//   --help                      print the usage and end
// The slash switches ignore letter case.
#include <QString>
#include <QStringList>

namespace monitor {

struct MonitorOptions {
    bool installStart = false;
    bool autoLogon = false;
    QString user;
    QString scriptFile;
    QString root;
    QString sendName;
    QStringList sendArgs;
    bool status = false;
    QString error;   // not empty: the command line is not valid

    bool isClient() const { return status || !sendName.isEmpty(); }
};

// `arguments` without the program name.
MonitorOptions parseMonitorOptions(const QStringList& arguments);
QString monitorUsage();

} // namespace monitor
