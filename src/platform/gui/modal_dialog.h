#pragma once
// Every modal dialog of the programs is run through here instead of
// QDialog::exec, so that tests answer it themselves and an offscreen run
// never waits for a person: there a dialog is taken as accepted with what it
// shows, as message boxes are answered with their first button.
#include "platform/program_wide.h"

class QDialog;

namespace platform {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // A QDialog::DialogCode.
    virtual int run(QDialog& dialog);
};

ProgramWide<ModalRunner>& modalRunnerHolder();
using ScopedModalRunner = ScopedReplacement<ModalRunner, modalRunnerHolder>;

int runModal(QDialog& dialog);

} // namespace platform
