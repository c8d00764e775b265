#pragma once
// Tools "Export Lesson Plan..": the lesson plan of the current course
// (course_model/lesson_plan.h) written to a new temporary file, which is kept
// after the editor ends so that the program showing it can still read it.
#include <QString>
#include <functional>

namespace course_model {
class TContents;
}

namespace platform {
class Dialogs;
}

namespace settings {
class TLocalize;
}

namespace editor_session {

// Opens a written document with the desktop's program for it; false when it could not.
using DocumentOpener = std::function<bool(const QString& fileName)>;

struct LessonPlanTexts {
    static QString notWritten(const QString& where)
    {
        return QStringLiteral("The lesson plan could not be written to %1.").arg(where);
    }
    static QString notOpened(const QString& fileName)
    {
        return QStringLiteral("The lesson plan was written to %1, but no program could be started to show it.")
            .arg(fileName);
    }
};

// The language texts of the plan and the message boxes about it.
struct LessonPlanServices {
    const settings::TLocalize& texts;
    platform::Dialogs& dialogs;
};

// Writes the plan of `course` to a new file in `folder` (empty: the system's
// temporary folder) and hands its name to `open`, which is also returned.
// When no file could be written, the author gets a message, nothing is
// opened and the result is empty. When it cannot be opened, the author is
// told where it is. No course: nothing happens.
QString GenerateLessonPlan(const course_model::TContents* course, const LessonPlanServices& services,
                           const DocumentOpener& open, const QString& folder = {});

} // namespace editor_session
