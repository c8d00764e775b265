/*
 * Lets the caller's function stand in for a person answering the dialog.
 */
#include "platform/gui/fakes/scripted_modal_runner.h"

namespace platform {

// With no function given, the answer is 0 (QDialog::Rejected).
int ScriptedModalRunner::run(QDialog& dialog) { return answer_ ? answer_(dialog) : 0; }

} // namespace platform
