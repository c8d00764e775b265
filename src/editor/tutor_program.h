#pragma once
// The typing tutor that "&Run Typing Tutor.." starts: "korvtut.exe" in the
// program folder, else a native "korvtut", both looked up ignoring letter case.
#include <QString>

namespace platform {
class Dialogs;
}

namespace settings {
class TLocalize;
}

namespace editor {

// The tutor's full path, or empty when the folder holds neither name.
QString findTutorProgram(const QString& folder);

// Starts the tutor from `folder` (its working folder). A missing tutor, or one
// that cannot be started, is told to the author in a message box; false then.
bool runTutorProgram(const QString& folder, const settings::TLocalize& texts, platform::Dialogs& dialogs);

} // namespace editor
