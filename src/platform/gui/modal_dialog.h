#pragma once
// Every modal dialog of the programs is run through here instead of
// QDialog::exec, so that tests answer it themselves and an offscreen run
// never waits for a person: there a dialog is taken as accepted with what it
// shows, as message boxes are answered with their first button.
#include "platform/program_wide.h"

#include <functional>

class QDialog;

namespace platform {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // A QDialog::DialogCode.
    virtual int run(QDialog& dialog);
};

// Answers with a function of the test's: it may change the dialog's controls
// and returns the code.
class ScriptedModalRunner : public ModalRunner {
public:
    explicit ScriptedModalRunner(std::function<int(QDialog&)> answer) : answer_(std::move(answer)) {}
    int run(QDialog& dialog) override { return answer_ ? answer_(dialog) : 0; }

private:
    std::function<int(QDialog&)> answer_;
};

ProgramWide<ModalRunner>& modalRunnerHolder();
using ScopedModalRunner = ScopedReplacement<ModalRunner, modalRunnerHolder>;

int runModal(QDialog& dialog);

} // namespace platform
