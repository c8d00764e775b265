/*
 * Writes the current course's lesson plan to a fresh, uniquely named file and hands the file to an
 * opener. The target folder is checked, a name is reserved through QTemporaryFile, and
 * SaveLessonPlan writes the plan over that name. Each failure shows an error box and returns an
 * empty name.
 */
#include "editor_session/lesson_plan_command.h"

#include "course_model/lesson_plan.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/localize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace editor_session {

namespace {

// Text 1 of the localization is the title of every error box here.
constexpr int kTextProductName = 1;

void errorBox(const LessonPlanServices& services, const QString& text)
{
    services.dialogs.messageBox(text, services.texts.T(kTextProductName), platform::MsgButtons::Ok,
                                platform::MsgIcon::Error);
}

QString failed(const LessonPlanServices& services, const QString& where)
{
    errorBox(services, LessonPlanTexts::notWritten(QDir::toNativeSeparators(where)));
    // The empty string is the failure result of GenerateLessonPlan.
    return QString();
}

} // namespace

QString GenerateLessonPlan(const course_model::TContents* course, const LessonPlanServices& services,
                           const DocumentOpener& open, const QString& folder)
{
    if (!course)
        return QString();
    QString where = folder;
    if (where.isEmpty()) {
        where = QDir::tempPath();
        // A TMPDIR that names no folder gives an empty path, which would put
        // the plan into the working folder.
        if (where.isEmpty())
            where = qEnvironmentVariable("TMPDIR");
    }
    // An empty or non-folder path fails here, before any file is created.
    if (!QFileInfo(where).isDir())
        return failed(services, where);
    // The unique name is taken by creating the file; the plan then replaces it.
    QTemporaryFile reserved(QDir(where).filePath(QStringLiteral("lessonplan-XXXXXX.txt")));
    // The reserved file must outlive this object, so that the plan written under its name remains.
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return failed(services, where);
    const QString fileName = reserved.fileName();
    // The file is closed before SaveLessonPlan writes to the same name.
    reserved.close();
    // Any non-zero result counts as failure, and the reserved file is removed so that no empty
    // file is left behind.
    if (course_model::SaveLessonPlan(*course, fileName, services.texts) != 0) {
        QFile::remove(fileName);
        return failed(services, fileName);
    }
    // Without an opener nothing is opened. The name is returned even when opening fails.
    if (open && !open(fileName))
        errorBox(services, LessonPlanTexts::notOpened(QDir::toNativeSeparators(fileName)));
    return fileName;
}

} // namespace editor_session
