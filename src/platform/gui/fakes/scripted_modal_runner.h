#pragma once
// A modal runner that answers with a function of the caller's: it may change
// the dialog's controls and returns the code. The tests and the editor's
// harness put it in force with ScopedModalRunner.
#include "platform/gui/modal_dialog.h"

#include <functional>

namespace platform {

class ScriptedModalRunner : public ModalRunner {
public:
    explicit ScriptedModalRunner(std::function<int(QDialog&)> answer) : answer_(std::move(answer)) {}
    int run(QDialog& dialog) override;

private:
    std::function<int(QDialog&)> answer_;
};

} // namespace platform
