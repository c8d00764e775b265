/*
 * Checks the drill material of a list of courses and reports through optional hooks.
 * verifyMaterial opens each course file, warns on a non-lowercase course file name, and hands the
 * course to a CourseCheck that walks lessons, exercises and drills in order. Every drill advances
 * one shared Gauge and adds to one shared VerificationSummary, whose counts make the closing log
 * lines, the done heading and the return value. The remaining functions serve the report window:
 * finding a log line's drill, listing course files, and heading, naming and writing the saved log.
 */
#include "editor_session/material_verification.h"

#include "course_model/drill_material.h"
#include "course_model/material_words.h"

#include "course_model/contents.h"
#include "fileio/file_status.h"
#include "fileio/text_file.h"
#include "platform/paths.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <algorithm>

namespace editor_session {

namespace {

using course_model::checkedWord;
using course_model::DrillMaterial;
using course_model::drillMaterial;
using course_model::materialWords;

// An unset std::function is skipped, so every hook of VerificationHooks is optional.
void call(const std::function<void(const QString&)>& hook, const QString& text)
{
    if (hook)
        hook(text);
}

// The gauge never passes its maximum, however many drills the courses hold.
class Gauge {
public:
    // A negative maximum becomes 0, and the constructor reports (0, maximum) at once, so the gauge
    // shows empty before the first drill.
    Gauge(const VerificationHooks& hooks, int maximum) : hooks_(hooks), maximum_(std::max(maximum, 0)) { show(); }
    void advance()
    {
        // Once the maximum is reached, later calls change and report nothing: with two courses the
        // maximum is 200, so 250 drills stop the gauge at 200.
        if (value_ < maximum_) {
            ++value_;
            show();
        }
    }
    void finish()
    {
        // Jumps to full whatever the drill count was.
        value_ = maximum_;
        show();
    }

private:
    void show() const
    {
        if (hooks_.gauge)
            hooks_.gauge(value_, maximum_);
    }
    const VerificationHooks& hooks_;
    int maximum_;
    int value_ = 0;
};

// The characters of `word` that are not among `allowed`, repetitions included.
QString unknownKeys(const QString& word, const QString& allowed)
{
    QString unknown;
    // Example: word "hello" with allowed "hel" gives "o"; with an empty `allowed` the whole word
    // comes back.
    for (const QChar c : word)
        if (!allowed.contains(c))
            unknown += c;
    return unknown;
}

// Checks one course's drills. verifyMaterial makes one per course, so the drill file cache serves
// that course only, while the gauge and both counters are shared across all courses.
class CourseCheck {
public:
    CourseCheck(const VerificationHooks& hooks, Gauge& gauge, VerificationSummary& summary)
        : hooks_(hooks), gauge_(gauge), critical_(summary.critical), warnings_(summary.warnings)
    {
    }

    void run(const course_model::TContents& course, const QString& courseFolder)
    {
        // The course's own key levels, as its learner would have them.
        const bool withUser = course.learner().user != nullptr;
        const QStringList& levels = course.learnerValues.keyLevels;
        for (const auto& lesson : course.Chapters) {
            call(hooks_.activity, QStringLiteral("Verifying ") + lesson->Title);
            for (const auto& exercise : lesson->Exercises) {
                // Worked out once per exercise from its key level; without a learner user
                // `allowed` is empty, so every character of a checked word counts as unknown.
                const QString allowed =
                    withUser ? typing_data::TUser::StudiedKeysOf(levels, exercise->VKeyLevel,
                                                          course.learner().user->context().texts)
                             : QString();
                for (const auto& drill : exercise->EventLoaders) {
                    gauge_.advance();
                    // Only a drill with something to say needs its name.
                    const auto id = [&lesson, &exercise, &drill] {
                        return QStringLiteral("- Drill %1.%2.%3 ")
                            .arg(lesson->ChapterNumber)
                            .arg(exercise->VID)
                            .arg(drill->EventNumber);
                    };
                    check(*drill, id, allowed, courseFolder);
                }
            }
        }
    }

private:
    void log(const QString& line) const { call(hooks_.log, line); }

