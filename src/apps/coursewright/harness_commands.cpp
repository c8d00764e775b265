/*
 * Runs a list of editor command names against the editor form as if they were picked from its
 * menus. Every name is checked before any command runs. Each command is then found as a menu
 * action (New items by caption, the others by action name) or as the Make Editable button. It is
 * pressed only when enabled and visible, and then lines give the outcome, the selected node, the
 * caption and the status text. Preview gets its own timer loop, which prints each page and closes
 * it once it has loaded.
 */
#include "harness_commands.h"

#include "harness_lesson.h"
#include "harness_output.h"

#include "drill_engine/book_form.h"
#include "drill_engine/form_view.h"
#include "drill_engine/result_view.h"
#include "editor/app_form.h"
#include "editor/preview_window.h"
#include "editor_session/editor_session.h"
#include "editor_session/node_path.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace coursewright {

namespace {

// The New items carry the kind of node they make in their captions, which
// follow the selection ("New Lesson" and "New Exercise" on a lesson).
QAction* newItemCalled(editor::TAppForm& form, const QString& caption)
{
    // Both New actions are checked because their captions change with the selection; the first
    // whose text matches exactly is used.
    for (const char* name : {"FileNew1", "FileNew2"}) {
        QAction* item = form.action(QString::fromLatin1(name));
        if (item && item->text() == caption)
            return item;
    }
    return nullptr;
}

QAction* actionFor(editor::TAppForm& form, const QString& command)
{
    // Maps the command names a user passes onto the form's action object names; New and Make
    // Editable are handled elsewhere.
    static const QList<QPair<const char*, const char*>> actions = {
        {"Delete", "PopupDelete"},     {"Move Up", "ArrowUp"}, {"Move Down", "ArrowDown"}, {"Save All", "FileSave1"},
        {"Undo", "UndoChanges1"},      {"Verify", "VerifyMaterial1"}, {"Preview", "TestDrive1"}};
    for (const auto& [name, action] : actions)
        if (command == QLatin1String(name))
            return form.action(QString::fromLatin1(action));
    return nullptr;
}

// Ends each page of the Preview as soon as it has loaded, after printing it.
void previewAndEndEveryPage(editor::TAppForm& form, QAction& item)
{
    // A QPointer, so the timer sees null instead of a dangling pointer if the book window is
    // destroyed.
    QPointer<drill_engine::TBookFormEx> book;
    bool printed = false;
    // A zero-interval timer fires on every pass of the event loop that runs while the Preview is
    // showing, polling the current view until it has loaded.
    QTimer ender;
    ender.setInterval(0);
    QObject::connect(&ender, &QTimer::timeout, [&] {
        drill_engine::TFormView* view = book ? book->currentView() : nullptr;
        if (!view || !view->IsLoaded())
            return;
        // printed is reset whenever a view closes, so each page is printed once, on its first
        // loaded tick.
        if (!printed) {
            printed = true;
            printLine(QStringLiteral("preview ") + lessonPageLine(*view));
        }
        // Result pages are ended with close result 1; every other page is told to leave its modal
        // loop.
        if (dynamic_cast<drill_engine::TCustomResultView*>(view))
            view->SetCloseResult(1);
        else
            view->SetExitModal(true);
    });
    editor::PreviewWindow& preview = form.preview();
    // The previous callback is saved and restored after the Preview, because the new one captures
    // this function's locals by reference and must not be called once they are gone.
    const auto shownBefore = preview.onBookShown;
    preview.onBookShown = [&](drill_engine::TBookFormEx& shown) {
        book = &shown;
        QObject::connect(&shown, &drill_engine::TBookFormEx::viewClosing, &shown, [&printed] { printed = false; });
        ender.start();
    };
    item.trigger();
    ender.stop();
    preview.onBookShown = shownBefore;
}

void printState(editor::TAppForm& form, editor_session::EditorSession& session)
{
    const QString selected = editor_session::pathOfNode(session.selectedNode);
    printLine(QStringLiteral("selected: ") + (selected.isEmpty() ? QStringLiteral("none") : selected));
    printLine(QStringLiteral("caption: ") + form.windowTitle());
    const auto* status = form.findChild<QLabel*>(QStringLiteral("StatusLabel"));
    printLine(QStringLiteral("status: ") + (status ? status->text() : QString()));
}

} // namespace

const QStringList& editorCommandNames()
{
    static const QStringList names = {
        QStringLiteral("New Course"), QStringLiteral("New Lesson"), QStringLiteral("New Exercise"),
        QStringLiteral("New Drill"),  QStringLiteral("Delete"),     QStringLiteral("Move Up"),
        QStringLiteral("Move Down"),  QStringLiteral("Save All"),   QStringLiteral("Undo"),
        QStringLiteral("Make Editable"), QStringLiteral("Verify"),  QStringLiteral("Preview")};
    return names;
}

int runEditorCommands(editor::TAppForm& form, editor_session::EditorSession& session, const QStringList& commands)
{
    // All names are validated first, so a bad name anywhere returns 2 before any command has
    // touched the course.
    for (const QString& command : commands) {
        if (!editorCommandNames().contains(command)) {
            std::fprintf(stderr, "coursewright: --command takes one of: %s\n",
                         qPrintable(editorCommandNames().join(QStringLiteral(", "))));
            return 2;
        }
    }
    for (const QString& command : commands) {
        // The menus bring their items up to date as they open.
        form.File1Click();
        form.Edit1Click();
        QApplication::processEvents();
        bool done = false;
        if (command == QLatin1String("Make Editable")) {
            auto* button = form.findChild<QPushButton*>(QStringLiteral("MakeEditable"));
            if (button && button->isVisible() && button->isEnabled()) {
                button->click();
                done = true;
            }
        } else {
            QAction* item = command.startsWith(QLatin1String("New ")) ? newItemCalled(form, command)
                                                                      : actionFor(form, command);
            // A hidden or disabled item is not pressed; the command reports "not available here"
            // and the run continues with the next one.
            if (item && item->isEnabled() && item->isVisible()) {
                if (command == QLatin1String("Preview"))
                    previewAndEndEveryPage(form, *item);
                else
                    item->trigger();
                done = true;
            }
        }
        QApplication::processEvents();
        printLine(QStringLiteral("command %1: %2").arg(command, done ? QStringLiteral("done") : QStringLiteral("not available here")));
        printState(form, session);
    }
    return 0;
}

} // namespace coursewright
