// coursewright-cli: the command-line companion for course authors and
// administrators. It finds the longest registered command that the arguments
// begin with and hands it the rest.
#include "cli_help.h"
#include "command.h"

#include "platform/net/qt_web_fetcher.h"
#include "platform/services.h"

#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

// Commands that draw text need fonts, and only a GUI application has them.
// It runs offscreen unless a platform is named: no display is needed. Their
// help draws nothing.
bool drawsText(int argc, char** argv)
{
    if (argc < 2 || qstrcmp(argv[1], "report") != 0)
        return false;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return !cli::asksForHelp(args);
}

// The heatmap is drawn by the statistics window's keyboard, a widget.
bool drawsWidgets(int argc, char** argv)
{
    if (argc < 3 || qstrcmp(argv[1], "stats") != 0 || qstrcmp(argv[2], "heatmap") != 0)
        return false;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return !cli::asksForHelp(args);
}

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    const bool widgets = drawsWidgets(argc, argv);
    if (!widgets && !drawsText(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (widgets)
        return std::make_unique<QApplication>(argc, argv);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication& app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    // What the program shares; in force for code that still reaches the
    // program-wide objects.
    workspace::Workspace ws;
    workspace::InstalledWorkspace installedWorkspace(ws);
    cli::Io io{out, err, ws};

    platform::QtWebFetcher web;
    platform::services().web = &web;

    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        cli::printHelp(out);
        return 2;
    }
    if (cli::asksForHelp(args)) {
        cli::printHelpFor(args, out);
        return 0;
    }
    const cli::Command* best = nullptr;
    for (const cli::Command& c : cli::commands())
        if (args.mid(0, c.words.size()) == c.words && (!best || c.words.size() > best->words.size()))
            best = &c;
    if (!best) {
        err << "coursewright-cli: unknown command \"" << args.join(' ') << "\"; try --help" << Qt::endl;
        return 2;
    }
    const int rc = best->run(args.mid(best->words.size()), io);
    out.flush();
    err.flush();
    return rc;
}