    template <typename Id>
    void check(const course_model::TEventLoader& drill, const Id& id, const QString& allowed,
               const QString& courseFolder)
    {
        // Reads the drill's text in verify mode, sharing files_ between the course's drills; the
        // returned flags drive the checks below.
        const DrillMaterial material = drillMaterial(drill, courseFolder, course_model::MaterialMode::Verify, &files_);
        if (material.skipped)
            return;
        const QString source = drill.field(3);
        // Both naming problems can be logged for one drill without stopping the checks; a missing
        // or empty text does stop them, as no words are left to check.
        if (material.caseMixup) {
            log(id() + QStringLiteral("ERROR: file name case mixup in filesystem: ") + source);
            ++critical_;
        }
        if (material.notLowerCase) {
            log(id() + QStringLiteral("WARNING: Non lowercase file name ") + source);
            ++warnings_;
        }
        if (material.missing) {
            log(id() + QStringLiteral("FATAL ERROR: Missing Text ") + source);
            ++critical_;
            return;
        }
        if (material.text.isEmpty()) {
            log(id() + QStringLiteral("FATAL ERROR: ") + drill.EventType + QStringLiteral(" drill is empty, ") + source);
            ++critical_;
            return;
        }
        for (const QString& word : materialWords(material.text)) {
            // Words of one character or fewer are never checked.
            if (word.size() <= 1)
                continue;
            // The warning quotes checkedWord's form of the word, one warning per word, each
            // unknown character listed as often as it occurs.
            const QString checked = checkedWord(word);
            const QString unknown = unknownKeys(checked, allowed);
            if (!unknown.isEmpty()) {
                log(id() + QStringLiteral("WARNING: Word \"") + checked + QStringLiteral("\" has non-introduced keys: ")
                    + unknown);
                ++warnings_;
            }
        }
    }

