// What the verification commands need of the session: saving first, the
// courses to check, and the selected course's keys afterwards.
#include "editor_session/editor_session.h"

#include "course_model/contents.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "program_settings/program_settings.h"

#include <QDir>

namespace editor_session {

VerificationRun EditorSession::prepareVerification(bool allCourses)
{
    if (g_Changed) {
        // The question is asked only while g_Changed is set, and saving runs only on Yes with a
        // save callback installed; on No the run goes on and checks what is on disk.
        const int answer = platform::dialogs().messageBox(QStringLiteral("Do you want to save the changes to course(s)?"),
                                                          QStringLiteral("Korvala"), platform::MsgButtons::YesNo,
                                                          platform::MsgIcon::Question);
        if (answer == platform::mrYes && saveAllChanges)
            saveAllChanges();
    }
    VerificationRun run;
    // Without program settings the run is returned default-constructed, with no course folder and
    // no courses.
    if (!program_)
        return run;
    run.learner = learnerView();
    run.courseFolder = program_->CrsPath;
    run.currentFolder = QDir::currentPath();
    // Otherwise only the selected course is listed, as its file name without the last four
    // characters, so "basic.crs" becomes "basic"; a name of four characters or fewer becomes an
    // empty string.
    if (allCourses)
        run.courses = allCourseNames(run.courseFolder);
    else if (currentCourse && !currentCourse->PureFileName.isEmpty())
        run.courses << currentCourse->PureFileName.chopped(std::min<qsizetype>(4, currentCourse->PureFileName.size()));
    return run;
}

} // namespace editor_session
