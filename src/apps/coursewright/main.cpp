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
//
// The installation folder is the program's folder unless KORVALA_ROOT names another.
#include "dark_theme.h"
#include "toolbox/gui/program_icons.h"
#include "drill_harness.h"
#include "harness_print_preview.h"
#include "report_hook.h"
#include "harness_editor_actions.h"
#include "render_graph.h"
#include "render_keyboard.h"
#include "editor/app_form.h"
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

#include "workspace/workspace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QStringList>
#include <cstdio>

namespace {

void usage()
{
    std::fprintf(stderr, "usage: coursewright [--dark] [--verify-all] [--select PATH] [--screenshot FILE]\n");
    std::fprintf(stderr, "       coursewright --preview-sample N --shot FILE [--dark]\n");
    std::fprintf(stderr, "%s", qPrintable(coursewright::editorActionsUsage()));
}

struct Arguments {
    QString screenshotFile;
    QString selectPath;
    bool dark = false;
    bool verifyAll = false;
    coursewright::EditorActions actions;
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
    // The editor actions belong to a grab.
    return !out.actions.any() || !out.screenshotFile.isEmpty();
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

int screenshot(editor::TAppForm& form, editor_session::EditorSession& session, const QString& file, const QString& node,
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
    QWidget* shown = verifyAll ? static_cast<QWidget*>(form.reviewGenerator()) : &form;
    const QPixmap picture = shown->grab();
    const QString path = QFileInfo(file).absoluteFilePath();
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "coursewright: cannot write the screenshot %s\n", qPrintable(path));
        return 1;
    }
    const editor_session::EditorSession::Counts c = session.counts();
    std::printf("Screenshot: %s\n", qPrintable(path));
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
    return args.contains(QStringLiteral("--screenshot")) || coursewright::isDrillHarnessCall(args)
           || coursewright::isRenderGraphCall(args) || coursewright::isRenderKeyboardCall(args)
           || coursewright::isPreviewSampleCall(args);
}

int main(int argc, char** argv)
{
    const QStringList given = platform::programArguments(argc, argv).mid(1);
    if (given.contains(QStringLiteral("--help")) || given.contains(QStringLiteral("-h"))) {
        usage();
        std::fprintf(stderr, "%s", qPrintable(coursewright::harnessUsage()));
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
    QApplication::setWindowIcon(toolbox::programIcon(toolbox::ProgramIcon::Coursewright));
    // What the program shares; in force for code that still reaches the
    // program-wide objects.
    workspace::Workspace ws;
    workspace::InstalledWorkspace installedWorkspace(ws);
    // The result pages' report buttons draw into print preview windows.
    coursewright::PreviewReportHook reportHook(ws);
    if (coursewright::isRenderGraphCall(QApplication::arguments().mid(1)))
        return coursewright::runRenderGraph(QApplication::arguments().mid(1));
    // The drill harness brings its own clock, layout and message boxes.
    if (coursewright::isDrillHarnessCall(QApplication::arguments().mid(1)))
        return coursewright::runDrillHarness(QApplication::arguments().mid(1), ws);
    if (coursewright::isRenderKeyboardCall(QApplication::arguments().mid(1)))
        return coursewright::runRenderKeyboard(QApplication::arguments().mid(1), ws);
    if (coursewright::isPreviewSampleCall(QApplication::arguments().mid(1)))
        return coursewright::runPreviewSample(app, QApplication::arguments().mid(1), ws);
    // On a desktop the active keyboard layout and Caps Lock are the X server's.
    platform::XkbLayoutService layouts(platform::makeX11LayoutProbe());
    platform::ScopedKeyboardLayouts useLayouts(&layouts);
    // Files and settings named by a web address are fetched, not refused.
    platform::QtWebFetcher web;
    platform::services().web = &web;
    QStringList args = QApplication::arguments().mid(1);
    Arguments options;
    if (!parseArguments(args, options)) {
        usage();
        return 2;
    }
    const QString screenshotFile = options.screenshotFile;
    if (options.dark)
        coursewright::applyDarkTheme(app);

    // Nobody can answer a box in the offscreen mode: they go to standard error.
    platform::ConsoleDialogs consoleDialogs;
    platform::WidgetDialogs widgetDialogs;
    platform::services().dialogs = screenshotFile.isEmpty() ? static_cast<platform::Dialogs*>(&widgetDialogs)
                                                            : static_cast<platform::Dialogs*>(&consoleDialogs);

    editor_session::EditorSession session(ws);
    editor::ProgressWindow progress;
    if (screenshotFile.isEmpty())
        progress.attach(session);
    if (!session.start())
        return session.exitCode();
    session.setProgressHooks({});

    editor::TAppForm form(session);
    form.preview().reports = &reportHook;
    if (!screenshotFile.isEmpty())
        return screenshot(form, session, screenshotFile, options.selectPath, options.verifyAll, options.actions);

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
