// Lesson and exercise durations: the stored percentage in both directions and
// how a lesson's minutes are shared among its exercises.
#include "course_model/chapter.h"
#include "support/current_learner.h"
#include "course_model/contents.h"
#include "course_model/duration_percent.h"
#include "course_test_env.h"
#include "settings/kv_settings.h"

#include <gtest/gtest.h>

using namespace course_model;

TEST(DurationPercent, Table)
{
    struct Case {
        int percentRead;
        int lessonTime;
        int minutes;          // read from the percentage
        int percentWritten;   // written for those minutes
    };
    // The rows fit minutes = percent × lessonTime / 100, cut to a whole number, and percent =
    // minutes × 100 / lessonTime, cut, plus one. For example, 33% of 45 gives 14 minutes, and 14
    // of 45 writes 32.
    const Case cases[] = {
        {100, 35, 35, 101}, {101, 35, 35, 101}, {21, 35, 7, 21},  {20, 35, 7, 21},
        {50, 40, 20, 51},   {0, 35, 0, 1},      {33, 45, 14, 32}, {100, 45, 45, 101},
    };
    for (const Case& c : cases) {
        const int minutes = minutesFromPercent(c.percentRead, c.lessonTime);
        EXPECT_EQ(minutes, c.minutes) << c.percentRead << "% of " << c.lessonTime;
        EXPECT_EQ(percentFromMinutes(minutes, c.lessonTime), c.percentWritten) << minutes << " of " << c.lessonTime;
        // Written and read again, the minutes stay.
        EXPECT_EQ(minutesFromPercent(c.percentWritten, c.lessonTime), minutes) << c.percentWritten;
    }
    // A lesson time of zero or below gives 100.
    EXPECT_EQ(percentFromMinutes(10, 0), 100);
    EXPECT_EQ(percentFromMinutes(10, -5), 100);
}

namespace {

std::unique_ptr<TContents> load(const coursetest::CourseTestEnv& env, const QString& name, const QByteArray& body,
                                 int& status)
{
    // The body is written into the temporary folder and read as the current course; status is set
    // by the reader.
    const QString file = env.dir.write(name, body);
    return testsupport::readAsCurrentCourse(env.ws, file, status);
}

} // namespace

TEST(Durations, WeightsShareTheLessonMinutes)
{
    coursetest::CourseTestEnv env;
    env.user()->SetSetting(QStringLiteral("SHARE.StudyingTime"), 40);
    // Starting from -9 means the ASSERT for 0 shows the reader really set it.
    int status = -9;
    auto course = load(env, QStringLiteral("share.cnt"),
                       "$description=Share\r\ndefault time=20\r\nbegin chapter\r\n durationpercent=100\r\n"
                       " begin exercise\r\n duration=1\r\n EVENT=TEXT2;1;NIL\r\n end exercise\r\n"
                       " begin exercise\r\n duration=3\r\n EVENT=TEXT2;2;NIL\r\n EVENT=TEXT2;1;NIL\r\n end exercise\r\n"
                       "end chapter\r\n",
                       status);
    ASSERT_EQ(status, 0);
    const TChapter& lesson = *course->Chapters.at(0);
    // The user's 40 minutes, not the course's default time of 20, become the lesson's minutes at
    // 100%.
    EXPECT_EQ(lesson.VDuration, 40);
    // Exercise weights 1 and 3 share the 40 minutes as 10 and 30.
    EXPECT_EQ(lesson.Exercises[0]->VDuration, 10);
    EXPECT_EQ(lesson.Exercises[1]->VDuration, 30);
    // Inside the second exercise, drill weights 2 and 1 share its 1800 seconds as 1200 and 600.
    EXPECT_EQ(lesson.Exercises[1]->EventLoaders[0]->VDuration, 1200);
    EXPECT_EQ(lesson.Exercises[1]->EventLoaders[1]->VDuration, 600);
}

TEST(Durations, LessonWithoutPercentGivesZeroMinutes)
{
    coursetest::CourseTestEnv env;
    int status = -9;
    auto course = load(env, QStringLiteral("zero.cnt"),
                       "begin chapter\r\n begin exercise\r\n duration=1\r\n EVENT=TEXT2;1;NIL\r\n end exercise\r\n"
                       "end chapter\r\n",
                       status);
    ASSERT_EQ(status, 0);
    // With no durationpercent line, the lesson and its exercise both get 0 minutes.
    EXPECT_EQ(course->Chapters[0]->VDuration, 0);
    EXPECT_EQ(course->Chapters[0]->Exercises[0]->VDuration, 0);
}

TEST(Durations, StaticSystemSumsActiveDrillMinutesAndChoices)
{
    struct Case {
        const char* defaultduration;
        int expectedDefault;
    };
    // An index beyond the choices keeps the default (-1).
    const Case cases[] = {{"2", 20}, {"3", 30}, {"4", -1}, {"0", 0}};
    for (const Case& c : cases) {
        coursetest::CourseTestEnv env;
        int status = -9;
        auto course = load(env, QStringLiteral("st.cnt"),
                           QByteArray("durationsystem=static\r\nlessondurations=10,20,30\r\ndefaultduration=")
                               + c.defaultduration
                               + "\r\nbegin chapter\r\n begin exercise\r\n EVENT=TEXT2;4;NIL\r\n EVENT_NONE=TEXT2;9;NIL\r\n"
                                 " EVENT=MESSAGE;0;NIL\r\n end exercise\r\nend chapter\r\n",
                           status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(course->DefaultDuration, c.expectedDefault) << c.defaultduration;
        // The lesson sums its active drills' minutes: the TEXT2 line counts 4, and EVENT_NONE's 9
        // is never active and left out.
        EXPECT_EQ(course->Chapters[0]->VDuration, 4);
        EXPECT_EQ(course->Chapters[0]->Exercises[0]->EventLoaders[0]->VDuration, 240);
    }
}

TEST(Durations, ExamDurationOverrideFromPolicy)
{
    coursetest::CourseTestEnv env;
    settings::KVSettings& kv = env.ws.settings;
    // A policy setting for chapter exam duration is put in place before the course is read.
    kv.PolicySettings = std::make_unique<settings::TDynamicSettings>();
    kv.PolicySettings->SetFileSettings(QString(), -7);
    kv.PolicySettings->LoadSetting();
    kv.PolicySettings->SetSetting(QStringLiteral("EXAMS.chapter_exam_duration"), 12);
    int status = -9;
    auto course = load(env, QStringLiteral("exams.cnt"),
                       "begin chapter\r\n durationpercent=100\r\n begin exercise\r\n duration=1\r\n"
                       " EVENT=MESSAGE;0;NIL\r\n EVENT=EXAM2;1;NIL\r\n end exercise\r\nend chapter\r\n",
                       status);
    ASSERT_EQ(status, 0);
    // The lesson with an EXAM2 drill takes the policy's 12 minutes, and so does its exercise.
    EXPECT_EQ(course->Chapters[0]->VDuration, 12);
    EXPECT_EQ(course->Chapters[0]->Exercises[0]->VDuration, 12);
}