    const VerificationHooks& hooks_;
    Gauge& gauge_;
    course_model::DrillFileCache files_;   // one course's drills mostly share a few files
    // References into the caller's VerificationSummary, so counts made here add to those of
    // earlier courses.
    int& critical_;
    int& warnings_;
};

} // namespace

int verifyMaterial(const VerificationRun& run, const VerificationHooks& hooks)
{
    VerificationSummary summary;
    call(hooks.activity, QStringLiteral("Verifying ..."));
    call(hooks.state, QStringLiteral("Please wait..."));
    // 100 gauge steps per course; capping the course count at 1,000,000 keeps the product, at most
    // 100,000,000, within int.
    Gauge gauge(hooks, int(std::min<qsizetype>(run.courses.size(), 1000000)) * 100);
    call(hooks.log, QStringLiteral("+ Analyzing %1 courses - ").arg(run.courses.size()) + run.courseFolder);
    call(hooks.log, QStringLiteral("+ Folder: ") + run.currentFolder);

    for (const QString& name : run.courses) {
        const QString fileName = name + QStringLiteral(".cnt");
        const QString path = platform::paths::resolve(run.courseFolder + fileName);
        // The courseFile hook gets the resolved path before the course is read and the course name
        // after.
        call(hooks.courseFile, path);
        int status = 0;
        auto course = course_model::TContents::CreateFromFile(path, 0, 35, status, run.learner);
        // Checking is reading only: the editor's progress in the course stays as it was.
        course->vBookMark.SaveResults = false;
        call(hooks.log, QStringLiteral("+ Analyzing: ") + course->Name + QStringLiteral(" [") + fileName
                            + QStringLiteral("]"));
        // The whole name with ".cnt" is checked: "English.cnt" warns, "english.cnt" does not.
        if (fileName != fileName.toLower()) {
            call(hooks.log, QStringLiteral("- WARNING: Contents filename not lowercase ") + path);
            ++summary.warnings;
        }
        call(hooks.courseFile, course->Name);
        CourseCheck(hooks, gauge, summary).run(*course, run.courseFolder);
        ++summary.courses;
    }

    call(hooks.state, QStringLiteral("Completed. Click Close to Exit"));
    call(hooks.log, QStringLiteral("Test Finished"));
    if (summary.critical > 0)
        call(hooks.log, QStringLiteral("There was %1 critical errors!").arg(summary.critical));
    // The author reads the verdict without scanning the log: the last lines
    // say how much was checked and whether anything was found at all.
    call(hooks.log, verificationSummaryLine(summary));
    if (summary.critical == 0 && summary.warnings == 0)
        call(hooks.log, QStringLiteral("No problems found"));
    call(hooks.activity, verificationDoneHeading(summary));
    gauge.finish();
    // Only critical errors make the result, so 0 means no errors even when there were warnings.
    return summary.critical;
}

QString verificationSummaryLine(const VerificationSummary& summary)
{
    // Example: 2 courses, 1 critical error and 3 warnings give "Summary: 2 course(s) verified, 1
    // critical error(s), 3 warning(s)".
    return QStringLiteral("Summary: %1 course(s) verified, %2 critical error(s), %3 warning(s)")
        .arg(summary.courses)
        .arg(summary.critical)
        .arg(summary.warnings);
}

QString verificationDoneHeading(const VerificationSummary& summary)
{
    QString heading = QStringLiteral("Verified %1 course(s): ").arg(summary.courses);
    // With no errors and no warnings the counts are left out: 3 courses give "Verified 3
    // course(s): no problems found".
    if (summary.critical == 0 && summary.warnings == 0)
        return heading + QStringLiteral("no problems found");
    return heading + QStringLiteral("%1 critical error(s), %2 warning(s)").arg(summary.critical).arg(summary.warnings);
}

QString drillPathOfLogLine(const QStringList& lines, int index)
{
    if (index < 0 || index >= lines.size())
        return {};
    // "- Drill L.E.D ..." as CourseCheck writes it.
    static const QString drillPrefix = QStringLiteral("- Drill ");
    const QString& line = lines[index];
    if (!line.startsWith(drillPrefix))
        return {};
    // The numbers run from after the prefix to the next space, or to the line's end: "- Drill
    // 1.2.3 WARNING: ..." gives "1.2.3".
    const qsizetype end = line.indexOf(u' ', drillPrefix.size());
    const QString numbers = line.mid(drillPrefix.size(), end < 0 ? -1 : end - drillPrefix.size());
    const QStringList parts = numbers.split(u'.');
    // Exactly three dot-separated positive integers are accepted; "1.2" or "1.0.3" names no drill.
    if (parts.size() != 3)
        return {};
    for (const QString& part : parts) {
        bool ok = false;
        if (part.toInt(&ok) < 1 || !ok)
            return {};
    }
    // "+ Analyzing: <name> [<file>.cnt]": the file is the last bracket of the line.
    static const QString coursePrefix = QStringLiteral("+ Analyzing: ");
    // The nearest course header above wins; lines with the prefix but no closing "]" are passed
    // over and the search goes on.
    for (int above = index - 1; above >= 0; --above) {
        const QString& header = lines[above];
        if (!header.startsWith(coursePrefix) || !header.endsWith(u']'))
            continue;
        const qsizetype open = header.lastIndexOf(u'[');
        if (open < 0)
            return {};
        // The text between the last "[" and the closing "]": "+ Analyzing: English [english.cnt]"
        // with numbers "1.2.3" gives "english.cnt:1.2.3"; empty brackets give an empty path.
        const QString file = header.mid(open + 1, header.size() - open - 2);
        return file.isEmpty() ? QString() : file + u':' + numbers;
    }
    return {};
}

QStringList allCourseNames(const QString& courseFolder)
{
    QStringList names;
    for (const QString& file : platform::paths::listFiles(courseFolder, QStringLiteral("*.cnt")))
        names << file.left(file.size() - 4);
    return names;
}

QStringList verificationLogHeader(const QString& versionLine, const QString& now)
{
    return {QStringLiteral("STUDY MATERIAL TEST LOG"), QStringLiteral("Coursewright ") + versionLine,
            QStringLiteral("Test Completed: ") + now};
}

QString proposedLogName(const QDate& today)
{
    return QStringLiteral("Test Log ") + today.toString(QStringLiteral("yyyy-MM-dd"));
}

bool saveVerificationLog(const QString& path, const QStringList& lines)
{
    fileio::TTextFile file;
    if (file.Open(path, fileio::TTextFile::Create) != fileio::FileStatus::Ok)
        return false;
    bool ok = true;
    for (const QString& line : lines)
        ok = ok && file.AddLine(line) == fileio::FileStatus::Ok;
    // The temporary file replaces the old log only when everything was written.
    if (!ok)
        return file.Close(), false;
    // Even with every line written, a close status other than Closed returns false.
    return file.Close() == fileio::FileStatus::Closed;
}

} // namespace editor_session
