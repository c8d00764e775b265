// coursewright-cli course dump / course roundtrip / course aicc / course
// lesson-plan / inspect drill-line: a course file as the editor reads it,
// written back, exported, and one drill line.
#include "cli_installation.h"
#include "cli_visitor.h"
#include "workspace/workspace.h"
#include "command.h"

#include "course_model/aicc_export.h"
#include "course_model/contents.h"
#include "course_model/duration_percent.h"
#include "course_model/current_course.h"
#include "course_model/lesson_plan.h"
#include "course_model/scripted_lesson_run.h"
#include "editor_session/editor_session.h"
#include "course_model/drill_kinds.h"
#include "course_model/event_loader.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user_current.h"

#include "platform/paths.h"
#include "platform/shared_file.h"
#include <QDir>
#include <QTemporaryDir>

namespace {

using course_model::TContents;

using cli::VisitorScope;

// Reads FILE as the current course; on a nonzero status it reports the file and status on err and
// returns null, so callers need only test the pointer.
std::unique_ptr<TContents> loadCourse(const QString& file, cli::Io& io)
{
    int status = 0;
    // The command line's visitor takes the course as its current one.
    auto course = course_model::readCurrentCourse(file, 35, status, io.ws.learner,
                                                  io.ws.settings.PolicySettings.get(), &io.ws.texts, io.ws.courseProblems());
    // Result saving is switched off for every command that loads through here; runLessonRun
    // switches it back on for its own run.
    course->vBookMark.SaveResults = false;
    if (status != 0) {
        io.err << "coursewright-cli: cannot read course \"" << file << "\" (status " << status << ")" << Qt::endl;
        return nullptr;
    }
    return course;
}

QString yesNo(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }

// Prints the course header, then one block per lesson with its exercises and their drills nested
// below; with no user the keyboard role is empty and the key levels are left out.
void dumpCourse(TContents& c, typing_data::TUser* user, QTextStream& out)
{
    out << "course " << c.VCourseID << '\n'
        << "  name: " << c.Name << '\n'
        << "  description: " << c.Description << '\n'
        << "  language: " << c.lang << '\n'
        << "  keyboard: " << c.vKeyboardLayout << '\n'
        << "  keyboard role: " << (user ? user->alternativeKeyboard : QString()) << '\n'
        << "  duration system: " << (c.staticDurationsystem ? "static" : "dynamic") << '\n'
        << "  default duration: " << c.DefaultDuration << '\n'
        << "  lesson time: " << c.PractiseTime << '\n'
        << "  duration choices: " << c.DurationChoices.join(u',') << '\n'
        << "  total exercises: " << c.vBookMark.TotalExercises << '\n'
        << "  course total time: " << c.GetCourseTotalTime() << '\n'
        << "  lessons: " << c.Chapters.size() << '\n';
    if (user)
        for (int level = 1; level <= user->KeyLevelList.size(); ++level)
            out << "  key level " << level << ": " << user->NewKeys(level) << '\n';
    for (const auto& ch : c.Chapters) {
        out << "lesson " << ch->ChapterNumber << ": " << ch->Title << '\n'
            << "  duration: " << ch->VDuration << " min, lesson time " << ch->PractiseTime << '\n'
            << "  new keys: " << ch->mynewkeys << '\n';
        for (const auto& ex : ch->Exercises) {
            out << "  exercise " << ch->ChapterNumber << '.' << ex->VID << ": " << ex->ExerciseType << '\n'
                << "    duration: " << ex->VDuration << " min, weight " << ex->VDurationRatio << ", key level "
                << ex->VKeyLevel << '\n';
            // Inactive drills are still listed, marked active=no.
            for (const auto& d : ex->EventLoaders)
                out << "    drill " << d->EventNumber << ": " << d->eventKeyboard << ' ' << d->EventType
                    << " active=" << yesNo(!d->nonactive) << " seconds=" << d->VDuration
                    << " weight=" << d->VDurationRatio << " file=" << d->DataFileName << '\n';
        }
    }
}

// course dump FILE: exactly one argument, else the usage; exit 1 when the course does not load.
int runDump(const QStringList& args, cli::Io& io)
{
    if (args.size() != 1)
        return cli::usageError({QStringLiteral("course"), QStringLiteral("dump")}, io);
    // The visitor scope is opened before the course is read and stays open while it is dumped.
    VisitorScope visitor(io.ws);
    auto course = loadCourse(args[0], io);
    if (!course)
        return 1;
    dumpCourse(*course, visitor.user(), io.out);
    return 0;
}

// course roundtrip IN OUT: reads IN and saves it to OUT with the course's own writer; any nonzero
// save status is exit 1.
int runRoundtrip(const QStringList& args, cli::Io& io)
{
    if (args.size() != 2)
        return cli::usageError({QStringLiteral("course"), QStringLiteral("roundtrip")}, io);
    VisitorScope visitor(io.ws);
    auto course = loadCourse(args[0], io);
    if (!course)
        return 1;
    // Only a status of 0 counts as a successful save.
    const int status = course->SaveToFile(args[1]);
    if (status != 0) {
        // A save that another save of the same file holds off says so.
        platform::SharedFile probe;
        // The probe opens OUT for writing while sharing it with everyone; only a Locked outcome
        // changes the message, and any other outcome prints the save status instead.
        const bool locked = probe.open(platform::paths::followLinks(args[1]), platform::FileAccess::Write,
                                       platform::FileShare::ShareAll)
                            == platform::OpenOutcome::Locked;
        io.err << "coursewright-cli: cannot write \"" << args[1] << "\" ("
               << (locked ? QStringLiteral("locked: another program is saving it") : QStringLiteral("status %1").arg(status))
               << ")" << Qt::endl;
        return 1;
    }
    return 0;
}

// Shared by the handler and its registration, so the usage error and the help name the same words.
const QStringList kAiccWords{QStringLiteral("course"), QStringLiteral("aicc")};
const QStringList kPlanWords{QStringLiteral("course"), QStringLiteral("lesson-plan")};

// course aicc: --nexlan and --root are removed first, then the two remaining arguments, FILE and
// BASE, are counted.
int runAicc(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    course_model::AiccExportOptions options;
    options.nexlanMode = cli::takeFlag(args, QStringLiteral("--nexlan"));
    options.programFolder = cli::installationFolder(args);
    if (args.size() != 2)
        return cli::usageError(kAiccWords, io);
    options.version = editor_session::EditorVersion::version();
    options.build = editor_session::EditorVersion::build();
    // The policy's loader address, Nexlan course numbers and keyboard layout.
    cli::openPolicySettings(io.ws.settings, options.programFolder);
    // Read after openPolicySettings has run, so the options see whatever policy it opened.
    options.policy = io.ws.settings.PolicySettings.get();
    VisitorScope visitor(io.ws);
    auto course = loadCourse(args[0], io);
    if (!course)
        return 1;
    const int status = course_model::SaveAICCFile(*course, args[1], options);
    if (status != 0) {
        // The message names the base path as resolved against the installation folder, followed by
        // ".*" for the whole set of files.
        io.err << "coursewright-cli: cannot write the AICC files \""
               << course_model::AiccBasePath(args[1], options.programFolder) << ".*\" (status " << status << ")"
               << Qt::endl;
        return 1;
    }
    return 0;
}

// course lesson-plan FILE OUT: the language texts must load before the course is read, else exit 1
// with the reason loadLanguageTexts printed.
int runLessonPlan(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString root = cli::installationFolder(args);
    if (args.size() != 2)
        return cli::usageError(kPlanWords, io);
    // The product name and the word for minutes are language texts.
    if (!cli::loadLanguageTexts(root, io))
        return 1;
    VisitorScope visitor(io.ws);
    auto course = loadCourse(args[0], io);
    if (!course)
        return 1;
    // The plan uses the workspace texts that loadLanguageTexts just filled.
    const int status = course_model::SaveLessonPlan(*course, args[1], io.ws.texts);
    if (status != 0) {
        io.err << "coursewright-cli: cannot write \"" << args[1] << "\" (status " << status << ")" << Qt::endl;
        return 1;
    }
    return 0;
}

// inspect drill-line LINE: parses one drill line with the drill loader, prints its fields numbered
// from 0, its kind and data file, then the line as rebuilt.
int runDrillLine(const QStringList& args, cli::Io& io)
{
    if (args.size() != 1)
        return cli::usageError({QStringLiteral("inspect"), QStringLiteral("drill-line")}, io);
    course_model::TEventLoader drill(args[0]);
    const QStringList fields = drill.RowList.toList();
    for (int i = 0; i < fields.size(); ++i)
        io.out << i << ": " << fields[i] << '\n';
    io.out << "kind: " << drill.EventType << " (" << course_model::drillClassFor(drill.EventType) << ")\n"
           << "file: " << drill.DataFileName << '\n';
    // Rebuilt as a static-system exercise writes it: the weight in minutes.
    drill.VDuration = course_model::secondsOfMinutes(drill.VDurationRatio);
    io.out << "rebuilt: " << drill.UpdateString() << '\n';
    return 0;
}

const QStringList kRunWords{QStringLiteral("course"), QStringLiteral("run")};

// A lesson run (or, with --event, an exercise run) with scripted drills and
// pages: each step of the loops on one line, then the outcome.
int runLessonRun(const QStringList& arguments, cli::Io& io)
{
    // A copy, because takeOption and takeFlag remove what they find and the remaining list must
    // hold only FILE.
    QStringList args = arguments;
    const QString root = cli::installationFolder(args);
    const QString lessonText = cli::takeOption(args, QStringLiteral("--lesson"));
    // --exercise defaults to 1; --lesson has no default and is required below.
    const QString exerciseText = cli::takeOption(args, QStringLiteral("--exercise"), QStringLiteral("1"));
    const QString eventText = cli::takeOption(args, QStringLiteral("--event"));
    const QString codes = cli::takeOption(args, QStringLiteral("--codes"));
    const QString pages = cli::takeOption(args, QStringLiteral("--pages"));
    const bool review = cli::takeFlag(args, QStringLiteral("--review"));
    const QString keyboard = cli::takeOption(args, QStringLiteral("--keyboard"));
    if (args.size() != 1 || lessonText.isEmpty())
        return cli::usageError(kRunWords, io);
    // eventOk starts true when --event is absent, so the missing option is no number error and
    // event stays 0.
    bool lessonOk = false, exerciseOk = false, eventOk = eventText.isEmpty();
    const int lessonNumber = lessonText.toInt(&lessonOk);
    const int exercise = exerciseText.toInt(&exerciseOk);
    const int event = eventOk ? 0 : eventText.toInt(&eventOk);
    // Malformed numbers give exit 2, while a well-formed number that names nothing in the course
    // gives exit 1 further down.
    if (!lessonOk || !exerciseOk || !eventOk) {
        io.err << "coursewright-cli: --lesson, --exercise and --event take numbers" << Qt::endl;
        return 2;
    }
    course_model::ScriptedLessonRun run;
    QString error;
    // setPages runs only when setCodes succeeded; either one leaves its reason in error.
    if (!run.setCodes(codes, &error) || !run.setPages(pages, &error)) {
        io.err << "coursewright-cli: " << error << Qt::endl;
        return 2;
    }
    // The chapter lock is a policy value.
    cli::openPolicySettings(io.ws.settings, root);
    VisitorScope visitor(io.ws);
    // The learner's layout decides which drills of the course are active.
    if (!keyboard.isEmpty()) {
        auto layout = std::make_unique<typing_data::TKeyDataExt>();
        const QString file = QDir(root).filePath(QStringLiteral("keyboards/") + keyboard);
        // LoadFromFile reports success as 1; every other status is reported as a missing file.
        if (layout->LoadFromFile(file, &io.ws.texts) != 1) {
            io.err << "coursewright-cli: " << file << " not found!" << Qt::endl;
            return 1;
        }
        // The loaded layout replaces the current visitor's key data for the rest of this scope.
        visitor.current().keyData = std::move(layout);
    }
    auto course = loadCourse(args[0], io);
    if (!course)
        return 1;
    run.learner = {visitor.user(), io.ws.settings.PolicySettings.get()};
    // Lesson numbers are 1-based: a course with 5 chapters accepts 1 to 5, and lesson N is
    // Chapters[N-1].
    if (lessonNumber < 1 || lessonNumber > int(course->Chapters.size())) {
        io.err << "coursewright-cli: the course has no lesson " << lessonNumber << Qt::endl;
        return 1;
    }
    course_model::TBookMark& progress = course->vBookMark;
    progress.SaveResults = true;   // as for a learner: the lesson lock applies
    progress.RevisionMode = review ? 2 : 0;
    progress.Chapter = lessonNumber;
    progress.Exercise = exercise;
    course_model::TChapter& lesson = *course->Chapters[size_t(lessonNumber - 1)];
    course_model::LessonRunServices services = run.services();
    bool completed = false;
    // result is set on both branches below, so it needs no initial value.
    int result;
    if (!eventText.isEmpty()) {
        // The exercise number is checked only for an exercise run; a whole-lesson run hands it on
        // through the bookmark unchecked.
        if (exercise < 1 || exercise > lesson.ExerciseItems()) {
            io.err << "coursewright-cli: lesson " << lessonNumber << " has no exercise " << exercise << Qt::endl;
            return 1;
        }
        progress.Event = event;
        // Runs exercise M from the drill set in the bookmark, with the scripted services answering
        // the drills and pages.
        result = lesson.Exercises[size_t(exercise - 1)]->execute(completed, services);
    } else {
        result = lesson.Execute(completed, services);
    }
    // The trace is printed only after the run, in the order the scripted services recorded the
    // steps.
    for (const QString& line : run.trace)
        io.out << line << '\n';
    // The bookmark fields show where the run left the lesson, exercise and drill; the exit code is
    // 0 whatever the result.
    io.out << "result " << result << " completed=" << yesNo(completed) << " lesson=" << progress.Chapter
           << " exercise=" << progress.Exercise << " event=" << progress.Event << '\n';
    return 0;
}

// Each registration runs when its namespace-scope constant is initialized, adding the command
// without any call from elsewhere.
const bool registeredRun = cli::registerCommand(
    kRunWords,
    QStringLiteral("[--root DIR] FILE --lesson N [--exercise M] [--event E] [--review] [--keyboard KBD] [--codes LIST] "
                   "[--pages LIST]"),
    QStringLiteral("run lesson N (with --event: exercise M from drill E) with scripted drill close codes (\"1,8,1\"; "
                   "\"1u\": finished unchecked) and page answers (\"R\", \"R:EXERCISE\", \"17:LESSON\"); "
                   "prints each step and the outcome; the chapter lock comes from the installation's policy, the active drills "
                   "from the layout KBD of its keyboards folder"),
    runLessonRun);

const bool registeredDump = cli::registerCommand({QStringLiteral("course"), QStringLiteral("dump")},
                                                 QStringLiteral("FILE"),
                                                 QStringLiteral("lessons, exercises, drills, key levels and durations"),
                                                 runDump);
const bool registeredRoundtrip = cli::registerCommand({QStringLiteral("course"), QStringLiteral("roundtrip")},
                                                      QStringLiteral("IN OUT"),
                                                      QStringLiteral("read a course and write it back"), runRoundtrip);
const bool registeredAicc = cli::registerCommand(
    kAiccWords, QStringLiteral("[--nexlan] [--root DIR] FILE BASE"),
    QStringLiteral("the AICC files BASE.crs, .cst, .au and .des of a course (--nexlan: and the missing Nexlan "
                   "companion files); a relative BASE is taken from the installation folder (--root, else "
                   "KORVALA_ROOT, else the current folder), also in the editor's form ..\\..\\aicc\\NAME"),
    runAicc);
const bool registeredLessonPlan = cli::registerCommand(
    kPlanWords, QStringLiteral("[--root DIR] FILE OUT"),
    QStringLiteral("the lesson plan of a course, with the language texts of the installation folder"), runLessonPlan);
const bool registeredDrillLine = cli::registerCommand({QStringLiteral("inspect"), QStringLiteral("drill-line")},
                                                      QStringLiteral("LINE"),
                                                      QStringLiteral("the fields of a drill line and the rebuilt line"),
                                                      runDrillLine);

} // namespace
