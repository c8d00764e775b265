/*
 * Starts Xvfb with -displayfd 1 so that the server writes its chosen display number to standard
 * output. It reads that line into display_ and stops the server when the object is destroyed.
 */
#include "support/xvfb.h"

#include <QStandardPaths>

namespace testsupport {

Xvfb::~Xvfb()
{
    // A server that never started, or was already killed, needs no stopping.
    if (process_.state() == QProcess::NotRunning)
        return;
    // It is asked to end first; after 3 s without exiting, it is killed.
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

bool Xvfb::start(QString* why, const QStringList& options)
{
    process_.setProgram(QStringLiteral("Xvfb"));
    process_.setArguments(QStringList{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"} + options);
    // Separate channels keep the display line on standard output apart from the server's messages,
    // which are read from standard error to give a failure reason.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    if (!process_.waitForStarted(5000)) {
        *why = QStringLiteral("Xvfb did not start");
        return false;
    }
    QByteArray out;
    // Output may arrive in pieces, so reading continues until a whole line is in, allowing 10 s
    // for each wait.
    while (!out.contains('\n')) {
        if (!process_.waitForReadyRead(10000)) {
            *why = QStringLiteral("Xvfb did not report its display: ")
                + QString::fromLocal8Bit(process_.readAllStandardError());
            return false;
        }
        out += process_.readAllStandardOutput();
    }
    // For example, the output "99\n" gives ":99".
    display_ = ":" + out.trimmed();
    return true;
}

void Xvfb::kill()
{
    process_.kill();
    process_.waitForFinished(3000);
}

bool Xvfb::installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

} // namespace testsupport
