#pragma once
// "&Edit Course Structure ": the selected course's file opened with the
// desktop's own program for it, where the author edits the structure as
// text. The editor cannot tell whether such a program exists until it asks.
#include <QString>

namespace platform {
class Dialogs;
}

namespace settings {
class TLocalize;
}

namespace editor {

// Opens `courseFile`. When it cannot be opened (it is gone, or no program
// opens ".cnt" files) a message box names the file and the reason; false then.
bool openCourseStructure(const QString& courseFile, const settings::TLocalize& texts, platform::Dialogs& dialogs);

} // namespace editor
