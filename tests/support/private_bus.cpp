/*
 * Runs a private dbus-daemon and a screen-saver helper as child processes and talks to the helper
 * by lines: it must print "ready" once started and echo each command back. start must succeed
 * before startScreenSaver, because the helper gets the bus address that start read from the
 * daemon.
 */
#include "support/private_bus.h"

#include <QStandardPaths>

namespace testsupport {

namespace {

constexpr int kTimeoutMs = 10000;

bool readLine(QProcess& p, QString* line)
{
    // Waits for a whole line, up to ten seconds per wait; a silent or finished process makes it
    // return false.
    while (!p.canReadLine())
        if (!p.waitForReadyRead(kTimeoutMs))
            return false;
    *line = QString::fromLocal8Bit(p.readLine()).trimmed();
    return true;
}

} // namespace

PrivateBus::~PrivateBus()
{
    // Processes still running are killed and waited for, up to ten seconds each.
    for (QProcess* p : {&saver_, &daemon_}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(kTimeoutMs);
        }
    }
}

bool PrivateBus::installed() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }

bool PrivateBus::start(QString* why)
{
    if (!installed()) {
        *why = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(kTimeoutMs) || !readLine(daemon_, &address_) || address_.isEmpty()) {
        *why = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(daemon_.readAllStandardError());
        return false;
    }
    return true;
}

bool PrivateBus::startScreenSaver(const QString& program)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    saver_.setProcessEnvironment(env);
    saver_.start(program, {});
    QString line;
    return saver_.waitForStarted(kTimeoutMs) && readLine(saver_, &line) && line == u"ready";
}

bool PrivateBus::tell(const char* command)
{
    saver_.write(QByteArray(command) + '\n');
    QString line;
    return readLine(saver_, &line) && line == QLatin1String(command);
}

void PrivateBus::stopScreenSaver()
{
    // Ends the helper by closing its input and waiting, not by killing it; the destructor kills it
    // if it is still running.
    saver_.closeWriteChannel();
    saver_.waitForFinished(kTimeoutMs);
}

} // namespace testsupport
