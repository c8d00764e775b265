/*
 * Builds each status bar sentence from the values passed in and keeps nothing between calls;
 * saved() adds only the parts its SaveOutcome reports.
 */
#include "editor_session/status_texts.h"

namespace editor_session {

QString StatusTexts::saved(const SaveOutcome& outcome)
{
    // With 2 courses, drill text "a.txt" and 1 failure this reads "Saved 2 course(s) and the drill
    // text a.txt; 1 file(s) could not be written".
    QString text = QStringLiteral("Saved %1 course(s)").arg(outcome.savedCourses);
    if (!outcome.savedTextFile.isEmpty())
        text += QStringLiteral(" and the drill text ") + outcome.savedTextFile;
    if (outcome.failures > 0)
        text += QStringLiteral("; %1 file(s) could not be written").arg(outcome.failures);
    if (outcome.textFailed)
        text += QStringLiteral("; the drill text could not be written");
    return text;
}

QString StatusTexts::undone(const QString& fileName)
{
    return QStringLiteral("Drill text changes undone: ") + fileName + QStringLiteral(" read again");
}

QString StatusTexts::loaded(int courses, int lessons, int exercises, int drills)
{
    return QStringLiteral("%1 courses, %2 lessons, %3 exercises, %4 drills")
        .arg(courses)
        .arg(lessons)
        .arg(exercises)
        .arg(drills);
}

} // namespace editor_session
