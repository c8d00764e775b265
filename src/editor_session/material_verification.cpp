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

void call(const std::function<void(const QString&)>& hook, const QString& text)
{
    if (hook)
        hook(text);
}

// The gauge never passes its maximum, however many drills the courses hold.
class Gauge {
public:
    Gauge(const VerificationHooks& hooks, int maximum) : hooks_(hooks), maximum_(std::max(maximum, 0)) { show(); }
    void advance()
    {
        if (value_ < maximum_) {
            ++value_;
            show();
        }
    }
    void finish()
    {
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
    for (const QChar c : word)
        if (!allowed.contains(c))
            unknown += c;
    return unknown;
}

class CourseCheck {
public:
    CourseCheck(const VerificationHooks& hooks, Gauge& gauge, int& critical)
        : hooks_(hooks), gauge_(gauge), critical_(critical)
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
                const QString allowed =
                    withUser ? typing_data::TUser::StudiedKeysOf(levels, exercise->VKeyLevel,
                                                          course.learner().user->context().texts)
                             : QString();
                for (const auto& drill : exercise->EventLoaders) {
                    gauge_.advance();
                    const QString id = QStringLiteral("- Drill %1.%2.%3 ")
                                           .arg(lesson->ChapterNumber)
                                           .arg(exercise->VID)
                                           .arg(drill->EventNumber);
                    check(*drill, id, allowed, courseFolder);
                }
            }
        }
    }

private:
    void log(const QString& line) const { call(hooks_.log, line); }

    void check(const course_model::TEventLoader& drill, const QString& id, const QString& allowed,
               const QString& courseFolder)
    {
        const DrillMaterial material = drillMaterial(drill, courseFolder);
        if (material.skipped)
            return;
        const QString source = drill.field(3);
        if (material.caseMixup) {
            log(id + QStringLiteral("ERROR: file name case mixup in filesystem: ") + source);
            ++critical_;
        }
        if (material.notLowerCase)
            log(id + QStringLiteral("WARNING: Non lowercase file name ") + source);
        if (material.missing) {
            log(id + QStringLiteral("FATAL ERROR: Missing Text ") + source);
            ++critical_;
            return;
        }
        if (material.text.isEmpty()) {
            log(id + QStringLiteral("FATAL ERROR: ") + drill.EventType + QStringLiteral(" drill is empty, ") + source);
            ++critical_;
            return;
        }
        for (const QString& word : materialWords(material.text)) {
            if (word.size() <= 1)
                continue;
            const QString checked = checkedWord(word);
            const QString unknown = unknownKeys(checked, allowed);
            if (!unknown.isEmpty())
                log(id + QStringLiteral("WARNING: Word \"") + checked + QStringLiteral("\" has non-introduced keys: ")
                    + unknown);
        }
    }

    const VerificationHooks& hooks_;
    Gauge& gauge_;
    int& critical_;
};

} // namespace

int verifyMaterial(const VerificationRun& run, const VerificationHooks& hooks)
{
    int critical = 0;
    call(hooks.activity, QStringLiteral("Verifying ..."));
    call(hooks.state, QStringLiteral("Please wait..."));
    Gauge gauge(hooks, int(std::min<qsizetype>(run.courses.size(), 1000000)) * 100);
    call(hooks.log, QStringLiteral("+ Analyzing %1 courses - ").arg(run.courses.size()) + run.courseFolder);
    call(hooks.log, QStringLiteral("+ Folder: ") + run.currentFolder);

    for (const QString& name : run.courses) {
        const QString fileName = name + QStringLiteral(".cnt");
        const QString path = platform::paths::resolve(run.courseFolder + fileName);
        call(hooks.courseFile, path);
        int status = 0;
        auto course = course_model::TContents::CreateFromFile(path, 0, 35, status, run.learner);
        // Checking is reading only: the editor's progress in the course stays as it was.
        course->vBookMark.SaveResults = false;
        call(hooks.log, QStringLiteral("+ Analyzing: ") + course->Name + QStringLiteral(" [") + fileName
                            + QStringLiteral("]"));
        if (fileName != fileName.toLower())
            call(hooks.log, QStringLiteral("- WARNING: Contents filename not lowercase ") + path);
        call(hooks.courseFile, course->Name);
        CourseCheck(hooks, gauge, critical).run(*course, run.courseFolder);
    }

    call(hooks.state, QStringLiteral("Completed. Click Close to Exit"));
    call(hooks.log, QStringLiteral("Test Finished"));
    if (critical > 0)
        call(hooks.log, QStringLiteral("There was %1 critical errors!").arg(critical));
    gauge.finish();
    return critical;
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
    return file.Close() == fileio::FileStatus::Closed;
}

} // namespace editor_session
