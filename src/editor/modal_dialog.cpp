/*
 * Routes modal dialogs through a program-wide ModalRunner; under the offscreen platform the
 * default runner skips exec and answers Accepted, so nothing waits for input without a screen.
 */
#include "editor/modal_dialog.h"

#include <QDialog>
#include <QGuiApplication>

namespace editor {

int ModalRunner::run(QDialog& dialog)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QDialog::Accepted;
    return dialog.exec();
}

platform::ProgramWide<ModalRunner>& modalRunnerHolder()
{
    static platform::ProgramWide<ModalRunner> holder;
    return holder;
}

int runModal(QDialog& dialog) { return modalRunnerHolder().get().run(dialog); }

} // namespace editor
