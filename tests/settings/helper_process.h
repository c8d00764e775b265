#pragma once
// Runs tests/settings/helpers/settings_helper as a second process.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace settingstest {

inline QString helperPath() { return QStringLiteral(SETTINGS_HELPER); }

// Starts the helper; false when it did not start.
inline bool startHelper(QProcess& p, const QStringList& args)
{
    p.setProgram(helperPath());
    p.setArguments(args);
    p.start();
    return p.waitForStarted(30000);
}

// The next line the helper prints, without its line end; empty on time-out or exit.
inline QString readHelperLine(QProcess& p)
{
    while (!p.canReadLine())
        if (!p.waitForReadyRead(30000))
            break;
    return QString::fromUtf8(p.readLine()).trimmed();
}

} // namespace settingstest
