/*
 * Builds the lesson plan's text lines and writes them to a file. LessonPlanLines produces a header
 * with the product name, today's date, the course name, the total duration and the description,
 * then a block for each lesson and a line pair for each exercise. SaveLessonPlan hands the lines
 * to writePlan, first in the system code page, and a second time in UTF-8 over the same file when
 * a character could not be held.
 */
#include "course_model/lesson_plan.h"

#include "course_model/contents.h"
#include "course_model/export_date.h"
#include "fileio/line_fields.h"
#include "fileio/stream_file.h"
#include "settings/localize.h"
#include "toolbox/format.h"

namespace course_model {

namespace {

// Text number passed to texts.T for the first word of the heading.
constexpr int kTextProductName = 1;

// 0, or a negative status; `lost` tells whether the encoding could not hold a character.
int writePlan(const QString& FileName, const QStringList& lines, fileio::TextEncoding encoding, bool& lost)
{
    fileio::TStreamFile file;
    const int opened = file.Open(FileName, fileio::TStreamFile::Create);
    // A non-negative open failure is reported as OsRefused.
    if (opened != fileio::FileStatus::Ok)
        return opened < 0 ? opened : fileio::FileStatus::OsRefused;
    file.FEncoding = encoding;
    bool written = true;
    // Once a line fails, written stays false and the short-circuit skips all later AddLine calls.
    for (const QString& line : lines)
        written = written && file.AddLine(line) == fileio::FileStatus::Ok;
    lost = file.lostCharacters();
    // On a failed write or a lost character the file is discarded rather than closed. Lost
    // characters alone return 0 with `lost` set, which the caller takes as the cue to write again.
    if (!written || lost) {
        file.discard();
        return written ? 0 : fileio::FileStatus::WriteFailed;
    }
    const int closed = file.Close();
    // A non-negative close failure is reported as CloseFailed.
    if (closed != fileio::FileStatus::Closed)
        return closed < 0 ? closed : fileio::FileStatus::CloseFailed;
    return 0;
}

} // namespace

QStringList LessonPlanLines(const TContents& course, const settings::TLocalize& texts)
{
    QStringList lines{
        texts.T(kTextProductName) + QStringLiteral(" - LESSON PLAN ") + todayShortDate(),
        QString(),
        QStringLiteral("COURSE: ") + fileio::oneLine(course.Name),
        QStringLiteral("Duration: ") + toolbox::FormatHoursMinutes(course.GetCourseTotalTime(), texts),
        QString(),
        QStringLiteral("DESCRIPTION:"),
        fileio::oneLine(course.Description),
        QString(),
    };
    int i = 0;
    for (const auto& lesson : course.Chapters) {
        ++i;
        lines << QString()
              << QStringLiteral("LESSON ") + QString::number(i) + QStringLiteral(": ") + fileio::oneLine(lesson->Title)
              << QStringLiteral(" Duration: ") + toolbox::FormatHoursMinutes(lesson->PractiseTime, texts) << QString()
              << QStringLiteral(" EXERCISES:");
        // j restarts for each lesson, so exercises are numbered "lesson.exercise", for example 2.3
        // for the third exercise of lesson 2.
        int j = 0;
        for (const auto& exercise : lesson->Exercises) {
            ++j;
            lines << QStringLiteral("  ") + QString::number(i) + u'.' + QString::number(j) + QStringLiteral(": ")
                         + fileio::oneLine(exercise->ExerciseType)
                  << QStringLiteral("    Duration ") + toolbox::FormatHoursMinutes(exercise->VDuration, texts);
            if (!exercise->Notes.isEmpty())
                lines << QStringLiteral("    Notes: ") + fileio::oneLine(exercise->Notes);
        }
    }
    return lines;
}

int SaveLessonPlan(const TContents& course, const QString& FileName, const settings::TLocalize& texts)
{
    // A summary for people: a character the code page cannot hold makes the
    // whole plan UTF-8 rather than a "?" in a title.
    const QStringList lines = LessonPlanLines(course, texts);
    bool lost = false;
    int status = writePlan(FileName, lines, fileio::TextEncoding::SystemCodePage, lost);
    // The second pass runs only after a first pass that succeeded but lost characters; UTF-8 holds
    // every character, so it is the last try.
    if (status == 0 && lost)
        status = writePlan(FileName, lines, fileio::TextEncoding::Utf8, lost);
    return status;
}

} // namespace course_model
