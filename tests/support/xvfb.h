#pragma once
// A private X server (Xvfb) for tests that need a display: it picks its own
// display number (-displayfd), so that parallel tests cannot collide, and is
// always killed when the object goes.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class Xvfb {
public:
    ~Xvfb();

    // False, with the reason, when the server did not start or report its
    // display. `options` are added to the server's own (e.g. "-extension",
    // "MIT-SHM" for a server without shared memory).
    bool start(QString* why, const QStringList& options = {});
    // ":N", for DISPLAY.
    QByteArray display() const { return display_; }
    // Ends the server at once, as a crash or log-out would.
    void kill();

    static bool installed();

private:
    QProcess process_;
    QByteArray display_;
};

} // namespace testsupport
