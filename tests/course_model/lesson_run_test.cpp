// The lesson and exercise loops, driven by scripted drill codes and page
// answers. Expected traces are worked out from the loop rules by hand.
#include "course_model/bookmark.h"
#include "support/current_learner.h"
#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "course_model/scripted_lesson_run.h"
#include "course_test_env.h"

#include "settings/kv_settings.h"
#include "typing_data/result_item.h"
#include "typing_data/results.h"

#include <gtest/gtest.h>

using namespace course_model;

namespace {

// The program's current user and policy, as the tests set them up.
LessonLearner currentLearner(coursetest::CourseTestEnv& env)
{
    // Builds the learner from raw pointers into env. It is valid only while env lives, and it must
    // be built after setPolicy, because setPolicy replaces the policy object these pointers name.
    return {env.ws.learner.user.get(), env.ws.settings.PolicySettings.get()};
}


// Every drill in this file is added under this layout context. A line whose key names another
// layout, as EVENT_QWERTZ does, is kept but inactive, and the "-KIND" drills rely on that.
const KeyboardContext kQwerty{QStringLiteral("qwerty"), QStringLiteral("00000409"), QStringLiteral("pri")};

// One course in memory: lessons of exercises of drills, each drill given by
// its line ("EVENT=KEY2;1;NIL" and the like).
struct Course {
    // Lessons and exercises made by addLesson keep raw pointers to this object and to its
    // vBookMark, so each test uses a Course in place, where it is declared.
    TContents contents;

    // Returns a reference to the new lesson. The lesson lives behind a unique_ptr, so the
    // reference stays good when later addLesson calls grow Chapters. The tests that add a second
    // lesson after taking the first depend on this.
    TChapter& addLesson(const QList<QStringList>& exercises)
    {
        auto lesson = std::make_unique<TChapter>();
        lesson->Parent = &contents;
        lesson->BookMark = &contents.vBookMark;
        // Numbers lessons from 1 in the order they are added. This gives the leading 1 in drill
        // traces such as "drill 1.2.1" and the "2. Lesson 2" named on the done page.
        lesson->ChapterNumber = int(contents.Chapters.size()) + 1;
        lesson->Title = QStringLiteral("Lesson %1").arg(lesson->ChapterNumber);
        for (const QStringList& drills : exercises) {
            auto ex = std::make_unique<TExercise>();
            ex->Parent = lesson.get();
            ex->BookMark = &contents.vBookMark;
            // Exercises are numbered from 1, and each gets the key level of the same number. With
            // levels "ab", "cd" and "ef" added, exercise 1 is expected to limit to "ab" and
            // exercise 3 to "abcdef".
            ex->VID = int(lesson->Exercises.size()) + 1;
            ex->VKeyLevel = ex->VID;
            for (const QString& line : drills)
                ex->addDrill(line, kQwerty);
            lesson->Exercises.push_back(std::move(ex));
        }
        contents.Chapters.push_back(std::move(lesson));
        return *contents.Chapters.back();
    }
    // The one progress record shared by every lesson and exercise of the course. Tests set its
    // Exercise position before a run and read it afterwards.
    TBookMark& progress() { return contents.vBookMark; }

