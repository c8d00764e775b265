#pragma once
// The three companion files that the Nexlan edition of the tutor reads next to
// a course's AICC export set: N.1.base (default review wizard), N.1.def
// (keyboard layout) and N.2.def (test settings). Administrators edit them on
// the server, so the editor only ever creates one that is missing: each is
// created exclusively, and a file of that name (in any letter case, or a link)
// is never opened for writing.
#include <QString>

namespace course_model {

// Creates each missing companion of the base path `base` (a native path
// without extension). 0 when each one exists afterwards; otherwise the
// negative status of the first that could not be created (the others are
// still tried). A file that could not be written whole is removed again.
int CreateNexlanCompanions(const QString& base, const QString& wizardName, const QString& keyboardLayout);

} // namespace course_model
