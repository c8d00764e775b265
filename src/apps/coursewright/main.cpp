// Coursewright, the course editor. The main window arrives with the editor
// start-up work; until then the program says what is available.
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("Coursewright: the course editor window is not built yet.\n"
                "Available now: coursewright-cli (run it with --help).\n");
    return 0;
}
