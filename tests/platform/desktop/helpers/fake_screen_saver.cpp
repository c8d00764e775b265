// A desktop's screen saver service for the tests, on the session bus that
// DBUS_SESSION_BUS_ADDRESS names: org.freedesktop.ScreenSaver with GetActive
// and the ActiveChanged signal at /org/freedesktop/ScreenSaver. A line
// "lock" or "unlock" on standard input switches it (and emits the signal);
// the end of standard input ends it. Prints "ready" once it owns the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QSocketNotifier>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

class ScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    void set(bool active)
    {
        if (active == active_)
            return;
        active_ = active;
        emit ActiveChanged(active);
    }

public slots:
    bool GetActive() const { return active_; }

signals:
    void ActiveChanged(bool active);

private:
    bool active_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ScreenSaver saver;
    if (!bus.isConnected()
        || !bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "fake_screen_saver: %s\n", bus.lastError().message().toLocal8Bit().constData());
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, size_t(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line == "lock" || line == "unlock")
                saver.set(line == "lock");
            // Said once the signal is on its way: the test may look then.
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    });
    return app.exec();
}

#include "fake_screen_saver.moc"
