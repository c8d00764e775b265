// A window of a program of its own, for the monitor's desktop tests: shows a
// top-level window titled by the first argument, prints "window ID" (the X
// window, in decimal) once it is on the screen, and ends when its standard
// input closes. Copied under another name it is another application, as
// the desktop tells them apart by the program's file name.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Window"));
    window.resize(200, 100);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        std::printf("window %llu\n", static_cast<unsigned long long>(window.winId()));
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QCoreApplication::quit();
    });
    return app.exec();
}
