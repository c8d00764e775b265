// The main window's command pictures and tool tips. The pictures follow the
// window's palette, so a dark desktop theme gets light lines and a light
// one dark lines, and a disabled command is always the quieter of the two.
#include "editor/app_form.h"
#include "editor/tool_icons.h"

#include <QAction>
#include <QEvent>
#include <map>

namespace editor {

void TAppForm::describeCommands()
{
    const struct {
        const char* action;
        const char* tip;
    } tips[] = {
        {"ToolNew", "Add a new lesson, exercise or drill at the end of the selected course, lesson or exercise"},
        {"FileSave1", "Save every changed course and drill text"},
        {"ReloadCourselist1", "Read all course files again from the disk"},
        {"TestDrive1", "Run the selected lesson or exercise as the learner sees it"},
        {"ArrowUp", "Move the selected item up among its neighbours"},
        {"ArrowDown", "Move the selected item down among its neighbours"},
        {"RunKorvala1", "Start the Korvala typing tutor"},
        {"ShowVirtualKbd", "Show or hide the keyboard with the drill's studied and new keys"},
        {"SettingsButton", "Choose the keyboard layout and the languages of the courses shown"},
        {"PopupDelete", "Delete the selected lesson, exercise or drill"},
        {"FindNode1", "Find a course, lesson, exercise or drill by part of its name"},
    };
    for (const auto& entry : tips) {
        QAction* command = action(QString::fromLatin1(entry.action));
        QString tip = QString::fromLatin1(entry.tip);
        if (!command->shortcut().isEmpty())
            tip += QStringLiteral(" (") + command->shortcut().toString(QKeySequence::NativeText) + u')';
        command->setToolTip(tip);
    }
}

void TAppForm::showCommandIcons()
{
    const struct {
        const char* action;
        ToolIcon icon;
    } icons[] = {
        {"ToolNew", ToolIcon::New},
        {"FileNew1", ToolIcon::New},
        {"FileNew2", ToolIcon::New},
        {"FileSave1", ToolIcon::Save},
        {"ReloadCourselist1", ToolIcon::Reload},
        {"TestDrive1", ToolIcon::Preview},
        {"PopupPreview", ToolIcon::Preview},
        {"ArrowUp", ToolIcon::MoveUp},
        {"ArrowDown", ToolIcon::MoveDown},
        {"RunKorvala1", ToolIcon::RunTutor},
        {"ShowVirtualKbd", ToolIcon::Keyboard},
        {"ShowVirtualKbd1", ToolIcon::Keyboard},
        {"SettingsButton", ToolIcon::Settings},
        {"Settings1", ToolIcon::Settings},
        {"PopupDelete", ToolIcon::Delete},
        {"FindNode1", ToolIcon::Find},
    };
    // One icon per picture: the commands that share it share what it has drawn.
    std::map<ToolIcon, QIcon> drawn;
    for (const auto& entry : icons)
        if (QAction* command = action(QString::fromLatin1(entry.action))) {   // none yet while the window is built
            auto [at, fresh] = drawn.try_emplace(entry.icon);
            if (fresh)
                at->second = toolIcon(entry.icon, palette());
            command->setIcon(at->second);
        }
}

void TAppForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        showCommandIcons();
}

} // namespace editor
