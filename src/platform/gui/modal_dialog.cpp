/*
 * Routes modal dialogs through one program-wide runner that tests can replace. The default runner
 * accepts at once on the offscreen platform and otherwise calls exec.
 */
#include "platform/gui/modal_dialog.h"

#include <QDialog>
#include <QGuiApplication>

namespace platform {

int ModalRunner::run(QDialog& dialog)
{
    // Nobody can answer a dialog offscreen, so it counts as accepted, unchanged.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QDialog::Accepted;
    return dialog.exec();
}

ProgramWide<ModalRunner>& modalRunnerHolder()
{
    static ProgramWide<ModalRunner> holder;
    return holder;
}

int runModal(QDialog& dialog) { return modalRunnerHolder().get().run(dialog); }

} // namespace platform
