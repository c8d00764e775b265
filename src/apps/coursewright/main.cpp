// Coursewright, the course editor.
//
//   coursewright                     the editor window
//   coursewright --screenshot FILE   loads as usual, renders the main window
//                                    offscreen into FILE (PNG), prints what
//                                    was loaded and ends; message boxes go to
//                                    standard error and are answered with
//                                    their first button.
//   coursewright --drill L.E.D | --line LINE | --book ...
//                                    the drill harness (drill_harness.h).
//   coursewright --render-graph OUT.png ...
//                                    draws a result chart (render_graph.h).
//   coursewright --render-keyboard KBD OUT.png ...
//                                    draws a layout with the on-screen keyboard
//                                    into a PNG (render_keyboard.h).
//   coursewright --preview-sample N --shot FILE [--dark]
//                                    the print preview with N drawn pages,
//                                    grabbed into FILE (harness_print_preview.h).
//   coursewright --statistics USER [--shot FILE] [--tab NAME] [--dark]
//                                    the statistics window of the tutor's own
//                                    results (harness_statistics.h).
//   coursewright --select PATH ...   selects the node PATH ("english.cnt:1.2.2":
//                                    course file, lesson, exercise, drill from 1)
//                                    first, in the window or before the grab.
//   coursewright --dark ...          Fusion style and a dark palette, as a dark
//                                    desktop theme gives, to check the pages in it.
//   coursewright --verify-all ...    runs "Verify All Courses" after the start;
//                                    with --screenshot the report window is grabbed.
//   coursewright --screenshot FILE --select PATH --new-keys ... | --generate-drill |
//                --keyboard-window | --settings-layout ...
//                                    editor actions before the grab (harness_editor_actions.h).
//   coursewright --select PATH --command NAME... [--answer A]... [--dump] [--screenshot FILE]
//                                    editor commands pressed from the shell, then the
//                                    window's controls printed (harness_commands.h).
//   coursewright --exit-after-first-paint
//                                    starts as usual and ends once the main window has
//                                    been painted, printing when that was (for the
//                                    start-up measurements, first_paint_report.h).
//
// The installation folder is the program's folder unless KORVALA_ROOT names another;
// an installed program uses the user's copy of the shipped sample (first_start.h).
#include "platform/gui/dark_desktop.h"
#include "toolbox/gui/program_icons.h"
#include "drill_harness.h"
#include "harness_print_preview.h"
#include "harness_statistics.h"
#include "report_hook.h"
#include "harness_dump.h"
#include "harness_editor_actions.h"
#include "harness_output.h"
#include "render_graph.h"
#include "render_icons.h"
#include "render_keyboard.h"
#include "editor/app_form.h"
#include "editor/first_paint.h"
#include "first_paint_report.h"
#include "editor_session/editor_session.h"
#include "editor_session/node_path.h"
#include "editor/progress_window.h"
#include "editor/review_generator.h"
#include "platform/dialogs.h"
#include "platform/gui/display_choice.h"
#include "platform/gui/widget_dialogs.h"
#include "platform/keyboard/keyboard_layout_service.h"
#include "platform/keyboard/x11/x11_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "platform/net/qt_web_fetcher.h"
#include "platform/services.h"
#include "program_settings/first_start.h"

#include "workspace/workspace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

void usage(FILE* to)
{
    std::fprintf(to, "usage: coursewright [--dark] [--verify-all] [--select PATH] [--screenshot FILE]\n");
    std::fprintf(to, "       coursewright [--select PATH] --exit-after-first-paint\n");
    std::fprintf(to, "       coursewright --preview-sample N --shot FILE [--dark]\n");
    std::fprintf(to, "%s", qPrintable(coursewright::editorActionsUsage()));
}

// Every option, on standard output.
void help()
{
    usage(stdout);
    std::fprintf(stdout, "%s", qPrintable(coursewright::harnessUsage()));
    std::fprintf(stdout, "%s", qPrintable(coursewright::renderGraphUsage()));
    std::fprintf(stdout, "%s", qPrintable(coursewright::renderKeyboardUsage()));
    std::fprintf(stdout, "%s", qPrintable(coursewright::renderIconsUsage()));
    std::fprintf(stdout, "%s", qPrintable(coursewright::statisticsUsage()));
    std::fprintf(stdout, "Relative output paths (--screenshot, --shot, --result-shot, --keyboard-shot,\n"
                         "--page-shots, the rendered pictures) are the current folder's.\n"
                         "--check-layout (with any of them) checks every window or page as it is grabbed:\n"
                         "a control outside its parent, visible neighbours on top of each other or a key\n"
                         "outside its keyboard is printed as \"layout: FAULT\", a clean page as\n"
                         "\"layout ok: FILE\".\n");
    std::fflush(stdout);
}

struct Arguments {
    QString screenshotFile;
    QString selectPath;
    bool dark = false;
    bool verifyAll = false;
    // Ends once the main window has been painted and says when (start-up
    // measurements); nobody is there to answer a message box.
    bool exitAfterFirstPaint = false;
    coursewright::EditorActions actions;

