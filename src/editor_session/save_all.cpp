// Save All Changes: every changed course the author confirms, its backup and
// export set, then the open drill text.
#include "editor_session/edit_commands.h"

#include "course_model/drill_text.h"
#include "course_model/contents.h"
#include "editor_session/drill_text_writer.h"
#include "editor_session/editor_session.h"
#include "editor_session/policy_modes.h"
#include "fileio/tfile.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/paths.h"
#include "program_settings/program_settings.h"
#include "settings/error_log.h"

#include <QDir>
#include <QFileInfo>

namespace editor_session {

namespace {

// A folder the policy names in Windows form ("..\..\aicc\"), taken from the
// installation folder.
QString installationRelative(const QString& installation, const QString& windowsPath)
{
    return QDir::cleanPath(installation + platform::paths::fromWindows(windowsPath)) + u'/';
}

// The first copy of a course file is its backup: a later save must not
// replace it with a course that already holds the author's edits. It is made
// under a name that must not exist in any form: something else planted there
// (a symbolic link leading elsewhere, a folder) is never followed or
// replaced, only reported, and the course is saved without a new backup.
bool makeBackupOnce(const QString& courseFile)
{
    if (!QFileInfo::exists(courseFile))
        return true;
    const QString backup = platform::paths::resolve(courseFile + QStringLiteral(".bak"));
    switch (fileio::TFile::FileCopyToNew(courseFile, backup)) {
    case fileio::TFile::NewCopy::Made:
        return true;
    case fileio::TFile::NewCopy::Failed:
        return false;
    case fileio::TFile::NewCopy::Exists:
        break;
    }
    const QFileInfo there(backup);
    if (!there.isSymLink() && there.isFile())
        return true;   // the first backup, kept
    settings::ShowError(course_model::kDrillTextError,
                        QStringLiteral("File ") + QDir::toNativeSeparators(backup)
                            + QStringLiteral(" is not a backup file (a link or a folder); it was left as it is, and the course was saved without a backup"));
    return true;
}

} // namespace

bool EditCommands::saveCourse(course_model::TContents& course, int& exportFailures)
{
    const QString file = platform::paths::resolve(QDir(courseFolder()).filePath(course.PureFileName));
    if (!makeBackupOnce(file))
        return false;
    if (course.SaveToFile(file) < 0)
        return false;
    if (!exportHooks.SaveAICCFile)
        return true;
    const QString root = session_.programFolder();
    if (nexlanMode(session_.workspace().settings)
        && exportHooks.SaveAICCFile(course, installationRelative(root, QStringLiteral("..\\..\\appdata\\courses\\"))
                                                + course.VCourseID)
               < 0)
        ++exportFailures;
    if (aiccMode(session_.workspace().settings)
        && exportHooks.SaveAICCFile(course, installationRelative(root, QStringLiteral("..\\..\\aicc\\"))
                                                + course.VCourseID)
               < 0)
        ++exportFailures;
    return true;
}

SaveOutcome EditCommands::SaveChanges1Click()
{
    SaveOutcome outcome;
    int failures = 0;
    int exportFailures = 0;
    for (const auto& course : session_.ContList) {
        if (!course->EditorChanges)
            continue;
        if (platform::dialogs().messageBox(EditCommandTexts::askSaveCourse() + course->Name,
                                           session_.applicationTitle(), platform::MsgButtons::YesNo,
                                           platform::MsgIcon::Question)
            != platform::mrYes)
            continue;
        // The mark goes only with a written file: a course that failed stays
        // changed, so that the caption keeps its "*" and closing asks again.
        if (saveCourse(*course, exportFailures)) {
            course->EditorChanges = false;
            ++outcome.savedCourses;
        }
        else
            ++failures;
    }
    if (failures + exportFailures > 0)
        platform::dialogs().messageBox(EditCommandTexts::saveFailures() + QString::number(failures + exportFailures),
                                       session_.applicationTitle(), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Error);
    saveDrillText(outcome);
    if (failures == 0)
        session_.G_CRSChanged = false;
    outcome.failures = failures + exportFailures;
    return outcome;
}

void EditCommands::saveDrillText(SaveOutcome& outcome)
{
    if (session_.g_EditorFileName.isEmpty() || !session_.g_Changed)
        return;
    const QString path = platform::paths::resolve(QDir(courseFolder()).filePath(session_.g_EditorFileName));
    DrillTextArea& area = session_.drillText;
    int status = 0;
    if (isHtmlPageName(session_.g_EditorFileName)) {
        status = writeDrillTextVerbatim(path, area.text);
    }
    else {
        const QStringList lines = drillTextLinesToStore(area.text, area.kind, area.wordWrap);
        status = writeDrillTextFile(path, lines);
        if (status >= 0)
            area.text = drillTextForArea(lines.join(u'\n'));
    }
    if (status < 0) {
        // The text stays marked changed: it is only in the editing area.
        settings::ShowError(course_model::kDrillTextError, QStringLiteral("File ") + QDir::toNativeSeparators(path)
                                                + QStringLiteral(" could not be written"));
        outcome.textFailed = true;
        return;
    }
    session_.g_Changed = false;
    outcome.savedTextFile = QFileInfo(session_.g_EditorFileName).fileName();
}

} // namespace editor_session
