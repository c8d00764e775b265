// Coursewright, the course editor.
//
//   coursewright                     the editor window
//   coursewright --screenshot FILE   loads as usual, renders the main window
//                                    offscreen into FILE (PNG), prints what
//                                    was loaded and ends; message boxes go to
//                                    standard error and are answered with
//                                    their first button.
//
// The installation folder is the program's folder unless KORVALA_ROOT names another.
#include "editor/app_form.h"
#include "editor_session/editor_session.h"
#include "editor/progress_window.h"
#include "platform/dialogs.h"
#include "platform/gui/widget_dialogs.h"
#include "platform/keyboard/keyboard_layout_service.h"
#include "platform/keyboard/x11/x11_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "platform/net/qt_web_fetcher.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QStringList>
#include <cstdio>

namespace {

void usage()
{
    std::fprintf(stderr, "usage: coursewright [--screenshot FILE]\n");
}

int screenshot(editor::TAppForm& form, editor::EditorSession& session, const QString& file)
{
    form.resize(1100, 720);
    form.show();
    form.showFirstLesson();
    QApplication::processEvents();
    const QPixmap picture = form.grab();
    const QString path = QFileInfo(file).absoluteFilePath();
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "coursewright: cannot write the screenshot %s\n", qPrintable(path));
        return 1;
    }
    const editor::EditorSession::Counts c = session.counts();
    std::printf("Screenshot: %s\n", qPrintable(path));
    std::printf("Loaded: %d courses, %d lessons, %d exercises, %d drills\n", c.courses, c.lessons, c.exercises,
                c.drills);
    std::fflush(stdout);
    form.close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // On a desktop the active keyboard layout and Caps Lock are the X server's.
    platform::XkbLayoutService layouts(platform::makeX11LayoutProbe());
    platform::ScopedKeyboardLayouts useLayouts(&layouts);
    // Files and settings named by a web address are fetched, not refused.
    platform::QtWebFetcher web;
    platform::services().web = &web;
    QStringList args = QApplication::arguments().mid(1);
    QString screenshotFile;
    if (!args.isEmpty()) {
        if (args.size() != 2 || args[0] != QLatin1String("--screenshot") || args[1].isEmpty()) {
            usage();
            return 2;
        }
        screenshotFile = args[1];
    }

    // Nobody can answer a box in the offscreen mode: they go to standard error.
    platform::ConsoleDialogs consoleDialogs;
    platform::WidgetDialogs widgetDialogs;
    platform::services().dialogs = screenshotFile.isEmpty() ? static_cast<platform::Dialogs*>(&widgetDialogs)
                                                            : static_cast<platform::Dialogs*>(&consoleDialogs);

    editor::EditorSession session;
    editor::ProgressWindow progress;
    if (screenshotFile.isEmpty())
        progress.attach(session);
    if (!session.start())
        return session.exitCode();
    session.setProgressHooks({});

    editor::TAppForm form(session);
    if (!screenshotFile.isEmpty())
        return screenshot(form, session, screenshotFile);

    form.placeOnWorkArea();
    form.show();
    const int result = app.exec();
    session.close();
    return result != 0 ? result : session.exitCode();
}