    Course()
    {
        // The ID "TEST" links the course to the results that check adds and to the policy key
        // "TEST.chapter_lock".
        contents.VCourseID = QStringLiteral("TEST");
        contents.vBookMark.CourseID = QStringLiteral("TEST");
        // Results are saved by default, and the lock checks need this: in the LessonLocked table,
        // a progress record that saves nothing is never locked.
        contents.vBookMark.SaveResults = true;
    }
};

// Turns drill kinds into drill lines of one minute each. For example, "KEY2" becomes
// "EVENT=KEY2;1;NIL" and "-NEWKEYS" becomes "EVENT_QWERTZ=NEWKEYS;1;NIL".
QStringList drills(std::initializer_list<const char*> kinds)
{
    QStringList lines;
    for (const char* kind : kinds) {
        const QString k = QString::fromLatin1(kind);
        // "-KIND" stands for a drill of another layout, inactive here.
        lines << (k.startsWith(u'-') ? QStringLiteral("EVENT_QWERTZ=") + k.mid(1) : QStringLiteral("EVENT=") + k)
                     + QStringLiteral(";1;NIL");
    }
    return lines;
}

// Adds a checked result in the BKM format for one exercise of one lesson of a course. The lock
// checks and the completed count read these results.
void check(typing_data::TUser& user, const QString& course, int lesson, int exercise)
{
    typing_data::TResultItem item;
    item.Course = course;
    item.Lesson = lesson;
    item.Exercise = exercise;
    item.IDFormat = QStringLiteral("BKM");
    item.Checked = true;
    // A failing ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_GE(user.Results->AddResult(item), 0);
}

// Installs policy settings with these lines.
void setPolicy(coursetest::CourseTestEnv& env, const QByteArray& lines)
{
    // Writes the policy lines to a file in the test folder and loads them into a new settings
    // object.
    const QString path = env.dir.write(QStringLiteral("policy.dyn"), lines);
    auto& policy = env.ws.settings.PolicySettings;
    // Replaces the policy object, so any LessonLearner built before this call still points at the
    // old one.
    policy = std::make_unique<settings::TDynamicSettings>();
    ASSERT_EQ(policy->SetFileSettings(path, -4), 1);
    // The file setting and the load are both expected to report 1. An empty lines argument still
    // installs a policy, one with no chapter lock.
    ASSERT_EQ(policy->LoadSetting(), 1);
}

} // namespace