    // A run that ends once it has shown what it was asked for: a grab, a
    // dump of the controls or editor commands pressed from the shell.
    bool endsByItself() const
    {
        return !screenshotFile.isEmpty() || actions.dump || !actions.commands.isEmpty() || !actions.answers.isEmpty();
    }
};

// False for anything but each option at most once, with a non-empty value
// for those that take one.
bool parseArguments(const QStringList& args, Arguments& out)
{
    qsizetype i = 0;
    while (i < args.size()) {
        if (args[i] == QLatin1String("--dark")) {
            if (out.dark)
                return false;
            out.dark = true;
            ++i;
            continue;
        }
        if (args[i] == QLatin1String("--verify-all")) {
            if (out.verifyAll)
                return false;
            out.verifyAll = true;
            ++i;
            continue;
        }
        if (args[i] == QLatin1String("--exit-after-first-paint")) {
            if (out.exitAfterFirstPaint)
                return false;
            out.exitAfterFirstPaint = true;
            ++i;
            continue;
        }
        bool bad = false;
        if (out.actions.take(args, i, bad)) {
            if (bad)
                return false;
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty())
            return false;
        QString* target = nullptr;
        if (args[i] == QLatin1String("--screenshot"))
            target = &out.screenshotFile;
        else if (args[i] == QLatin1String("--select"))
            target = &out.selectPath;
        if (!target || !target->isEmpty())
            return false;
        *target = args[i + 1];
        i += 2;
    }
    // Relative names are the caller's: the session moves to the installation.
    if (!out.screenshotFile.isEmpty())
        out.screenshotFile = QFileInfo(out.screenshotFile).absoluteFilePath();
    out.actions.resolvePaths();
    // The editor actions belong to a run that ends by itself; the measured
    // start is the plain window's.
    if (out.exitAfterFirstPaint && (out.endsByItself() || out.verifyAll || out.actions.any()))
        return false;
    return !out.actions.any() || out.endsByItself();
}

// Selects the node, or the first lesson when no path was given. False when
// the path names no node (said on standard error).
bool selectStart(editor::TAppForm& form, editor_session::EditorSession& session, const QString& path)
{
    if (path.isEmpty()) {
        form.showFirstLesson();
        return true;
    }
    const QModelIndex node = editor_session::nodeForPath(session.tree(), path);
    if (!node.isValid()) {
        std::fprintf(stderr, "coursewright: no course node %s\n", qPrintable(path));
        return false;
    }
    form.selectNode(node);
    return true;
}

int offscreenRun(editor::TAppForm& form, editor_session::EditorSession& session, const QString& file, const QString& node,
                 bool verifyAll, const coursewright::EditorActions& actions)
{
    form.resize(1100, 720);
    form.show();
    // A grab shows the node it was asked for: the settings dialog a new
    // author gets on the first selection would load the courses again under it.
    session.newuser = false;
    coursewright::prepareEditorActions(form, actions);
    if (!selectStart(form, session, node))
        return 2;
    if (const int result = coursewright::runEditorActions(form, session, actions); result != 0)
        return result;
    if (verifyAll)
        form.VerifyAllCourses1Click();
    QApplication::processEvents();
    // The verification's report window, when a verification left it open.
    QWidget* report = form.reviewGenerator() && form.reviewGenerator()->isVisible() ? form.reviewGenerator() : nullptr;
    if (actions.dump) {
        coursewright::dumpControls(&form);
        if (report)
            coursewright::dumpControls(report);
    }
    if (!file.isEmpty()) {
        QWidget* shown = verifyAll && form.reviewGenerator() ? static_cast<QWidget*>(form.reviewGenerator()) : &form;
        if (!actions.grabber.save(*shown, file))
            return 1;
        std::printf("Screenshot: %s\n", qPrintable(file));
    }
    const editor_session::EditorSession::Counts c = session.counts();
    std::printf("Loaded: %d courses, %d lessons, %d exercises, %d drills\n", c.courses, c.lessons, c.exercises,
                c.drills);
    std::fflush(stdout);
    form.close();
    return 0;
}

} // namespace

// The runs that only render (a screenshot, a harness run, a chart or a
// keyboard picture) need no display.
bool rendersOnly(const QStringList& args)
{
    return args.contains(QStringLiteral("--screenshot")) || args.contains(QStringLiteral("--dump"))
           || args.contains(QStringLiteral("--exit-after-first-paint"))
           || args.contains(QStringLiteral("--command")) || args.contains(QStringLiteral("--answer"))
           || coursewright::isDrillHarnessCall(args)
           || coursewright::isRenderGraphCall(args) || coursewright::isRenderKeyboardCall(args)
           || coursewright::isRenderIconsCall(args)
           || coursewright::isPreviewSampleCall(args) || coursewright::isStatisticsShot(args);
}

