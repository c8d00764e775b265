/*
 * Runs the statistics window for a learner of the tutor, either interactively or, with --shot, as
 * a single grab of a chosen tab. Options are parsed and checked before anything is loaded. Then
 * the language texts and program settings are read from the installation folder, the user folders
 * are pointed at the learners' data path, and the window opens on the chosen tab. Without --shot
 * the event loop's exit code is returned; with it the window is grabbed once and 0 is returned.
 */
#include "harness_statistics.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/gui/dark_desktop.h"
#include "platform/gui/widget_dialogs.h"
#include "program_settings/program_settings.h"
#include "settings/localize.h"
#include "typing_stats/gui/statistics_opening.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace coursewright {

namespace {

const QString kCall = QStringLiteral("--statistics");

int usageError(const QString& why)
{
    std::fprintf(stderr, "coursewright --statistics: %s\n%s", qPrintable(why), qPrintable(statisticsUsage()));
    return 2;
}

} // namespace

// The word may stand anywhere among the arguments.
bool isStatisticsCall(const QStringList& args) { return args.contains(kCall); }

bool isStatisticsShot(const QStringList& args) { return isStatisticsCall(args) && args.contains(QStringLiteral("--shot")); }

QString statisticsUsage()
{
    return QStringLiteral("       coursewright --statistics USER [--shot FILE] [--tab heatmap|pairs|trend|words|results] "
                          "[--dark]\n"
                          "                                    the statistics window of the tutor's own results of "
                          "USER;\n"
                          "                                    --shot grabs the tab into FILE and ends\n");
}

int runStatistics(QApplication& app, const QStringList& arguments, workspace::Workspace& ws, const PageGrabber& grabber)
{
    QStringList args = arguments;
    QString user, shot, tab = QStringLiteral("heatmap");
    bool dark = false;
    // --statistics and --shot are taken once each, and a repeat falls to the unknown-option error;
    // --tab may repeat and the last one wins.
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--dark")) {
            dark = true;
        } else if (option == kCall && !args.isEmpty() && user.isEmpty()) {
            user = args.takeFirst();
        } else if (option == QLatin1String("--shot") && !args.isEmpty() && shot.isEmpty()) {
            shot = QFileInfo(args.takeFirst()).absoluteFilePath();
        } else if (option == QLatin1String("--tab") && !args.isEmpty()) {
            tab = args.takeFirst();
        } else {
            return usageError(QStringLiteral("unknown option ") + option);
        }
    }
    if (user.isEmpty())
        return usageError(QStringLiteral("no user named"));
    // Offscreen nobody could close the window: such a run only grabs.
    if (shot.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return usageError(QStringLiteral("offscreen the window is only grabbed: give --shot FILE"));
    // The tab name is checked before texts or settings are loaded, so a bad name fails with exit
    // code 2 and no other work.
    const std::optional<typing_stats::gui::StatisticsWindow::Tab> named =
        typing_stats::gui::StatisticsWindow::tabNamed(tab);
    if (!named)
        return usageError(QStringLiteral("no tab ") + tab);
    if (dark)
        platform::applyDarkDesktop(app);

    const QString root = qEnvironmentVariable("KORVALA_ROOT");
    // Made absolute here and given a trailing slash below for the installation folder setting.
    const QString folder = QDir(root.isEmpty() ? QCoreApplication::applicationDirPath() : root).absolutePath();
    ws.texts.setFolder(folder);
    ws.texts.setProgram(settings::TLocalize::Program::Editor);
    if (ws.texts.LoadAuto(QStringLiteral("language"), settings::TLocalize::Full) != 0) {
        std::fprintf(stderr, "coursewright --statistics: no usable language texts in %s\n", qPrintable(folder));
        return 1;
    }
    // A grab has nobody to answer a box: it goes to standard error.
    platform::ConsoleDialogs console;
    platform::WidgetDialogs widgets;
    // A grab uses console dialogs so no box can hold it up; an interactive run shows real message
    // boxes.
    platform::Dialogs& dialogs = shot.isEmpty() ? static_cast<platform::Dialogs&>(widgets) : console;
    program_settings::TProgramSettings::Options options{ws.texts, ws.settings, dialogs};
    options.installationFolder = folder + u'/';
    program_settings::TProgramSettings program(QString(), options);
    // When the settings ask to end the program, their failure is shown and the run returns 1.
    if (program.endRequested()) {
        program.showStartupFailure();
        return 1;
    }
    typing_stats::gui::StatisticsOpening opening;
    opening.userName = user;
    opening.tutor = true;
    opening.dark = dark;
    opening.today = platform::fromDayNumber(ws.services.clock->now()).date();
    // The learners' data folder, where the tutor keeps its users (the
    // editor's own data folder holds only the editor's user).
    typing_data::UserFolders folders = typing_data::UserFolders::fromProgramSettings(program);
    folders.dataPath = program.LearnerDataPath;
    const typing_stats::StatisticsSource source{folders, *ws.services.codePage};
    const std::unique_ptr<typing_stats::gui::StatisticsWindow> window =
        typing_stats::gui::openStatisticsWindow(source, &program, ws.texts, dialogs, opening);
    if (!window)
        return 1;
    window->resize(860, 620);
    window->showTab(*named);
    window->show();
    // An interactive run stays in the event loop and returns its exit code.
    if (shot.isEmpty())
        return app.exec();
    // If showTab could not switch to the results tab, the window is on another tab; that ends as a
    // usage error instead of grabbing the wrong tab.
    if (*named == typing_stats::gui::StatisticsWindow::ResultsTab && window->currentTab() != *named)
        return usageError(QStringLiteral("no results tab"));
    // Lets the shown window lay out and paint before it is grabbed.
    QApplication::processEvents();
    if (!grabber.save(*window, shot))
        return 1;
    std::printf("Screenshot: %s\n", qPrintable(shot));
    return 0;
}

} // namespace coursewright