// Runs one exercise per case, starting from the given drill position and using the scripted close
// code for each drill that runs. As the traces show, a code with "u", such as "1u", closes its
// drill unchecked.
TEST(ExerciseRun, Table)
{
    struct Case {
        const char* name;
        QStringList drills;
        int event;
        const char* codes;
        int result;
        bool completed;
        int eventAfter;
        QStringList runs;   // the trace lines of the drills that ran
    };
    // In the first case, codes 1 and 8 close drills 1 and 2, and from then on only KEYINTRO drills
    // run. Drill 3 runs, drill 4 (KEY2) is passed over, and Event ends at 5, one past the four
    // drills. Event ends one past the last drill whenever the exercise completes, so it is 4 for
    // three drills.
    const Case cases[] = {
        {"after an 8 only key introductions run; the 8 counts as 3",
         drills({"KEYINTRO", "KEY2", "KEYINTRO", "KEY2"}), 1, "1,8,1", 1, true, 5,
         {"drill 0.0.1 KEYINTRO -> 1 checked", "drill 0.0.2 KEY2 -> 8 checked", "drill 0.0.3 KEYINTRO -> 1 checked"}},
        {"an inactive last drill does not keep the exercise open", drills({"KEY2", "KEY2", "KEY2", "-NEWKEYS"}), 1,
         "1,1,1", 1, true, 5,
         {"drill 0.0.1 KEY2 -> 1 checked", "drill 0.0.2 KEY2 -> 1 checked", "drill 0.0.3 KEY2 -> 1 checked"}},
        {"the last drill run decides, unchecked", drills({"KEY2", "KEY2", "-NEWKEYS"}), 1, "1,1u", 1, false, 4,
         {"drill 0.0.1 KEY2 -> 1 checked", "drill 0.0.2 KEY2 -> 1"}},
        {"0 moves on one drill and stops", drills({"KEY2", "KEY2", "KEY2"}), 1, "1,0", 0, false, 3,
         {"drill 0.0.1 KEY2 -> 1 checked", "drill 0.0.2 KEY2 -> 0"}},
        {"0 on the last drill", drills({"KEY2", "KEY2"}), 2, "0", 0, false, 3, {"drill 0.0.2 KEY2 -> 0"}},
        {"2 stops where it is", drills({"KEY2", "KEY2"}), 1, "2", 2, false, 1, {"drill 0.0.1 KEY2 -> 2"}},
        {"4 stops where it is", drills({"KEY2", "KEY2", "KEY2"}), 1, "1,4", 4, false, 2,
         {"drill 0.0.1 KEY2 -> 1 checked", "drill 0.0.2 KEY2 -> 4"}},
        {"4 on the last drill leaves it to run again", drills({"KEY2", "KEY2"}), 1, "1,4", 4, false, 2,
         {"drill 0.0.1 KEY2 -> 1 checked", "drill 0.0.2 KEY2 -> 4"}},
        {"a code above 4 ends the loop and is returned", drills({"KEY2", "KEY2", "KEY2"}), 1, "5", 5, false, 2,
         {"drill 0.0.1 KEY2 -> 5"}},
        {"7 on the last drill is returned", drills({"KEY2"}), 1, "7", 7, false, 2, {"drill 0.0.1 KEY2 -> 7"}},
        {"skipped first drills leave the result at 1", drills({"-KEY2", "-KEY2"}), 1, "", 1, false, 3, {}},
        {"start in the middle", drills({"KEY2", "KEY2", "KEY2"}), 3, "3", 1, true, 4,
         {"drill 0.0.3 KEY2 -> 3 checked"}},
        {"a negative position starts at the first drill", drills({"KEY2", "KEY2"}), -3, "1,1", 1, true, 3,
         {"drill 0.0.1 KEY2 -> 1 checked", "drill 0.0.2 KEY2 -> 1 checked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh environment for each case keeps one case's results and settings out of the next.
        coursetest::CourseTestEnv env;
        TBookMark progress;
        progress.CourseID = QStringLiteral("TEST");
        // Event is the 1-based drill position the run starts from. A negative value is expected to
        // start at drill 1.
        progress.Event = c.event;
        TExercise ex;
        ex.BookMark = &progress;
        for (const QString& line : c.drills)
            ex.addDrill(line, kQwerty);
        ScriptedLessonRun run(currentLearner(env));
        ASSERT_TRUE(run.setCodes(QString::fromLatin1(c.codes)));
        LessonRunServices services = run.services();
        // Starts completed at the opposite of the expected value, so the check below proves that
        // execute writes it.
        bool completed = !c.completed;
        EXPECT_EQ(ex.execute(completed, services), c.result);
        EXPECT_EQ(completed, c.completed);
        // After a code of 2 or 4, the position stays on the drill that returned it. After 0 or a
        // code above 4, it moves one past that drill; for example, "1,0" on three drills leaves 3.
        EXPECT_EQ(progress.Event, c.eventAfter);
        // Each drill that ran adds the run's studied seconds, 60 per drill unless studiedSeconds
        // is set. So three drills give 180.
        EXPECT_EQ(progress.TimeStudied, 60 * int(c.runs.size()));
        // Capture is switched on before the drills and off after them, even when no drill runs, as
        // in the case whose drills are all inactive.
        EXPECT_EQ(run.trace, QStringList{"capture on"} + c.runs + QStringList{"capture off"});
        EXPECT_FALSE(run.capturing);
    }
}

// A start on inactive drills still goes through capture. A position past the last drill instead
// returns before capture starts and leaves Event as it was.
TEST(ExerciseRun, PositionBeyondTheDrillsEndsAtOnce)
{
    coursetest::CourseTestEnv env;
    TBookMark progress;
    progress.Event = 5;
    TExercise ex;
    ex.BookMark = &progress;
    for (const QString& line : drills({"KEYINTRO", "KEY2", "KEY2", "-NEWKEYS"}))
        ex.addDrill(line, kQwerty);
    ScriptedLessonRun run(currentLearner(env));
    LessonRunServices services = run.services();
    bool completed = true;
    // All four drill lines count toward the position, the inactive one included, so position 5
    // lies past them all.
    EXPECT_EQ(ex.execute(completed, services), TExercise::kDrillBeyondExercise);
    EXPECT_FALSE(completed);
    EXPECT_EQ(progress.Event, 5);
    EXPECT_TRUE(run.trace.isEmpty());   // capturing never went on
}

// Checks what the exercise passes to each drill from the progress record, and what the run writes
// back to that record and to the user.
TEST(ExerciseRun, HandsTheDrillsTheProgressValuesAndRaisesTheReachedLevel)
{
    coursetest::CourseTestEnv env;
    // The level being worked on is 5 while the reached level is 2. The run is expected to raise
    // the reached level to 5.
    env.user()->SetKeyLevelGoing(5);
    env.user()->ReachedKeyLevel = 2;
    // Two checked TEST exercises and one of another course. CompletedExercises is expected to be
    // 2, the count of the TEST ones.
    check(*env.user(), QStringLiteral("TEST"), 1, 1);
    check(*env.user(), QStringLiteral("TEST"), 1, 2);
    check(*env.user(), QStringLiteral("OTHER"), 1, 1);
    TBookMark progress;
    progress.CourseID = QStringLiteral("TEST");
    progress.ResultShowMode = 3;
    progress.SaveResults = false;
    progress.TimeStudied = 1000;
    TExercise ex;
    ex.BookMark = &progress;
    for (const QString& line : drills({"KEY2", "KEY2"}))
        ex.addDrill(line, kQwerty);
    ScriptedLessonRun run(currentLearner(env));
    // Each scripted drill reports 45 studied seconds instead of 60.
    run.studiedSeconds = 45;
    ASSERT_TRUE(run.setCodes(QStringLiteral("1,1")));
    LessonRunServices services = run.services();
    bool completed = false;
    EXPECT_EQ(ex.execute(completed, services), 1);
    // The second drill carries the result format BKM, plus the course ID, show mode and
    // SaveResults value of the progress record.
    const TEventLoader& second = *ex.EventLoaders[1];
    EXPECT_EQ(second.ResultIDFormat, "BKM");
    EXPECT_EQ(second.CourseID, "TEST");
    EXPECT_EQ(second.ResultShowMode, 3);
    EXPECT_FALSE(second.SaveResults);
    EXPECT_EQ(second.ThisExerciseTypingTime, 90);   // 45 handed on from the first drill + its own 45
    // 1000 seconds already studied, plus 45 for each of the two drills.
    EXPECT_EQ(progress.TimeStudied, 1090);
    EXPECT_EQ(progress.CompletedExercises, 2);
    EXPECT_EQ(env.user()->ReachedKeyLevel, 5);
}

// Exercise 7 in a lesson of three exercises. The run refuses at once, marks the lesson not
// completed and pulls the position back to 4, one past the last exercise, without showing a page.
TEST(LessonRun, ExercisePositionBeyondTheLessonEndsAtOnce)
{
    coursetest::CourseTestEnv env;
    Course course;
    TChapter& lesson = course.addLesson({drills({"KEY2"}), drills({"KEY2"}), drills({"KEY2"})});
    course.progress().Exercise = 7;
    ScriptedLessonRun run(currentLearner(env));
    LessonRunServices services = run.services();
    bool completed = true;
    EXPECT_EQ(lesson.Execute(completed, services), TChapter::kNoSuchExercise);
    EXPECT_FALSE(completed);
    EXPECT_EQ(course.progress().Exercise, 4);
    EXPECT_TRUE(run.trace.isEmpty());
}

// Runs lesson 1 of a two-lesson course from a given exercise, with scripted drill codes and lesson
// page answers. Each page trace line names the lesson, the selected exercise, the answer given and
// the exercise selected afterwards.
TEST(LessonRun, Table)
{
    // Page answer 1 runs the selected exercise. Once that exercise completes, the key level is
    // limited and the page returns with the next exercise selected; an unfinished exercise stays
    // selected. After the last exercise the done page follows, where answer 1 gives 4 and answer 2
    // brings the lesson page back.
    struct Case {
        const char* name;
        int exercise;   // the progress record's position when the run begins
        const char* codes;
        const char* pages;
        int result;
        int exerciseAfter;
        QStringList trace;
    };
    // Lesson 1 of 2, three exercises of two drills each.
    const Case cases[] = {
        {"cancel on the page", 2, "", "2", 2, 2, {"lesson page 1 exercise 2 -> 2 exercise 2"}},
        {"a negative position is the first exercise", -4, "", "2", 2, 1, {"lesson page 1 exercise 1 -> 2 exercise 1"}},
        {"no exercise chosen is 3", 1, "", "1:0", 3, 1, {"lesson page 1 exercise 1 -> 1 exercise 0"}},
        {"another lesson", 2, "", "17:2", 17, 1, {"lesson page 1 exercise 2 -> 17 exercise 1"}},
        {"the page's answers that end the lesson run", 1, "", "6", 6, 1, {"lesson page 1 exercise 1 -> 6 exercise 1"}},
        {"4 on the page", 1, "", "4", 4, 1, {"lesson page 1 exercise 1 -> 4 exercise 1"}},
        {"a finished exercise moves the page on", 1, "1,1", "1,2", 2, 2,
         {"lesson page 1 exercise 1 -> 1 exercise 1", "capture on", "drill 1.1.1 KEY2 -> 1 checked",
          "drill 1.1.2 KEY2 -> 1 checked", "capture off", "limited chars \"ab\"",
          "lesson page 1 exercise 2 -> 2 exercise 2"}},
        {"an unfinished exercise stays selected", 1, "1,1u", "1,2", 2, 1,
         {"lesson page 1 exercise 1 -> 1 exercise 1", "capture on", "drill 1.1.1 KEY2 -> 1 checked",
          "drill 1.1.2 KEY2 -> 1", "capture off", "lesson page 1 exercise 1 -> 2 exercise 1"}},
        {"a drill's 0 ends the lesson run", 1, "0", "1", 0, 1,
         {"lesson page 1 exercise 1 -> 1 exercise 1", "capture on", "drill 1.1.1 KEY2 -> 0", "capture off"}},
        {"after the last exercise the done page; go on is 4", 3, "1,1", "1,1", 4, 3,
         {"lesson page 1 exercise 3 -> 1 exercise 3", "capture on", "drill 1.3.1 KEY2 -> 1 checked",
          "drill 1.3.2 KEY2 -> 1 checked", "capture off", "limited chars \"abcdef\"",
          "done page next \"2. Lesson 2\" -> 1"}},
        {"the done page's cancel shows the lesson page again", 3, "1,1", "1,2,2", 2, 3,
         {"lesson page 1 exercise 3 -> 1 exercise 3", "capture on", "drill 1.3.1 KEY2 -> 1 checked",
          "drill 1.3.2 KEY2 -> 1 checked", "capture off", "limited chars \"abcdef\"",
          "done page next \"2. Lesson 2\" -> 2", "lesson page 1 exercise 3 -> 2 exercise 3"}},
        {"completed declared on the page", 1, "", "15,1", 4, 3,
         {"lesson page 1 exercise 1 -> 15 exercise 1", "done page next \"2. Lesson 2\" -> 1"}},
        {"a position past the last exercise completes the lesson", 4, "", "1", 4, 4,
         {"lesson page 1 exercise 4 -> 1 exercise 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coursetest::CourseTestEnv env;
        // Three key levels, so the limited characters after exercise n are levels 1 to n joined
        // together.
        for (const char* keys : {"ab", "cd", "ef"})
            env.user()->AddKeyLevel(QString::fromLatin1(keys));
        Course course;
        TChapter& lesson =
            course.addLesson({drills({"KEY2", "KEY2"}), drills({"KEY2", "KEY2"}), drills({"KEY2", "KEY2"})});
        // A second lesson exists so that the done page names "2. Lesson 2" rather than the end of
        // the course.
        course.addLesson({drills({"KEY2"})});
        course.progress().Exercise = c.exercise;
        ScriptedLessonRun run(currentLearner(env));
        ASSERT_TRUE(run.setCodes(QString::fromLatin1(c.codes)));
        ASSERT_TRUE(run.setPages(QString::fromLatin1(c.pages)));
        LessonRunServices services = run.services();
        bool completed = false;
        EXPECT_EQ(lesson.Execute(completed, services), c.result);
        // Completed is set only when the run starts past the last exercise. Finishing exercise 3
        // and answering the done page with 1 returns 4 but leaves completed false.
        EXPECT_EQ(completed, c.result == 4 && c.exercise == 4);
        EXPECT_EQ(course.progress().Exercise, c.exerciseAfter);
        EXPECT_EQ(run.trace, c.trace);
    }
}

// With hideexercises set, no lesson page is shown. The first exercise runs straight away, and the
// lesson returns 4 after limiting the key level, with no done page in the trace.
TEST(LessonRun, HiddenExercisesRunTheFirstWithoutAPage)
{
    coursetest::CourseTestEnv env;
    Course course;
    env.user()->AddKeyLevel(QStringLiteral("fj"));
    TChapter& lesson = course.addLesson({drills({"KEY2"}), drills({"KEY2"})});
    lesson.hideexercises = true;
    ScriptedLessonRun run(currentLearner(env));
    ASSERT_TRUE(run.setCodes(QStringLiteral("1")));
    LessonRunServices services = run.services();
    bool completed = false;
    EXPECT_EQ(lesson.Execute(completed, services), 4);
    EXPECT_EQ(run.trace, (QStringList{"capture on", "drill 1.1.1 KEY2 -> 1 checked", "capture off",
                                      "limited chars \"fj\""}));
}

// In review mode each page answer runs one exercise and moves on. Four review pages appear, the
// fourth after the last exercise, and each shows the same start and current counters. The lesson
// returns 2 with completed set.
TEST(LessonRun, ReviewWalksOnOneExercisePerRun)
{
    coursetest::CourseTestEnv env;
    Course course;
    TChapter& lesson = course.addLesson({drills({"KEY2"}), drills({"KEY2"}), drills({"KEY2"})});
    course.progress().RevisionMode = 2;
    ScriptedLessonRun run(currentLearner(env));
    run.counters = ReviewCounters{50, 40, 30, 20};
    ASSERT_TRUE(run.setCodes(QStringLiteral("1,1,1")));
    ASSERT_TRUE(run.setPages(QStringLiteral("1,1,1,1")));
    LessonRunServices services = run.services();
    bool completed = false;
    EXPECT_EQ(lesson.Execute(completed, services), 2);
    EXPECT_TRUE(completed);
    const QStringList pages = run.trace.filter(QStringLiteral("review page"));
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pages[i].startsWith(QStringLiteral("review page 1 exercise %1 start 50/40/30/20 now 50/40/30/20")
                                            .arg(i + 1)))
            << pages[i].toStdString();
    EXPECT_EQ(run.trace.filter(QStringLiteral("drill ")),
              (QStringList{"drill 1.1.1 KEY2 -> 1 checked", "drill 1.2.1 KEY2 -> 1 checked",
                           "drill 1.3.1 KEY2 -> 1 checked"}));
    EXPECT_TRUE(run.trace.filter(QStringLiteral("limited")).isEmpty());   // a review leaves the key level alone
}

// Exercise 2 ends with lastKind. An unchecked exercise ending in EXAM locks the lesson, and the
// policy's chapter lock locks it while any exercise is unchecked. The user's bypass lifts only the
// chapter lock, and a progress record that saves nothing is never locked.
TEST(LessonLocked, Table)
{
    struct Case {
        const char* name;
        bool saveResults;
        bool policyLock;
        bool bypass;
        QList<int> checked;   // exercises of the lesson checked in the results
        const char* lastKind;
        bool locked;
    };
    const Case cases[] = {
        {"nothing checked, no lock", true, false, false, {}, "KEY2", false},
        {"an unchecked exam", true, false, false, {1}, "EXAM", true},
        {"a checked exam", true, false, false, {2}, "EXAM", false},
        {"a preview that saves nothing", false, true, false, {}, "EXAM", false},
        {"the chapter lock with an exercise open", true, true, false, {2}, "KEY2", true},
        {"the chapter lock with everything checked", true, true, false, {1, 2}, "KEY2", false},
        {"the chapter lock passed by the user", true, true, true, {}, "KEY2", false},
        {"the user's bypass does not pass an exam", true, true, true, {1}, "EXAM", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coursetest::CourseTestEnv env;
        setPolicy(env, c.policyLock ? "TEST.chapter_lock=1\r\n" : "");
        if (c.bypass)
            env.user()->SetSetting(QStringLiteral("bypass_chapter_lock"), true);
        // Marks exercise e of lesson 1 of TEST as checked, matching the course ID set by Course.
        for (int e : c.checked)
            check(*env.user(), QStringLiteral("TEST"), 1, e);
        Course course;
        course.progress().SaveResults = c.saveResults;
        TChapter& lesson = course.addLesson({drills({"KEY2"}), drills({"KEY2", c.lastKind})});
        ScriptedLessonRun run(currentLearner(env));
        LessonRunServices services = run.services();
        EXPECT_EQ(lesson.LessonLocked(services), c.locked);
    }
}

// A lesson without exercises and a lesson whose exercises have no drills are both expected to be
// unlocked, even though nothing is checked.
TEST(LessonLocked, EmptyLessonsAndExercisesAreNotLocked)
{
    coursetest::CourseTestEnv env;
    Course course;
    TChapter& empty = course.addLesson({});
    TChapter& noDrills = course.addLesson({drills({}), drills({})});
    ScriptedLessonRun run(currentLearner(env));
    LessonRunServices services = run.services();
    EXPECT_FALSE(empty.LessonLocked(services));
    EXPECT_FALSE(noDrills.LessonLocked(services));
}

// DoneView returns the page answer. The trace names the next lesson by its number and title, or
// marks the last lesson.
TEST(LessonRun, DoneViewNamesTheNextLessonOrTheEnd)
{
    coursetest::CourseTestEnv env;
    Course course;
    TChapter& first = course.addLesson({drills({"KEY2"})});
    TChapter& last = course.addLesson({drills({"KEY2"})});
    ScriptedLessonRun run(currentLearner(env));
    ASSERT_TRUE(run.setPages(QStringLiteral("1,2")));
    LessonRunServices services = run.services();
    EXPECT_EQ(first.DoneView(services), 1);
    EXPECT_EQ(last.DoneView(services), 2);
    EXPECT_EQ(run.trace, (QStringList{"done page next \"2. Lesson 2\" -> 1", "done page last lesson -> 2"}));
}

// With the chapter lock set for ENGLISH, the call refuses only when its second number is above the
// first. It refuses only for that course, and no longer once the user's bypass setting is on.
TEST(LessonRun, ChapterLockRefusesOnlyLaterLessons)
{
    coursetest::CourseTestEnv env;
    setPolicy(env, "ENGLISH.chapter_lock=1\r\n");
    // Each call builds a new learner after setPolicy, so it sees the new policy.
    EXPECT_TRUE(chapterLockRefuses(currentLearner(env), QStringLiteral("ENGLISH"), 3, 4));
    EXPECT_FALSE(chapterLockRefuses(currentLearner(env), QStringLiteral("ENGLISH"), 3, 1));
    EXPECT_FALSE(chapterLockRefuses(currentLearner(env), QStringLiteral("ENGLISH"), 3, 3));
    EXPECT_FALSE(chapterLockRefuses(currentLearner(env), QStringLiteral("OTHER"), 3, 4));
    env.user()->SetSetting(QStringLiteral("bypass_chapter_lock"), true);
    EXPECT_FALSE(chapterLockRefuses(currentLearner(env), QStringLiteral("ENGLISH"), 3, 4));
}

// setCodes takes comma-separated close codes. setPages takes answers, each a number or two numbers
// joined by one colon, with spaces around entries allowed; a negative number after the colon is
// refused. Bad input gives false and, where shown, a message.
TEST(ScriptedLessonRun, RejectsWhatIsNoAnswer)
{
    ScriptedLessonRun run(LessonLearner{});
    QString error;
    EXPECT_FALSE(run.setCodes(QStringLiteral("1,x"), &error));
    EXPECT_EQ(error, "not a drill close code: \"x\"");
    EXPECT_FALSE(run.setPages(QStringLiteral("1:2:3"), &error));
    EXPECT_EQ(error, "not a page answer: \"1:2:3\"");
    EXPECT_FALSE(run.setPages(QStringLiteral("17:-1"), &error));
    EXPECT_TRUE(run.setPages(QStringLiteral("1, 17:2 ,15"), &error));
}

// Reads the sample english.cnt with a stored drill position of -3 for course ENGLISH. The bookmark
// keeps -3, yet exercise 2 of lesson 1 still starts at its first drill.
TEST(ExerciseRun, NegativeStoredPositionOfTheSampleCourseStartsAtTheFirstDrill)
{
    coursetest::CourseTestEnv env;
    env.user()->SetSetting(QStringLiteral("Crs.ENGLISH.Event"), -3);
    int status = -1;
    auto course = testsupport::readAsCurrentCourse(env.ws, QStringLiteral(KORVALA_SOURCE_DIR "/data/install/lessons/english.cnt"), status, -1);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(course->vBookMark.Event, -3);
    ScriptedLessonRun run(currentLearner(env));
    ASSERT_TRUE(run.setCodes(QStringLiteral("1,1,1")));
    LessonRunServices services = run.services();
    bool completed = false;
    EXPECT_EQ(course->Chapters[0]->Exercises[1]->execute(completed, services), 1);
    EXPECT_TRUE(completed);   // the fourth drill, for another layout, is skipped
    EXPECT_EQ(run.trace.filter(QStringLiteral("drill ")),
              (QStringList{"drill 1.2.1 KEYINTRO -> 1 checked", "drill 1.2.2 KEY2 -> 1 checked",
                           "drill 1.2.3 KEY2 -> 1 checked"}));
    // Completing this four-line exercise puts the position one past its last line.
    EXPECT_EQ(course->vBookMark.Event, 5);
}

// The lesson is locked, so a run that would return 4 returns 0. Page answer 15 runs the chosen
// exercise instead of showing the done page, and the next page answer, 2, is returned.
TEST(LessonRun, ALockedLessonEndsWithZeroOrRunsTheChosenExercise)
{
    // The last exercise ends with an unchecked exam: the lesson is locked.
    struct Case {
        const char* name;
        bool hidden;
        const char* pages;
        const char* codes;
        int result;
        QStringList trace;
    };
    // Lesson pages say "last lesson" here because the course has only this one lesson.
    const Case cases[] = {
        {"hidden exercises, then 4 while locked", true, "", "1", 0,
         {"capture on", "drill 1.1.1 KEY2 -> 1 checked", "capture off", "limited chars \"ab\""}},
        {"4 on the page while locked", false, "4", "", 0, {"lesson page 1 exercise 1 last lesson -> 4 exercise 1"}},
        {"completed declared while locked runs the chosen exercise", false, "15:1,2", "1", 2,
         {"lesson page 1 exercise 1 last lesson -> 15 exercise 1", "capture on", "drill 1.1.1 KEY2 -> 1 checked",
          "capture off", "limited chars \"ab\"", "lesson page 1 exercise 2 last lesson -> 2 exercise 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coursetest::CourseTestEnv env;
        env.user()->AddKeyLevel(QStringLiteral("ab"));
        Course course;
        // No result is checked, so the EXAM drill closing exercise 2 keeps the lesson locked
        // throughout.
        TChapter& lesson = course.addLesson({drills({"KEY2"}), drills({"EXAM"})});
        lesson.hideexercises = c.hidden;
        ScriptedLessonRun run(currentLearner(env));
        ASSERT_TRUE(run.setCodes(QString::fromLatin1(c.codes)));
        ASSERT_TRUE(run.setPages(QString::fromLatin1(c.pages)));
        LessonRunServices services = run.services();
        bool completed = false;
        EXPECT_EQ(lesson.Execute(completed, services), c.result);
        EXPECT_EQ(run.trace, c.trace) << run.trace.join(u'|').toStdString();
    }
}
