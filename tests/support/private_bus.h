#pragma once
// A D-Bus session bus of a test's own (dbus-daemon, ended with the object),
// and on it, when asked for, a desktop's screen saver service that the test
// locks and unlocks (tests/platform/desktop/helpers/fake_screen_saver.cpp).
#include <QProcess>
#include <QString>

namespace testsupport {

class PrivateBus {
public:
    ~PrivateBus();

    // False, with the reason, when dbus-daemon is missing or did not start.
    bool start(QString* why);
    // For DBUS_SESSION_BUS_ADDRESS.
    QString address() const { return address_; }

    // The screen saver service `program` on this bus; true once it owns
    // its name.
    bool startScreenSaver(const QString& program);
    // "lock" or "unlock"; true once the service has sent its signal.
    bool tell(const char* command);
    // Ends the service (it gives up its name).
    void stopScreenSaver();

    static bool installed();

private:
    QProcess daemon_;
    QProcess saver_;
    QString address_;
};

} // namespace testsupport