int main(int argc, char** argv)
{
    const QStringList given = platform::programArguments(argc, argv).mid(1);
    if (given.contains(QStringLiteral("--help")) || given.contains(QStringLiteral("-h"))) {
        help();
        return 0;
    }
    if (rendersOnly(given)) {
        platform::useOffscreenWithoutDisplay(given);
        platform::quietOffscreenNotices();
    } else if (!platform::platformOrDisplayNamed(given)) {
        // Qt would abort without a display; say what to do instead.
        std::fprintf(stderr, "coursewright: no display (DISPLAY is not set); --screenshot FILE renders offscreen\n");
        return 2;
    }
    QApplication app(argc, argv);
    if (coursewright::isRenderIconsCall(given))
        return coursewright::runRenderIcons(given);
    // Drawing the icon takes a font and eight pictures: the editor's window
    // gets it after its first frame (below), every other run now.
    const auto useProgramIcon = [] {
        QApplication::setWindowIcon(toolbox::programIcon(toolbox::ProgramIcon::Coursewright));
    };
    if (rendersOnly(given) && !given.contains(QStringLiteral("--exit-after-first-paint")))
        useProgramIcon();
    // An installed editor works on the user's own copy of the sample installation.
    if (const QString why = program_settings::adoptInstallationFolder(QCoreApplication::applicationDirPath());
        !why.isEmpty()) {
        platform::ConsoleDialogs console;
        platform::WidgetDialogs widgets;
        platform::Dialogs& dialogs = rendersOnly(given) ? static_cast<platform::Dialogs&>(console) : widgets;
        dialogs.messageBox(why, QStringLiteral("Coursewright"), platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return 1;
    }
    // What the program shares; in force for code that still reaches the
    // program-wide objects.
    workspace::Workspace ws;
    workspace::InstalledWorkspace installedWorkspace(ws);
    // The result pages' report buttons draw into print preview windows.
    coursewright::PreviewReportHook reportHook(ws);
    QStringList args = QApplication::arguments().mid(1);
    const coursewright::PageGrabber grabber(coursewright::takeCheckLayoutOption(args));
    if (coursewright::isRenderGraphCall(args))
        return coursewright::runRenderGraph(args);
    // The drill harness brings its own clock, layout and message boxes.
    if (coursewright::isDrillHarnessCall(args))
        return coursewright::runDrillHarness(args, ws, grabber);
    if (coursewright::isRenderKeyboardCall(args))
        return coursewright::runRenderKeyboard(args, ws);
    if (coursewright::isPreviewSampleCall(args))
        return coursewright::runPreviewSample(app, args, ws, grabber);
    if (coursewright::isStatisticsCall(args))
        return coursewright::runStatistics(app, args, ws, grabber);
    // On a desktop the active keyboard layout and Caps Lock are the X server's.
    platform::XkbLayoutService layouts(platform::makeX11LayoutProbe());
    platform::ScopedKeyboardLayouts useLayouts(&layouts);
    // Files and settings named by a web address are fetched, not refused.
    platform::QtWebFetcher web;
    platform::services().web = &web;
    Arguments options;
    if (!parseArguments(args, options)) {
        usage(stderr);
        return 2;
    }
    options.actions.grabber = grabber;
    const bool endsByItself = options.endsByItself();
    if (options.dark)
        platform::applyDarkDesktop(app);

    // Nobody can answer a box in the offscreen mode: they go to standard
    // error, or to the harness's answers when the command line gives some.
    platform::ConsoleDialogs consoleDialogs;
    platform::WidgetDialogs widgetDialogs;
    coursewright::HarnessDialogs answeredDialogs(options.actions.answers);
    const bool answered = !options.actions.answers.isEmpty() || !options.actions.commands.isEmpty();
    platform::services().dialogs = options.exitAfterFirstPaint ? static_cast<platform::Dialogs*>(&consoleDialogs)
                                   : !endsByItself             ? static_cast<platform::Dialogs*>(&widgetDialogs)
                                   : answered                  ? static_cast<platform::Dialogs*>(&answeredDialogs)
                                                               : static_cast<platform::Dialogs*>(&consoleDialogs);

    editor_session::EditorSession session(ws);
    editor::ProgressWindow progress;
    if (!endsByItself)
        progress.attach(session);
    if (!session.start())
        return session.exitCode();
    session.setProgressHooks({});

    editor::TAppForm form(session);
    form.preview().reports = &reportHook;
    if (endsByItself)
        return offscreenRun(form, session, options.screenshotFile, options.selectPath, options.verifyAll,
                            options.actions);

    // A measured start ends at its first frame: the settings dialog a new
    // author gets on the first selection would wait for a person first.
    if (options.exitAfterFirstPaint)
        session.newuser = false;
    // The window and its filled tree are shown in this turn; what the first
    // frame does not need follows it.
    editor::afterFirstPaint(form, [&] {
        if (options.exitAfterFirstPaint) {
            coursewright::reportFirstPaint(stdout);
            QCoreApplication::exit(0);
            return;
        }
        useProgramIcon();
    });
    form.placeOnWorkArea();
    form.show();
    // The window opens on a node, as a grab does: a page bound to no course
    // would take edits that go nowhere.
    if (!selectStart(form, session, options.selectPath))
        return 2;
    if (options.verifyAll)
        form.VerifyAllCourses1Click();
    const int result = app.exec();
    session.close();
    return result != 0 ? result : session.exitCode();
}
